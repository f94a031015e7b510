#include "app/BuildMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "app/QtText.h"
#include "project/ScriptItem.h"

namespace jigsaw {

namespace {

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

}  // namespace

void ClearMenu(QWidget* container) {
    for (QAction* action : container->actions())
        if (QMenu* submenu = action->menu(); submenu != nullptr && submenu->parent() == container)
            submenu->deleteLater();
    if (auto* bar = qobject_cast<QMenuBar*>(container))
        bar->clear();
    else if (auto* menu = qobject_cast<QMenu*>(container))
        menu->clear();
}

void BuildMenuItems(uint8_t target, QWidget* container, const TMenuTree& records, bool topLevel) {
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
            // A key shown after a tab ("&New game\tCtrl+N") is the item's key.
            if (const qsizetype tab = item->text().lastIndexOf('\t'); tab >= 0) {
                const QKeySequence key =
                    QKeySequence::fromString(item->text().mid(tab + 1), QKeySequence::PortableText);
                if (key.count() == 1) item->setShortcut(key);
            }
            BindScript(container, item, record);
            container->addAction(item);
        }
    }
}

}  // namespace jigsaw
