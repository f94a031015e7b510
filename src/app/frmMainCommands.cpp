#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "app/BuildMenu.h"
#include "app/CommandRouter.h"
#include "app/PlayFieldHost.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/ShellSound.h"
#include "app/WindowStyle.h"
#include "app/frmMain.h"
#include "engine/SpriteDraw.h"
#include "graphics/ImageCodecs.h"
#include "project/ScriptItem.h"
#include "project/ShellCommands.h"
#include "session/OpenDocument.h"

namespace jigsaw {

namespace {

constexpr const char* kHelpFileName = "jigsawhelp.hlp";
constexpr const char* kMenuHint = QT_TRANSLATE_NOOP("Player", "F11 show/hide menu.");
constexpr const char* kGiveUp = QT_TRANSLATE_NOOP("Player", "Give up this game and start a new one?");

// The action among `actions` and in their submenus that has the key, or none.
QAction* ActionWithKey(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* action : actions) {
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.matches(key) == QKeySequence::ExactMatch) return action;
        if (action->menu() != nullptr)
            if (QAction* inner = ActionWithKey(action->menu()->actions(), key)) return inner;
    }
    return nullptr;
}

// The keys a combination is read as: as typed, and without the Shift a symbol needs on the
// keyboard ("Ctrl++" is typed as Ctrl+Shift+= on many layouts and arrives as Ctrl+Shift++).
std::vector<QKeySequence> KeysOf(QKeyCombination key) {
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    std::vector<QKeySequence> keys{QKeySequence(QKeyCombination(modifiers, key.key()))};
    const bool letter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    if (!letter && (modifiers & Qt::ShiftModifier))
        keys.emplace_back(QKeyCombination(modifiers & ~Qt::ShiftModifier, key.key()));
    return keys;
}

}  // namespace

void ExecuteCommand(void* sender, uint32_t number, const TScriptParameter& parameter) {
    if (const TScriptHandler& handler = ScriptHandler())
        handler(sender, static_cast<int32_t>(number), parameter);
}

void TfrmMain::RunCommand(uint32_t number, const TScriptParameter& parameter) {
    switch (number) {
        case cmOpenSavedGame:
            tbxOpenFromProjectClick();
            break;
        case cmSaveGame:
            tbxSaveClick();
            break;
        case cmExit:
            tbxExitClick();
            break;
        case cmHelpContents:
            tbxHelpContentClick();
            break;
        case cmAbout:
            tbxAboutClick();
            break;
        case cmShowSolution:
            TBXShowClick();
            break;
        case cmAutoSolve:
            tbxAutoSolveClick();
            break;
        case cmSound:
            tbxSoundClick();
            break;
        case cmSelectSkin:
            SelectSkin();
            break;
        case cmOnePieceSolve:
            tbxOnePieceSolveClick();
            break;
        case cmOpenDocument:
            OpenDocument(parameter);
            break;
        case cmZoomIn:
        case cmZoomOut:
        case cmZoomActual:
        case cmZoomFit:
            ZoomCommand(number);
            break;
        case cmUndo:
        case cmRedo:
        case cmEdgePieces:
        case cmEdgesOnly:
        case cmTidyUp:
        case cmTidyByColour:
        case cmGuidePicture:
            RunPlayAid(number);
            break;
        case cmNewGame:
            NewGame();
            break;
        case cmControls:
            ShowControlsCard();
            break;
        case cmTurnClockwise:
            TurnByKey(true);
            break;
        case cmTurnAnticlockwise:
            TurnByKey(false);
            break;
        default:
            break;
    }
}

void TfrmMain::RunPlayAid(uint32_t number) {
    if (!FPlayField) return;
    TSpriteDraw& field = *FPlayField;
    TSize need{field.Width(), field.Height()};
    switch (number) {
        case cmUndo:
            field.Undo();
            break;
        case cmRedo:
            // A redone join may win the game, and the win may end the play field.
            field.Redo();
            ShowPieceCounts();
            return;
        case cmEdgePieces:
            need = field.GatherEdgePieces();
            break;
        case cmEdgesOnly:
            field.SetEdgesOnly(!field.EdgesOnly());
            break;
        case cmTidyUp:
        case cmTidyByColour:
            need = field.TidyUp(number == cmTidyByColour);
            break;
        case cmGuidePicture:
            field.SetGuidePicture(!field.GuidePicture());
            break;
        default:
            break;
    }
    // Pieces laid out beyond the board: the board grows to hold them, and scrolls.
    if (need.Width > field.Width() || need.Height > field.Height()) {
        const int width = std::max(need.Width, field.Width());
        const int height = std::max(need.Height, field.Height());
        FImage321->SetBoardSize(width, height);
        field.SetBoard(FBoard, width, height);
        field.RebuildBoard();
        field.Repaint();
    }
    ShowPieceCounts();
}

