/*
 * Keeps one menu look for a set of widgets and applies it as a Qt style sheet. The name of the
 * look selects one of three constant sheets; a widget gets the current one when it is added, and a
 * later change of name reaches the widgets added before. They are held through QPointer, so one
 * that is deleted elsewhere turns null and is passed over.
 */
#include "app/MenuThemes.h"

namespace jigsaw {

namespace {

// Grey bars with a dark blue selection, no frames: the look of the classic desktop.
constexpr const char* kDefault = R"(
QMenuBar { background: #d4d0c8; color: black; border: none; }
QMenuBar::item { background: transparent; padding: 3px 8px; }
QMenuBar::item:selected { background: #0a246a; color: white; }
QMenuBar::item:pressed { background: #0a246a; color: white; }
QMenu { background: #d4d0c8; color: black; border: 1px solid #404040; padding: 2px; }
QMenu::item { padding: 3px 24px 3px 20px; }
QMenu::item:selected { background: #0a246a; color: white; }
QMenu::item:disabled { color: #808080; }
QMenu::separator { height: 1px; background: #808080; margin: 3px 2px; }
)";

// A pale bar; white menus with a light column down their left side where icons would be, and
// a blue framed box for the item under the pointer.
constexpr const char* kOfficeXP = R"(
QMenuBar { background: #efede3; color: black; border: none; border-bottom: 1px solid #d8d2bd; }
QMenuBar::item { background: transparent; padding: 3px 8px; border: 1px solid transparent; }
QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }
QMenuBar::item:pressed { background: #f9f8f7; border: 1px solid #8a867a; border-bottom-color: #f9f8f7; }
QMenu { background: white; color: black; border: 1px solid #8a867a; padding: 0px; }
QMenu::item { border-left: 24px solid #efede3; border-right: 1px solid transparent;
  padding: 4px 28px 4px 8px; }
QMenu::item:selected { border-left: 24px solid #c1d2ee; border-right: 1px solid #316ac5;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #316ac5, stop:0.045 #316ac5,
    stop:0.046 #c1d2ee, stop:0.954 #c1d2ee, stop:0.955 #316ac5, stop:1 #316ac5); }
QMenu::item:disabled { color: #aca899; }
QMenu::separator { height: 5px; border-left: 24px solid #efede3;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:0.4 white,
    stop:0.401 #c5c2b8, stop:0.6 #c5c2b8, stop:0.601 white, stop:1 white); }
)";

// Bars and menus striped in two blues; the item under the pointer in a rounded dark box.
constexpr const char* kStripes = R"(
QMenuBar { color: #10243e; border: none;
  background: qlineargradient(spread:repeat, x1:0, y1:0, x2:0, y2:0.25,
    stop:0 #dfe9f5, stop:0.5 #dfe9f5, stop:0.501 #c9d9ee, stop:1 #c9d9ee); }
QMenuBar::item { background: transparent; padding: 3px 9px; border-radius: 3px; }
QMenuBar::item:selected { background: #2c4e7a; color: white; }
QMenuBar::item:pressed { background: #2c4e7a; color: white; }
QMenu { color: #10243e; border: 1px solid #2c4e7a; padding: 2px;
  background: qlineargradient(spread:repeat, x1:0, y1:0, x2:0.06, y2:0.06,
    stop:0 #f3f7fc, stop:0.5 #f3f7fc, stop:0.501 #dbe6f4, stop:1 #dbe6f4); }
QMenu::item { padding: 4px 26px 4px 18px; border-radius: 3px; background: transparent; }
QMenu::item:selected { background: #2c4e7a; color: white; }
QMenu::item:disabled { color: #8a99ad; }
QMenu::separator { height: 2px; background: #2c4e7a; margin: 3px 6px; }
)";

}  // namespace

// The starting name must be one StyleSheet knows, since AddTarget applies it without a check.
TMenuThemeSwitcher::TMenuThemeSwitcher() : FTheme("OfficeXP") {}

// A name listed here needs its branch in StyleSheet; without it SetTheme would ignore the choice
// silently.
QStringList TMenuThemeSwitcher::Themes() {
    return {"Default", "OfficeXP", "Stripes"};
}

// The comparison is exact, so "stripes" finds nothing. The empty result doubles as the sign of an
// unknown name, which is why a real look cannot have an empty sheet.
QString TMenuThemeSwitcher::StyleSheet(const QString& name) {
    if (name == "Default") return kDefault;
    if (name == "OfficeXP") return kOfficeXP;
    if (name == "Stripes") return kStripes;
    return {};
}

// The widget must not be null, as it is used at once. The sheet replaces one the widget had
// before.
void TMenuThemeSwitcher::AddTarget(QWidget* menus) {
    FTargets.emplace_back(menus);
    menus->setStyleSheet(StyleSheet(FTheme));
}

void TMenuThemeSwitcher::SetTheme(const QString& name) {
    // Checked before FTheme changes, so FTheme keeps naming a known look and AddTarget can rely on
    // it.
    if (StyleSheet(name).isEmpty()) return;
    FTheme = name;
    Apply();
}

void TMenuThemeSwitcher::Apply() {
    const QString sheet = StyleSheet(FTheme);
    // Entries of deleted widgets stay in the list as null pointers, hence the test.
    for (const QPointer<QWidget>& target : FTargets)
        if (target) target->setStyleSheet(sheet);
}

}  // namespace jigsaw
