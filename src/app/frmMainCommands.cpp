#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QUrl>

#include "app/PlayFieldHost.h"
#include "app/QtText.h"
#include "app/ShellDialogs.h"
#include "app/frmMain.h"
#include "graphics/ImageCodecs.h"
#include "project/ScriptItem.h"

namespace jigsaw {

namespace {

constexpr const char* kHelpFileName = "jigsawhelp.hlp";
constexpr const char* kMenuHint = "F11 show/hide menu.";

QString CaptionOf(const TMenuExRec& record) {
    return FromProjectText(record.Caption.empty() ? record.Name : record.Caption);
}

// Runs the script of a submenu entry when the player clicks the entry. Opening the submenu any
// other way (hovering over it, the keyboard) runs nothing, and the script never runs inside the
// menu's own handling of the click: its command may open a modal window, and a menu that is
// re-entered while it opens its submenu does not survive that.
class TSubmenuClick final : public QObject {
  public:
    TSubmenuClick(QWidget* container, QAction* entry, const TScriptItem* script)
        : QObject(entry), FContainer(container), FEntry(entry), FScript(script) {
        container->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A menu bar opens a submenu on the press, a menu on the release.
        const QEvent::Type click = qobject_cast<QMenuBar*>(FContainer) != nullptr
                                       ? QEvent::MouseButtonPress
                                       : QEvent::MouseButtonRelease;
        if (watched != FContainer || event->type() != click) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && EntryAt(mouse->position().toPoint()) == FEntry)
            QMetaObject::invokeMethod(
                this, [this] { Run(); }, Qt::QueuedConnection);
        return false;
    }

  private:
    [[nodiscard]] QAction* EntryAt(QPoint point) const {
        if (auto* bar = qobject_cast<QMenuBar*>(FContainer)) return bar->actionAt(point);
        if (auto* menu = qobject_cast<QMenu*>(FContainer)) return menu->actionAt(point);
        return nullptr;
    }
    void Run() {
        // Menus rebuilt since the click may belong to another project by now.
        if (FContainer->actions().contains(FEntry)) FScript->Execute();
    }

    QWidget* FContainer;
    QAction* FEntry;
    const TScriptItem* FScript;
};

// Connects a menu entry to the script of its record. The record's script belongs to the
// project, which outlives the menus built from it (they are cleared before it goes).
void BindScript(QWidget* container, QAction* action, const TMenuExRec& record) {
    const TScriptItem* script = record.Script.get();
    if (script == nullptr || script->ID == -1) return;
    if (action->menu() != nullptr)
        new TSubmenuClick(container, action, script);
    else
        QObject::connect(action, &QAction::triggered, action, [script] { script->Execute(); });
}

// Empties a menu or the menu bar. clear() takes the entries away but leaves the submenus made
// for them behind, as children of the container, for as long as the window lives; they go too,
// once the handler that runs now (it may be one of theirs) has returned.
void ClearMenu(QWidget* container) {
    for (QAction* action : container->actions())
        if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == container)
            submenu->deleteLater();
    if (auto* bar = qobject_cast<QMenuBar*>(container))
        bar->clear();
    else if (auto* menu = qobject_cast<QMenu*>(container))
        menu->clear();
}

// What command 11 opens: a text that names its scheme ("https:", "mailto:", "file:") is that
// address; anything else is a file, relative to the current folder. No web host is guessed
// from a bare name: "manual.txt" is a file, not http://manual.txt. A one-letter scheme is a
// drive of the system the project was made on, so such a text is a file name too.
QUrl DocumentUrl(const QString& text) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    if (text.isEmpty()) return QUrl();
    if (scheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

}  // namespace

void ExecuteCommand(void* /*sender*/, uint32_t number, const TScriptParameter& parameter) {
    if (TfrmMain* main = TfrmMain::Instance()) main->RunCommand(number, parameter);
}

void InstallCommandHandler() {
    SetScriptHandler([](void* sender, int32_t command, const TScriptParameter& parameter) {
        ExecuteCommand(sender, static_cast<uint32_t>(command), parameter);
    });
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
            // FIXME: choosing a skin comes with the skinned window styles.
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

QAction* TfrmMain::AddCommandItem(QWidget* container, const QString& caption, uint32_t command) {
    auto* action = new QAction(caption, container);
    connect(action, &QAction::triggered, this,
            [this, command] { Guarded([&] { RunCommand(command, TScriptParameter()); }); });
    container->addAction(action);
    return action;
}

void TfrmMain::CreateDesignedMenu() {
    QMenuBar* bar = TBXToolbar1();
    ClearMenu(bar);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("tbxFile");
    AddCommandItem(file, "Open &Project", cmOpenSavedGame)->setObjectName("tbxOpenFromProject");
    AddCommandItem(file, "&Save", cmSaveGame)->setObjectName("tbxSave");
    file->addSeparator();
    AddCommandItem(file, "E&xit", cmExit)->setObjectName("tbxExit");
    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("tbxHelp");
    QAction* contents = AddCommandItem(help, "&Contents", cmHelpContents);
    contents->setObjectName("tbxHelpContent");
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut also works while the menu toolbar is hidden.
    addAction(contents);
    FTBXShow = AddCommandItem(help, "Show", cmShowSolution);
    FTBXShow->setObjectName("TBXShow");
    FTBXShow->setVisible(false);
    help->addSeparator();
    AddCommandItem(help, "&About", cmAbout)->setObjectName("tbxAbout");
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

void TfrmMain::BuildMenuItems(uint8_t target, QWidget* container, const TMenuTree& records,
                              bool topLevel) {
    for (const TMenuExRec& record : records) {
        if (record.Target != target) continue;
        if (!record.Children.empty()) {
            auto* submenu = new QMenu(CaptionOf(record), container);
            QAction* entry = submenu->menuAction();
            if (!topLevel) entry->setVisible(record.Visible);
            BindScript(container, entry, record);
            BuildMenuItems(target, submenu, record.Children, false);
            container->addAction(entry);
        } else if (record.Caption == "-") {
            auto* separator = new QAction(container);
            separator->setSeparator(true);
            container->addAction(separator);
        } else {
            auto* item = new QAction(CaptionOf(record), container);
            item->setVisible(record.Visible);
            BindScript(container, item, record);
            container->addAction(item);
        }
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
    StatusPanel(4)->setText(TBXToolbar1()->isHidden() ? kMenuHint : "");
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
        FTBXPopup->popup(FImage321->mapToGlobal(QPoint(x, y)));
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
    const QUrl document = DocumentUrl(FromProjectText(*text));
    // The desktop's opener is handed the document as one argument; no shell reads it.
    if (document.isValid()) QDesktopServices::openUrl(document);
}

void TfrmMain::tbxAboutClick() {
    TAboutPlacement placement;
    placement.MainWindowTopLeft = geometry().topLeft();
    if (FSkinIndex >= 0 && FSkinIndex < static_cast<int32_t>(FProject->Skins.size()) &&
        !FProject->Skins[size_t(FSkinIndex)].Bitmap.empty()) {
        const TBitmap32 skin = DecodeImage(FProject->Skins[size_t(FSkinIndex)].Bitmap);
        placement.SkinSize = QSize(skin.Width(), skin.Height());
    }
    FDialogs.ShowAbout(FProject.get(), placement);
}

}  // namespace jigsaw