void TfrmMain::SelectSkin() {
    if (!FWindowStyle->SelectSkin(*FProject, FDialogs)) return;
    if (!FPlayField) return;
    // The board is laid out anew on the play area of the new skin.
    const TSpriteDrawParam board = BoardOfBackgroundIndex(*FProject);
    FPlayField->SetBoard(board, FImage321->Width(), FImage321->Height());
    FPlayField->RebuildBoard();
    FPlayField->Repaint();
}

QAction* TfrmMain::AddCommandItem(QWidget* container, const QString& caption, uint32_t command) {
    auto* action = new QAction(caption, container);
    connect(action, &QAction::triggered, this, [this, command] { FCommands->Run(command); });
    container->addAction(action);
    return action;
}

void TfrmMain::CreateDesignedMenu() {
    QMenuBar* bar = TBXToolbar1();
    ClearMenu(bar);
    QMenu* file = bar->addMenu(QCoreApplication::translate("Player", "&File"));
    file->setObjectName("tbxFile");
    AddCommandItem(file, QCoreApplication::translate("Player", "Open &Project"), cmOpenSavedGame)
        ->setObjectName("tbxOpenFromProject");
    AddCommandItem(file, QCoreApplication::translate("Player", "&Save"), cmSaveGame)
        ->setObjectName("tbxSave");
    file->addSeparator();
    AddCommandItem(file, QCoreApplication::translate("Player", "E&xit"), cmExit)
        ->setObjectName("tbxExit");
    QMenu* help = bar->addMenu(QCoreApplication::translate("Player", "&Help"));
    help->setObjectName("tbxHelp");
    QAction* contents =
        AddCommandItem(help, QCoreApplication::translate("Player", "&Contents"), cmHelpContents);
    contents->setObjectName("tbxHelpContent");
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut also works while the menu toolbar is hidden.
    addAction(contents);
    FTBXShow = AddCommandItem(help, QCoreApplication::translate("Player", "Show"), cmShowSolution);
    FTBXShow->setObjectName("TBXShow");
    FTBXShow->setVisible(false);
    help->addSeparator();
    AddCommandItem(help, QCoreApplication::translate("Player", "&About"), cmAbout)
        ->setObjectName("tbxAbout");
    FMenuBarFromProject = false;
}

void TfrmMain::ClearProjectMenus() {
    ClearMenu(FTBXPopup);
    FHasPopupMenu = false;
    // A built-in bar is left standing; it is rebuilt only after a project has replaced it.
    if (FMenuBarFromProject) {
        // Drops shortcuts registered on the window itself, such as F1, before the new bar
        // registers its own. The loop walks a list returned by value, so removing actions does not
        // disturb it.
        for (QAction* action : actions()) removeAction(action);
        CreateDesignedMenu();
    }
}

void TfrmMain::BuildPopupMenu(const TMenuTree& records) {
    ClearMenu(FTBXPopup);
    BuildMenuItems(mtPopup, FTBXPopup, records);
    // Judged by the items really built: records that yield no popup items leave the right click
    // without a menu.
    FHasPopupMenu = !FTBXPopup->actions().isEmpty();
}

void TfrmMain::BuildMenuBar(const TMenuTree& records) {
    // Without records the present bar stays, and so does FMenuBarFromProject.
    if (records.empty()) return;
    for (QAction* action : actions()) removeAction(action);
    ClearMenu(TBXToolbar1());
    // The pointer referred to an item of the bar just cleared and must not outlive it.
    FTBXShow = nullptr;
    BuildMenuItems(mtMenuBar, TBXToolbar1(), records);
    FMenuBarFromProject = true;
}

void TfrmMain::SetMenuBarVisible(bool visible) {
    TBXToolbar1()->setVisible(visible);
    TBXToolbar1VisibleChanged();
}

void TfrmMain::TBXToolbar1VisibleChanged() {
    StatusPanel(TStatusPanel::MenuHint)
        ->setText(TBXToolbar1()->isHidden() ? QCoreApplication::translate("Player", kMenuHint)
                                            : QString());
}

std::optional<uint32_t> TfrmMain::AidCommandForKey(QKeyCombination key) const {
    for (const QKeySequence& typed : KeysOf(key)) {
        for (const TAidCommand& command : kAidCommands) {
            for (std::string_view text : {command.Key, command.OtherKey}) {
                if (text.empty()) continue;
                const QKeySequence own = QKeySequence::fromString(
                    QString::fromLatin1(text.data(), qsizetype(text.size())),
                    QKeySequence::PortableText);
                if (own.matches(typed) != QKeySequence::ExactMatch) continue;
                // A menu that gives the key to an item keeps it, shown or hidden.
                if (MenuItemWithKey(typed) != nullptr) return std::nullopt;
                return uint32_t(command.Number);
            }
        }
    }
    return std::nullopt;
}

