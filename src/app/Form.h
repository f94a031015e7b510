#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace jigsaw {

// The values a button hands back when it closes a modal window.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;

// The frame of a window. Without a system menu there is no close box, and the window can only
// be left through its own buttons.
enum class TBorder {
    None,
    Dialog,                  // title bar with a close box, fixed size
    DialogNoSystemMenu,      // title bar only
    ToolWindow,              // small title bar with a close box, sizeable
    ToolWindowNoSystemMenu,  // small title bar only, fixed size
};

// Where a window appears each time it is shown, unless its caller placed it.
enum class TPlacement { MainWindowCentre, ScreenCentre };

// The common ground of the game's secondary windows: a caption, a client area of a given size,
// a frame, a placement rule and a modal result. Escape does nothing unless a window says
// otherwise, because none of these windows has a cancel button.
class TForm : public QDialog {
  public:
    TForm(QWidget* owner, const QString& caption, QSize clientSize, TBorder border,
          TPlacement placement);

    void SetBorder(TBorder border);
    [[nodiscard]] TBorder Border() const { return FBorder; }
    [[nodiscard]] bool HasCloseBox() const;
    [[nodiscard]] TPlacement Placement() const { return FPlacement; }

    // Changes the client size; windows that the player may not resize keep the new size fixed.
    void SetClientSize(QSize clientSize);

    // Puts the window at a position of the caller's choosing; the placement rule no longer applies.
    void PlaceAt(QPoint topLeft);

    // Shows the window modally and answers the modal result.
    int ShowModal();

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // A button that closes the window with its modal result, after running `onClick` if given.
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, int modalResult, std::function<void()> onClick = {});

  private:
    void ApplyWindowFlags();

    TBorder FBorder;
    TPlacement FPlacement;
    bool FPlacedByCaller = false;
};

enum class TBevel { None, Lowered };

// A panel with a centred caption: a framed label, optionally with its own background colour.
QLabel* AddPanel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
                 TBevel bevel);
void SetBackground(QWidget* widget, const QColor& color);
// Text of a disabled control stays legible: it shows results, it is not a greyed-out choice.
void KeepTextLegibleWhenDisabled(QWidget* widget);
// A font of the given family and pixel height, bold or not; an empty family keeps the desktop's.
QFont PixelFont(const QString& family, int pixelHeight, bool bold);

}  // namespace jigsaw
