// The player in German: this test program runs under a German locale (LANG, LANGUAGE and LC_ALL
// de_DE.UTF-8, set by the program itself before Qt starts) with the translations the build made,
// where every other test runs in the C locale and reads the English texts.

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>

#include "ShellTestSupport.h"
#include "app/Translations.h"
#include "app/frmControls.h"
#include "project/ShellCommands.h"

namespace jigsaw::test {
namespace {

// Set while the program's static objects are made, before the test environment makes the
// application object, which reads the locale once; the players the tests start inherit it.
[[maybe_unused]] const bool kGermanLocale = [] {
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL"}) qputenv(name, "de_DE.UTF-8");
    return true;
}();

class TGerman : public TShellTest {
  protected:
    void SetUp() override {
        TShellTest::SetUp();
        static const bool installed =
            InstallTranslations(*QCoreApplication::instance(), {JIGSAW_TRANSLATIONS_DIR});
        ASSERT_TRUE(installed) << "no German translation in " JIGSAW_TRANSLATIONS_DIR;
    }
};

TEST_F(TGerman, TheQuitQuestionIsAskedInGermanWithTheProjectsOwnTitle) {
    auto project = NewProject("Jigsaw Demo");
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    Dialogs.Confirms = {false};
    EXPECT_FALSE(main.close());
    ASSERT_FALSE(Dialogs.Log.empty());
    EXPECT_EQ(Dialogs.Log.back(), "Confirm|Jigsaw Demo beenden?");
    // The window's own menu speaks German too.
    const QList<QAction*> menus = main.TBXToolbar1()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&Datei");
    EXPECT_EQ(menus[1]->text(), "&Hilfe");
}

// The questions and results of the engine and the session, English in their code, are German
// on the screen.
TEST_F(TGerman, TheSolveQuestionAndTheResultOfTheGameAreGerman) {
    auto project = NewProject("Jigsaw Demo");
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    Dialogs.Confirms = {true, false};  // solve all: yes; play again: no
    main.RunCommand(cmAutoSolve, TScriptParameter());
    RunSolveAnimation();
    EXPECT_EQ(Dialogs.Count("Confirm|Alle Teile lösen?"), 1);
    EXPECT_EQ(Dialogs.LastWin.Text, "Automatisch gelöst.");
    EXPECT_EQ(Dialogs.LastWin.Time.left(18), "Verstrichene Zeit:");
    EXPECT_EQ(Dialogs.Count("Confirm|Noch einmal spielen?"), 1);
}

// The layers without Qt raise English messages; the window shows them translated, a name or a
// reason inside them kept as it is, and an unknown one in its English.
TEST_F(TGerman, MessagesOfTheLayersWithoutQtAreTranslatedWhereTheyAreShown) {
    const struct {
        const char* English;
        const char* German;
    } cases[] = {
        {"Invalid data.", "Ungültige Daten."},
        {"Cannot write file /tmp/a.jsw: No space left on device",
         "Datei kann nicht geschrieben werden: /tmp/a.jsw: No space left on device"},
        {"The file /tmp/x.wav cannot be read", "Die Datei /tmp/x.wav kann nicht gelesen werden"},
        {"You win but you cheat 3X", "Gewonnen, aber 3-mal geschummelt"},
        {"A message nobody translated", "A message nobody translated"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateMessage(c.English), QString::fromUtf8(c.German)) << c.English;
}

// The status bar counts the pieces in German, and the controls card and the aids it lists,
// whose table knows nothing of Qt, are German too.
TEST_F(TGerman, TheProgressTheControlsCardAndTheAidsAreGerman) {
    auto project = NewProject("Jigsaw Demo");
    AddPictures(*project, 1);
    TfrmMain& main = Play(*project);
    const QString total = QString::number(Field().PiecesTotal());
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Progress)->text(),
              "0 von " + total + " Teilen an ihrem Platz (0 %)");
    EXPECT_EQ(ProgressText(21, 42), "21 von 42 Teilen an ihrem Platz (50 %)");

    EXPECT_EQ(TfrmControls().windowTitle(), "Steuerung");
    EXPECT_EQ(AidText("Edge pieces"), "Randteile");
    // Every caption and description of the table has its German, a new aid included.
    for (const TAidCommand& command : kAidCommands)
        for (std::string_view text : {command.Caption, command.Description})
            EXPECT_NE(AidText(text), QString::fromUtf8(text.data(), qsizetype(text.size())))
                << text;
}

// Qt's own dialog buttons follow the player's language where Qt has that translation.
TEST_F(TGerman, QtsOwnButtonsAreGermanToo) {
    if (QCoreApplication::translate("QPlatformTheme", "&Yes") == "&Yes")
        GTEST_SKIP() << "Qt's German translation (qtbase_de.qm) is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

// The player's answers on the command line, given before any window, speak German too.
TEST(GermanCommandLine, AMistakeAndTheHelpAreAnsweredInGerman) {
    QProcess player;
    player.start(JIGSAW_PLAYER, {"--no-such-option"});
    ASSERT_TRUE(player.waitForFinished(30000));
    EXPECT_EQ(player.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(player.readAllStandardError()),
              "jigsaw: unbekannte Option '--no-such-option'\n„jigsaw --help“ zeigt mehr.\n");
    player.start(JIGSAW_PLAYER, {"--help"});
    ASSERT_TRUE(player.waitForFinished(30000));
    const QString help = QString::fromUtf8(player.readAllStandardOutput());
    EXPECT_TRUE(help.startsWith("Aufruf: jigsaw [OPTION]... [PROJEKT [-T]]\n"));
    // The keys of the aids are listed with their German captions and descriptions.
    EXPECT_TRUE(help.contains("Ctrl+N  ") &&
                help.contains("  Neues Spiel: dieses Spiel aufgeben und ein neues beginnen\n"))
        << help.toStdString();
}

}  // namespace
}  // namespace jigsaw::test
