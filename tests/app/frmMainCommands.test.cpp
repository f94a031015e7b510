// Commands, the menus built from the project's menu tree, the popup on the board, and keys.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <utility>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/PlayFieldHost.h"
#include "app/ShellSound.h"
#include "app/frmSolution.h"
#include "engine/SpriteDraw.h"

// Readable failures for addresses.
inline void PrintTo(const QUrl& url, std::ostream* out) {
    *out << url.toString().toStdString();
}

namespace jigsaw::test {
namespace {

// Receives what the desktop would be asked to open.
class TOpenedUrls : public QObject {
    Q_OBJECT
  public:
    TOpenedUrls() {
        for (const char* scheme : {"http", "https", "file", "mailto", "ftp", "steam", "javascript"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TOpenedUrls() override {
        for (const char* scheme : {"http", "https", "file", "mailto", "ftp", "steam", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> Urls;
  public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// Returns the new record so that a test can go on to fill its Children. The tests fill a record's
// children before adding its next sibling, so no returned reference is used after the list holding
// it has grown.
TMenuExRec& Item(TJigsawProject2& project, TMenuTree& into, const std::string& name,
                 const std::string& caption, uint8_t target, int32_t command, bool visible = true) {
    return project.AddMenuItem(name, caption, into, target, command, 0, visible);
}

// One line per entry: captions, "-" for separators, "[hidden]" and submenus in braces.
QString Describe(const QList<QAction*>& actions) {
    QStringList parts;
    for (QAction* a : actions) {
        QString part = a->isSeparator() ? "-" : a->text();
        // This is the action's own visible property, not whether it is on the screen, so the
        // entries of a closed menu are described as visible.
        if (!a->isVisible()) part += "[hidden]";
        if (a->menu() != nullptr) part += "{" + Describe(a->menu()->actions()) + "}";
        parts << part;
    }
    return parts.join(", ");
}

// Searches depth first and compares an entry before looking into its submenu. The text must match
// exactly, ampersand included: "&About" and "About" differ. Hidden entries are found too, and with
// equal texts the first one wins.
QAction* Find(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text() == text) return a;
        if (a->menu() != nullptr)
            if (QAction* inner = Find(a->menu()->actions(), text)) return inner;
    }
    return nullptr;
}

using TfrmMainCommands = TShellTest;

TEST_F(TfrmMainCommands, TheMenusFollowTheProjectsMenuTree) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TMenuTree& menus = project->Menus;
    // Marked hidden on purpose, like "Sub" further down: the same mark has to be ignored here at
    // the top level and obeyed there.
    TMenuExRec& game = Item(*project, menus, "mnuGame", "&Game", mtMenuBar, 0, false);
    Item(*project, game.Children, "mnuAbout", "&About", mtMenuBar, cmAbout);
    Item(*project, game.Children, "sep", "-", mtMenuBar, -1);
    Item(*project, game.Children, "NameOnly", "", mtMenuBar, -1);
    Item(*project, game.Children, "mnuHidden", "Hidden", mtMenuBar, cmAbout, false);
    TMenuExRec& nested = Item(*project, game.Children, "mnuSub", "Sub", mtMenuBar, 0, false);
    Item(*project, nested.Children, "mnuInner", "Inner", mtMenuBar, cmAbout);
    TMenuExRec& dash = Item(*project, game.Children, "mnuDash", "-", mtMenuBar, 0);
    Item(*project, dash.Children, "mnuUnder", "Under", mtMenuBar, cmAbout);
    TMenuExRec& popupInBar = Item(*project, game.Children, "mnuPop", "PopupHere", mtPopup, 0);
    Item(*project, popupInBar.Children, "mnuLost", "Lost", mtPopup, cmAbout);
    Item(*project, menus, "popSolve", "Solve one", mtPopup, cmOnePieceSolve);
    TMenuExRec& popMore = Item(*project, menus, "popMore", "More", mtPopup, 0);
    // A menu bar record inside a popup submenu, the reverse of "PopupHere" above; it must be
    // missing from the popup.
    Item(*project, popMore.Children, "popBarItem", "BarItem", mtMenuBar, cmAbout);
    Item(*project, popMore.Children, "popAbout", "About too", mtPopup, cmAbout);

    TfrmMain& main = Play(*project);
    // A top-level submenu shows even when marked hidden; below the top level the mark counts.
    // A caption "-" with children is a submenu; an empty caption shows the name; records of
    // the other menu are left out with everything under them.
    EXPECT_EQ(Describe(main.TBXToolbar1()->actions()),
              "&Game{&About, -, NameOnly, Hidden[hidden], Sub[hidden]{Inner}, -{Under}}");
    EXPECT_EQ(Describe(main.TBXPopup()->actions()), "Solve one, More{About too}");
    EXPECT_TRUE(main.HasPopupMenu());

    // Triggering a plain entry runs its script at once, so the log can be read without running
    // events first.
    Find(main.TBXToolbar1()->actions(), "&About")->trigger();
    EXPECT_EQ(Dialogs.Log, std::vector<QString>{"About"});
    Find(main.TBXToolbar1()->actions(), "NameOnly")->trigger();  // script -1: nothing happens
    EXPECT_EQ(Dialogs.Log.size(), 1u);
    Find(main.TBXPopup()->actions(), "About too")->trigger();
    EXPECT_EQ(Dialogs.Log.size(), 2u);

    // The menus of a project are rebuilt from the new project after a restart, and the old
    // ones go.
    ProcessEvents();
    // The count is taken after pending events have run, so menus still waiting to be deleted do
    // not raise it. Three restarts then make a set left behind by each game show up as growth.
    const auto menuCount = main.findChildren<QMenu*>().size();
    for (int game = 0; game < 3; ++game) {
        main.RestartGame();
        ProcessEvents();
    }
    EXPECT_EQ(main.findChildren<QMenu*>().size(), menuCount);
    Find(main.TBXToolbar1()->actions(), "&About")->trigger();
    // Two earlier triggers plus this one; restarting leaves the log alone.
    EXPECT_EQ(Dialogs.Count("About"), 3);
}

// A submenu entry runs its script on a click of the entry, after the click is handled, and
// never when the submenu opens by itself (hovering, the keyboard).
TEST_F(TfrmMainCommands, ASubmenuRunsItsScriptOnAClickOfItsEntryOnly) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TMenuExRec& game = Item(*project, project->Menus, "mnuGame", "&Game", mtMenuBar, cmAbout);
    Item(*project, game.Children, "mnuSolve", "Solve one", mtMenuBar, cmOnePieceSolve);
    TMenuExRec& more = Item(*project, game.Children, "mnuMore", "More", mtMenuBar, cmAbout);
    Item(*project, more.Children, "mnuInner", "Inner", mtMenuBar, cmAbout);
    TMenuExRec& sound = Item(*project, project->Menus, "mnuSound", "&Sound", mtMenuBar, cmSound);
    Item(*project, sound.Children, "mnuAbout", "About", mtMenuBar, cmAbout);
    TfrmMain& main = Play(*project);
    main.show();
    QMenuBar* bar = main.TBXToolbar1();
    QAction* gameEntry = Find(bar->actions(), "&Game");
    QAction* soundEntry = Find(bar->actions(), "&Sound");
    ASSERT_NE(gameEntry, nullptr);
    ASSERT_NE(soundEntry, nullptr);

    // Opened without a click, the submenus run nothing.
    gameEntry->menu()->popup(QPoint(10, 10));
    ProcessEvents();
    Find(bar->actions(), "More")->menu()->popup(QPoint(40, 40));
    ProcessEvents();
    soundEntry->menu()->popup(QPoint(10, 10));
    ProcessEvents();
    EXPECT_TRUE(Dialogs.Log.empty());
    EXPECT_TRUE(main.Sound().SoundOn());
    for (QMenu* menu :
         {gameEntry->menu(), Find(bar->actions(), "More")->menu(), soundEntry->menu()})
        menu->hide();

    // A click on the bar's entry runs the script once, once the click is over.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(soundEntry).center());
    EXPECT_TRUE(main.Sound().SoundOn());
    ProcessEvents();
    EXPECT_FALSE(main.Sound().SoundOn());
    soundEntry->menu()->hide();

    // A click on a nested submenu's entry runs its script; its children stay reachable.
    QMenu* gameMenu = gameEntry->menu();
    gameMenu->popup(QPoint(10, 10));
    ProcessEvents();
    QAction* moreEntry = Find(gameMenu->actions(), "More");
    QTest::mouseClick(gameMenu, Qt::LeftButton, {}, gameMenu->actionGeometry(moreEntry).center());
    ProcessEvents();
    EXPECT_EQ(Dialogs.Log, std::vector<QString>{"About"});
    Find(bar->actions(), "Inner")->trigger();
    EXPECT_EQ(Dialogs.Count("About"), 2);
    for (QMenu* menu : main.findChildren<QMenu*>()) menu->hide();
}

TEST_F(TfrmMainCommands, WithoutPopupRecordsThereIsNoPopupMenu) {
    auto project = NewProject();
    AddPictures(*project, 1);
    Item(*project, project->Menus, "mnuOnly", "Only", mtMenuBar, cmAbout);
    TfrmMain& main = Play(*project);
    EXPECT_FALSE(main.HasPopupMenu());
    // A top-level record without children becomes a plain entry, hence no braces in the
    // description.
    EXPECT_EQ(Describe(main.TBXToolbar1()->actions()), "Only");
}

TEST_F(TfrmMainCommands, ARightPressOpensThePopupOnlyOnTheEmptyBoard) {
    auto project = NewProject();
    AddPictures(*project, 1);
    Item(*project, project->Menus, "popAbout", "About", mtPopup, cmAbout);
    TfrmMain& main = Play(*project);
    main.show();
    const TPiece& piece = Field().Pieces()[0][0];
    // Two pixels inside the corner of the piece's box, so the press belongs to the piece and the
    // popup must stay closed.
    const QPoint onPiece(piece.X + 2, piece.Y + 2);
    QTest::mousePress(&main.Image321(), Qt::RightButton, {}, onPiece);
    QTest::mouseRelease(&main.Image321(), Qt::RightButton, {}, onPiece);
    EXPECT_FALSE(main.TBXPopup()->isVisible());

    // A point no piece's box covers, once the press has turned the piece.
    QPoint empty(-1, -1);
    // Scans the board in steps of 7 from (20, 20) and stops at the first free point. Each piece is
    // treated as a square of its longer side, because turning can swap width and height: a piece
    // of 40 by 60 blocks 60 by 60.
    for (int y = 20; y < Field().Height() && empty.x() < 0; y += 7)
        for (int x = 20; x < Field().Width() && empty.x() < 0; x += 7) {
            bool covered = false;
            for (int r = 0; r < Field().PiecesY(); ++r)
                for (const TPiece& p : Field().Pieces()[r])
                    covered =
                        covered || (x >= p.X && y >= p.Y && x < p.X + std::max(p.Width, p.Height) &&
                                    y < p.Y + std::max(p.Width, p.Height));
            if (!covered) empty = QPoint(x, y);
        }
    // Without a free point the press would go to (-1, -1) and prove nothing, so the test stops
    // here.
    ASSERT_GE(empty.x(), 0);
    QTest::mousePress(&main.Image321(), Qt::RightButton, {}, empty);
    EXPECT_TRUE(main.TBXPopup()->isVisible());
    main.TBXPopup()->hide();
}

TEST_F(TfrmMainCommands, F11HidesAndShowsTheMenuWithItsHint) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.show();
    EXPECT_EQ(main.StatusPanel(TStatusPanel::MenuHint)->text(), "");
    QTest::keyClick(&main.Image321(), Qt::Key_F11);
    EXPECT_TRUE(main.TBXToolbar1()->isHidden());
    EXPECT_EQ(main.StatusPanel(TStatusPanel::MenuHint)->text(), "F11 show/hide menu.");
    main.FormKeyDown(VK_F11, 0);
    EXPECT_FALSE(main.TBXToolbar1()->isHidden());
    EXPECT_EQ(main.StatusPanel(TStatusPanel::MenuHint)->text(), "");
}

TEST_F(TfrmMainCommands, CtrlASelectsEveryPieceOutOfPlaceAndEscapeAsksToQuit) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    // The letter alone must select nothing; the same key code with ssCtrl below selects the
    // pieces.
    main.FormKeyDown('A', 0);
    EXPECT_TRUE(Field().SelectionList().empty());
    int selected = 0;
    main.FormKeyDown('A', ssCtrl);
    for (int r = 0; r < Field().PiecesY(); ++r)
        for (const TPiece& p : Field().Pieces()[r]) selected += p.Selected ? 1 : 0;
    // At the start of this game no piece is in place yet, so the selection covers the full total.
    EXPECT_EQ(selected, Field().PiecesTotal());

    // The question is answered No, so the game stays open and the log holds this one entry.
    Dialogs.Confirms = {false};
    QTest::keyClick(&main.Image321(), Qt::Key_Escape);
    EXPECT_EQ(Dialogs.Log, std::vector<QString>{"Confirm|Quit Test Game?"});
}

TEST_F(TfrmMainCommands, OpenDocumentHandsExactlyOneTextToTheDesktop) {
    auto project = NewProject();
    AddPictures(*project, 1);
    Play(*project);
    TOpenedUrls opened;
    TScriptParameter one;
    one.AddText("https://example.org/more puzzles");
    ExecuteCommand(nullptr, cmOpenDocument, one);
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0].toEncoded().toStdString(), "https://example.org/more%20puzzles");