QAction* TfrmMain::MenuItemWithKey(const QKeySequence& key) const {
    if (QAction* item = ActionWithKey(actions(), key)) return item;
    if (QAction* item = ActionWithKey(TBXToolbar1()->actions(), key)) return item;
    return ActionWithKey(FTBXPopup->actions(), key);
}

bool TfrmMain::RunCommandKey(QKeyCombination key) {
    // The toolkit runs the key of an item on the menu bar it shows; the key of an item of the
    // popup menu, or of a menu bar hidden, comes here and runs the item all the same.
    for (const QKeySequence& typed : KeysOf(key)) {
        if (QAction* item = MenuItemWithKey(typed)) {
            if (item->isEnabled()) item->trigger();
            return true;
        }
    }
    const std::optional<uint32_t> command = AidCommandForKey(key);
    if (!command) return false;
    FCommands->Run(*command);
    return true;
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (RunCommandKey(event->keyCombination())) return;
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Guarded([&] { FormKeyDown(key, ShiftStateOf(event->modifiers())); });
}

void TfrmMain::FormKeyDown(int key, TShiftState shift) {
    // Runs ahead of the switch, so the play field also receives the keys the window acts on,
    // Escape included.
    PassKeyToPlayField(key);
    switch (key) {
        case VK_ESCAPE:
            close();
            break;
        case 'A':
        case VK_NUMPAD1:
            if ((shift & ssCtrl) != 0) SelectAllPieces();
            break;
        case VK_F11:
            // A hidden bar gives true and is shown; a shown bar gives false and is hidden.
            SetMenuBarVisible(TBXToolbar1()->isHidden());
            break;
        default:
            break;
    }
}

void TfrmMain::Image321MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // PassMouseDownToPlayField uses the play field without checking it, so this test must come
    // first.
    if (!HasPlayField()) return;
    const bool hitPiece = PassMouseDownToPlayField(button, shift, x, y);
    if (button == TMouseButton::mbRight && !hitPiece && FHasPopupMenu)
        FTBXPopup->popup(FImage321->BoardToGlobal(x, y));
}

void TfrmMain::tbxHelpContentClick() {
    const QFileInfo help(QDir::current(), kHelpFileName);
    if (!help.isFile()) {
        // Without a help file the player still learns the controls.
        ShowControlsCard();
        return;
    }
    Application().HelpFile = ToFileName(help.absoluteFilePath());
    QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}

void TfrmMain::OpenDocument(const TScriptParameter& parameter) {
    const std::optional<std::string> text = parameter.SingleText();
    if (!text) return;
    const QString name = FromProjectText(*text);
    if (name.isEmpty()) return;
    const TDocumentCheck document = CheckDocument(name);
    if (!document.Allowed()) {
        // Nothing is run; the player hears once of each text the project asked in vain.
        if (FDocumentsRefused.insert(*text).second)
            FDialogs.ShowError(DocumentRefusalMessage(name, document));
        return;
    }
    // The desktop's opener is handed the document as one argument; no shell reads it. Its
    // failure to open a real document goes unreported.
    QDesktopServices::openUrl(document.Url);
}

void TfrmMain::ShowControlsCard() {
    // The clock stands still while the player reads.
    const bool paused = PausePlayField();
    FDialogs.ShowControls();
    if (paused && FPlayField) ResumePlayField();
}

void TfrmMain::NewGame() {
    if (!FProject) return;
    if (FPlayField && !FSession.GameOver() && !FPlayField->Won()) {
        const bool paused = PausePlayField();
        if (!FDialogs.Confirm(QCoreApplication::translate("Player", kGiveUp))) {
            if (paused && FPlayField) ResumePlayField();
            return;
        }
    }
    // The game given up ends here: no win, no hall of fame; its help counts go with it.
    FSession.EndGame();
    FSession.ClearSolveCount();
    StopGame();
    RestartGame();
}

void TfrmMain::TurnByKey(bool clockwise) {
    // A paused board hides the pieces; nothing turns unseen.
    if (!FPlayField || FSession.GameOver() || FPlayField->Paused()) return;
    const QPoint local = FImage321->mapFromGlobal(QCursor::pos());
    const QPoint at = FImage321->BoardPointAt(local);
    FPlayField->TurnByKey(at.x(), at.y(), clockwise);
}

void TfrmMain::tbxSoundClick() {
    FSound->Toggle();
}

void TfrmMain::tbxAboutClick() {
    TAboutPlacement placement;
    placement.MainWindowTopLeft = geometry().topLeft();
    const int32_t index = SkinIndex();
    if (index >= 0 && index < static_cast<int32_t>(FProject->Skins.size()) &&
        !FProject->Skins[size_t(index)].Bitmap.empty()) {
        const TBitmap32 skin = DecodeImage(FProject->Skins[size_t(index)].Bitmap);
        placement.SkinSize = QSize(skin.Width(), skin.Height());
    }
    FDialogs.ShowAbout(FProject.get(), placement);
}

}  // namespace jigsaw
