#include <QAction>
#include <QCoreApplication>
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
#include "session/OpenDocument.h"

namespace jigsaw {

namespace {

constexpr const char* kHelpFileName = "jigsawhelp.hlp";
constexpr const char* kMenuHint = QT_TRANSLATE_NOOP("Player", "F11 show/hide menu.");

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
        default:
            break;
    }
}

void TfrmMain::SelectSkin() {
    if (!FWindowStyle->SelectSkin(*FProject, FDialogs)) return;
    if (!FPlayField) return;
    // The board is laid out anew on the play area of the new skin.
    TSpriteDrawParam board = BoardOfBackgroundIndex(*FProject);
    board.PixelRatio = float(FImage321->PixelRatio());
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
    if (FMenuBarFromProject) {
        for (QAction* action : actions()) removeAction(action);
        CreateDesignedMenu();
    }
}

void TfrmMain::BuildPopupMenu(const TMenuTree& records) {
    ClearMenu(FTBXPopup);
    BuildMenuItems(mtPopup, FTBXPopup, records);
    FHasPopupMenu = !FTBXPopup->actions().isEmpty();
}

void TfrmMain::BuildMenuBar(const TMenuTree& records) {
    if (records.empty()) return;
    for (QAction* action : actions()) removeAction(action);
    ClearMenu(TBXToolbar1());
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

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Guarded([&] { FormKeyDown(key, ShiftStateOf(event->modifiers())); });
}

void TfrmMain::FormKeyDown(int key, TShiftState shift) {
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
            SetMenuBarVisible(TBXToolbar1()->isHidden());
            break;
        default:
            break;
    }
}

void TfrmMain::Image321MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!HasPlayField()) return;
    const bool hitPiece = PassMouseDownToPlayField(button, shift, x, y);
    if (button == TMouseButton::mbRight && !hitPiece && FHasPopupMenu)
        FTBXPopup->popup(FImage321->BoardToGlobal(x, y));
}

void TfrmMain::tbxHelpContentClick() {
    const QFileInfo help(QDir::current(), kHelpFileName);
    if (!help.isFile()) return;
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
