#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace jigsaw {

// The looks of the menus: the menu bar and the popup menu with every submenu of theirs, drawn
// by a style sheet of their own. "Default" is flat and classic, "OfficeXP" has a light column
// on the left of its menus and a framed highlight, and "Stripes" draws its menus striped.
class TMenuThemeSwitcher {
  public:
    TMenuThemeSwitcher();

    // The widgets whose menus take the look; the menus they open inherit it. Not owned.
    void AddTarget(QWidget* menus);

    [[nodiscard]] static QStringList Themes();
    [[nodiscard]] const QString& Theme() const noexcept { return FTheme; }
    // Takes the look of that name; an unknown name changes nothing.
    void SetTheme(const QString& name);

    // The style sheet of a look; empty for an unknown name.
    [[nodiscard]] static QString StyleSheet(const QString& name);

  private:
    void Apply();

    QString FTheme;
    std::vector<QPointer<QWidget>> FTargets;
};

}  // namespace jigsaw