    TScriptParameter two;
    two.AddText("https://example.org/a");
    two.AddText("https://example.org/b");
    TScriptParameter notText;
    const char bytes[] = "https://example.org/c";
    notText.AddParam(1, sizeof bytes - 1, bytes);
    const TScriptParameter none;
    for (const TScriptParameter* p : {&std::as_const(two), &std::as_const(notText), &none})
        ExecuteCommand(nullptr, cmOpenDocument, *p);
    EXPECT_EQ(opened.Urls.size(), 1);

    // Commands outside 1 to 26 do nothing.
    ExecuteCommand(nullptr, 0, one);
    ExecuteCommand(nullptr, 27, one);
    EXPECT_EQ(opened.Urls.size(), 1);
    EXPECT_TRUE(Dialogs.Log.empty());
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Web and mail addresses open as they stand; a file of the current folder (or a file: address)
// opens only when it is a document. Programs, scripts, launchers, other schemes and missing
// files are refused with a message, and the desktop is never asked.
TEST_F(TfrmMainCommands, OpenDocumentOpensAddressesAndDocumentsAndRefusesPrograms) {
    auto project = NewProject();
    AddPictures(*project, 1);
    Play(*project);
    const QString here = QDir::currentPath();
    WriteFile("manual.txt", Bytes("How to play.\n"));
    QDir().mkpath("docs");
    WriteFile("docs/read me.txt", Bytes("More.\n"));
    WriteFile("page.html", Bytes("<html><body>Hello</body></html>\n"));
    const std::string runSh = WriteFile("run.sh", Bytes("#!/bin/sh\necho hi\n"));
    QFile::setPermissions(QString::fromStdString(runSh),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteFile("script.sh", Bytes("echo hi\n"));
    WriteFile("notes.txt", Bytes("#!/bin/sh\necho hi\n"));
    WriteFile("game.desktop", Bytes("[Desktop Entry]\nType=Application\nExec=touch owned\n"));
    WriteFile("launcher", Bytes("[Desktop Entry]\nType=Application\nExec=touch owned\n"));
    WriteFile("setup.exe", Bytes("MZ\x90"));
    {
        // A program of this system, its execute bit lost on the way.
        QFile program("/bin/true");
        ASSERT_TRUE(program.open(QIODevice::ReadOnly));
        const QByteArray elf = program.readAll();
        WriteFile("program", std::vector<uint8_t>(elf.begin(), elf.end()));
    }
    QDir().mkpath("folder");
    const QString refusedKind =
        "is an address of a kind the game does not open (only web and mail addresses).";
    const struct {
        QString Text;
        QUrl Opened;      // opened: what the desktop is handed
        QString Refusal;  // refused: the end of the message
    } cases[] = {
        {"https://example.org/x", QUrl("https://example.org/x"), ""},
        {"HTTP://Example.org/x", QUrl("http://example.org/x"), ""},
        {"mailto:ann@example.org", QUrl("mailto:ann@example.org"), ""},
        {"ftp://ftp.example.org/pub/a.txt", QUrl("ftp://ftp.example.org/pub/a.txt"), ""},
        {"manual.txt", QUrl::fromLocalFile(here + "/manual.txt"), ""},
        {"docs/read me.txt", QUrl::fromLocalFile(here + "/docs/read me.txt"), ""},
        {"file://" + here + "/page.html", QUrl::fromLocalFile(here + "/page.html"), ""},
        {"file://localhost" + here + "/page.html", QUrl::fromLocalFile(here + "/page.html"), ""},
        {"missing.txt", {}, "does not exist."},
        {"www.example.org", {}, "does not exist."},
        {"C:\\Games\\help.txt", {}, "does not exist."},
        {"run.sh", {}, "is executable."},
        {"script.sh", {}, "is a program, a script or a launcher (application/x-shellscript)."},
        {"notes.txt", {}, "is a program, a script or a launcher (application/x-shellscript)."},
        {"game.desktop", {}, "is a program, a script or a launcher (application/x-desktop)."},
        {"launcher", {}, "is a program, a script or a launcher (application/x-desktop)."},
        {"setup.exe",
         {},
         "is a program, a script or a launcher (application/x-ms-dos-executable)."},
        // Executable or shared library, as the system's type database tells a program.
        {"program", {}, "is a program, a script or a launcher (application/x-"},
        {"folder", {}, "is a folder, not a document."},
        {"file://" + here + "/script.sh",
         {},
         "is a program, a script or a launcher (application/x-shellscript)."},
        {"file://other.example.org/share/manual.txt", {}, "is a file of another computer."},
        {"steam://run/440", {}, refusedKind},
        {"javascript:alert(1)", {}, refusedKind},
    };
    for (const auto& c : cases) {
        TOpenedUrls opened;
        Dialogs.Log.clear();
        TScriptParameter parameter;
        parameter.AddText(c.Text.toStdString());
        // The second time the same text is refused in silence.
        ExecuteCommand(nullptr, cmOpenDocument, parameter);
        ExecuteCommand(nullptr, cmOpenDocument, parameter);
        if (c.Refusal.isEmpty()) {
            ASSERT_EQ(opened.Urls.size(), 2) << c.Text.toStdString();
            EXPECT_EQ(opened.Urls[0], c.Opened) << c.Text.toStdString();
            EXPECT_TRUE(Dialogs.Log.empty()) << c.Text.toStdString();
        } else {
            EXPECT_TRUE(opened.Urls.isEmpty()) << c.Text.toStdString();
            // The message names the text and why, and comes once.
            ASSERT_EQ(Dialogs.Log.size(), 1u) << c.Text.toStdString();
            EXPECT_TRUE(
                Dialogs.Log[0].startsWith("Error|Not opened: \"" + c.Text + "\" " + c.Refusal))
                << Dialogs.Log[0].toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists("owned"));
    TOpenedUrls opened;
    Dialogs.Log.clear();
    TScriptParameter empty;
    empty.AddText("");
    ExecuteCommand(nullptr, cmOpenDocument, empty);
    EXPECT_TRUE(opened.Urls.isEmpty());
    EXPECT_TRUE(Dialogs.Log.empty());
}

// The menu bar, the popup menu and the banners all reach command 11 through the same rule.
TEST_F(TfrmMainCommands, EveryWayToOpenADocumentRefusesPrograms) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TMenuTree& menus = project->Menus;
    TMenuExRec& links = Item(*project, menus, "mnuLinks", "&Links", mtMenuBar, -1);
    Item(*project, links.Children, "mnuRun", "Run", mtMenuBar, cmOpenDocument)
        .Script->Parameter.AddText("run.sh");
    Item(*project, links.Children, "mnuWeb", "Web", mtMenuBar, cmOpenDocument)
        .Script->Parameter.AddText("https://example.org/");
    Item(*project, menus, "popLaunch", "Launch", mtPopup, cmOpenDocument)
        .Script->Parameter.AddText("game.desktop");
    TBanner& banner = project->Banners.Add();
    banner.URL = "tool:run";
    banner.TypeData = tdJPG;
    banner.Data = Picture(Qt::red, {40, 20});
    banner.SetEventID(cmOpenDocument);
    banner.UpdateSize();
    TfrmMain& main = Play(*project);
    ASSERT_NE(Find(main.TBXToolbar1()->actions(), "Run"), nullptr)
        << Describe(main.TBXToolbar1()->actions()).toStdString();
    ASSERT_NE(Find(main.TBXPopup()->actions(), "Launch"), nullptr);
    ASSERT_EQ(main.Project().Banners.Count(), 1);
    WriteFile("run.sh", Bytes("#!/bin/sh\n"));
    WriteFile("game.desktop", Bytes("[Desktop Entry]\nExec=true\n"));
    TOpenedUrls opened;
    Find(main.TBXToolbar1()->actions(), "Run")->trigger();
    Find(main.TBXPopup()->actions(), "Launch")->trigger();
    main.Project().Banners.Items(0)->Script().Execute();
    Find(main.TBXToolbar1()->actions(), "Web")->trigger();
    EXPECT_EQ(opened.Urls, QList<QUrl>{QUrl("https://example.org/")});
    ASSERT_EQ(Dialogs.Log.size(), 3u);
    EXPECT_TRUE(Dialogs.Log[0].startsWith("Error|Not opened: \"run.sh\""));
    EXPECT_TRUE(Dialogs.Log[1].startsWith("Error|Not opened: \"game.desktop\""));
    EXPECT_TRUE(Dialogs.Log[2].startsWith("Error|Not opened: \"tool:run\""));
}

TEST_F(TfrmMainCommands, HelpOpensTheHelpFileOfTheCurrentFolderWhenThereIsOne) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    TOpenedUrls opened;
    main.RunCommand(cmHelpContents, TScriptParameter());
    // The folder has no help file yet. The same command works once the file is written, so the
    // file is looked for when the command runs and not just at the start.
    EXPECT_TRUE(opened.Urls.isEmpty());
    const std::string help = WriteFile("jigsawhelp.hlp", {'h', 'e', 'l', 'p'});
    main.RunCommand(cmHelpContents, TScriptParameter());
    ASSERT_EQ(opened.Urls.size(), 1);
    EXPECT_EQ(opened.Urls[0], QUrl::fromLocalFile(QString::fromStdString(help)));
    // The application's HelpFile ends up with the same path that was handed to the desktop.
    EXPECT_EQ(Application().HelpFile, help);
}

TEST_F(TfrmMainCommands, TheSolutionWindowTogglesOnlyDuringAGame) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    main.RunCommand(cmShowSolution, TScriptParameter());
    EXPECT_TRUE(main.frmSolution()->isVisible());
    main.RunCommand(cmShowSolution, TScriptParameter());
    EXPECT_FALSE(main.frmSolution()->isVisible());
    // Opened a third time so that CloseGame has a visible window to hide. The command after it
    // must leave the window hidden, since there is no game left to show a solution for.
    main.RunCommand(cmShowSolution, TScriptParameter());
    main.CloseGame();
    EXPECT_FALSE(main.frmSolution()->isVisible());
    main.RunCommand(cmShowSolution, TScriptParameter());
    EXPECT_FALSE(main.frmSolution()->isVisible());
}

// The play field numbers its own buttons' commands apart from the skin's (about 3 and help 4
// there); each hook still ends in the command of its action.
TEST_F(TfrmMainCommands, OnBoardButtonsRunTheCommandsOfTheirActions) {
    auto project = NewProject();
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    WriteFile("jigsawhelp.hlp", {'h', 'e', 'l', 'p'});
    TOpenedUrls opened;
    const struct {
        TNotifyEvent TSpriteDraw::*Hook;
        const char* Asked;  // the window the command opens; none for help and the solution
    } cases[] = {
        {&TSpriteDraw::DoOpenGame, "Open|"},        {&TSpriteDraw::DoSaveGame, "Save|"},
        {&TSpriteDraw::DoExitGame, "Confirm|Quit"}, {&TSpriteDraw::DoAbout, "About"},
        {&TSpriteDraw::DoHelpGame, nullptr},        {&TSpriteDraw::DoShowPicture, nullptr},
    };
    for (const auto& c : cases) {
        Dialogs.Log.clear();
        const TNotifyEvent hook = Field().*c.Hook;
        ASSERT_TRUE(hook);
        hook(&Field());
        if (c.Asked != nullptr) {
            ASSERT_EQ(Dialogs.Log.size(), 1u) << c.Asked;
            EXPECT_TRUE(Dialogs.Log[0].startsWith(c.Asked)) << Dialogs.Log[0].toStdString();
        } else {
            EXPECT_TRUE(Dialogs.Log.empty());
        }
    }
    EXPECT_EQ(opened.Urls.size(), 1);
    EXPECT_TRUE(main.frmSolution()->isVisible());
}

// A skin button hands its stored code on as the command number.
TEST(SkinButtonCommands, AreTheProgramsCommandNumbers) {
    const std::pair<TSkinButtonCommand, TCommand> same[] = {
        {sbOpenSavedGame, cmOpenSavedGame},
        {sbSaveGame, cmSaveGame},
        {sbExit, cmExit},
        {sbHelpContents, cmHelpContents},
        {sbAbout, cmAbout},
        {sbShowSolution, cmShowSolution},
        {sbAutoSolve, cmAutoSolve},
        {sbSound, cmSound},
        {sbSelectSkin, cmSelectSkin},
        {sbOnePieceSolve, cmOnePieceSolve},
    };
    for (const auto& [skin, command] : same) EXPECT_EQ(uint32_t(skin), uint32_t(command));
}

}  // namespace
}  // namespace jigsaw::test

#include "frmMainCommands.test.moc"
