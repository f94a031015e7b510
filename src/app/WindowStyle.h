#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ClockDisplays.h"
#include "app/MenuThemes.h"
#include "project/JigsawProject2.h"
#include "project/PlayLimits.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace jigsaw {

class IShellDialogs;
class ITimerFactory;
class TImageBack;
class TImgBtn;
class TPlayFieldHost;
class TShellBanners;

// kMostSkinControls and kSkinPixelBudget, the limits of one skin's controls, are the project
// layer's (PlayLimits.h), so that the puzzle maker's tool applies them too.

// The parts of the main window that a window style rearranges; none is owned.
struct TWindowParts {
    QMainWindow* Window = nullptr;
    QMenuBar* MenuBar = nullptr;
    QMenu* Popup = nullptr;
    QStatusBar* StatusBar = nullptr;
    QWidget* pnlBanner = nullptr;
    TImageBack* ImageBack = nullptr;
    TPlayFieldHost* Image321 = nullptr;
    ITimerFactory* Timers = nullptr;
    // Shows or hides the menu bar, as F11 does.
    std::function<void(bool visible)> SetMenuBarVisible;
    // Runs the command of a skin button.
    std::function<void(uint32_t command)> RunCommand;
};

// The picture of a skin button, made from one of its pixel blocks: Width x Height pixels, as
// many of them filled from the block as it holds, four bytes each (0xAARRGGBB, least
// significant byte first); the button shows them opaque.
[[nodiscard]] QImage ButtonPicture(const std::vector<uint8_t>& block, int32_t width,
                                   int32_t height);

// A skin button on the window: the button's record identifier, its command and its control.
// The control goes with the record, once the event that may be running on it has returned.
struct TSkinButton {
    TSkinButton() = default;
    ~TSkinButton();
    TSkinButton(const TSkinButton&) = delete;
    TSkinButton& operator=(const TSkinButton&) = delete;

    uint32_t ID = 0;
    int32_t Command = 0;
    QPointer<TImgBtn> Button;
};

// How a project dresses the main window: the look of its menus, and its style: an ordinary
// window, full screen with the clock on the menu bar, or a window shaped and painted by a skin
// with the skin's buttons, clock displays and banners on it. It also lets the player drag the
// window by its background and choose another skin.
class TWindowStyle {
  public:
    explicit TWindowStyle(TWindowParts parts);
    ~TWindowStyle();
    TWindowStyle(const TWindowStyle&) = delete;
    TWindowStyle& operator=(const TWindowStyle&) = delete;

    // The look of the menus and which bars show, by the project's window style (the menus are
    // built afterwards).
    void ApplyTheme(const TJigsawProject2& project);
    // Lays the window out in the project's style, with the project's skin when skinned.
    // Afterwards the play area has the size the pieces are cut for.
    void ApplyWindowStyle(TJigsawProject2& project);
    // Dresses the window in the skin at `skinIndex` (the first skin when the index is outside
    // the list), when it is a skinned one; a skin picture that does not decode raises the
    // decoder's error.
    void ApplySkin(TJigsawProject2& project, int32_t skinIndex);
    void EnterFullScreen(TJigsawProject2& project);
    // The ordinary window: the play area fills the space between the bars.
    void OrdinaryLayout();

    // A clock tick: the text in every clock display and, in full screen, on the menu bar.
    void ShowClock(const QString& text);
    // The clock displays as a game starts: "00:00:00", centred by its own width.
    void ShowClockAtStart();

    // "Select Skin", for command 9: answers the skin chosen when it differs from the project's,
    // after dressing the window in it and making it the project's.
    std::optional<int32_t> SelectSkin(TJigsawProject2& project, IShellDialogs& dialogs);

    // Lets go of everything that refers to the project (the banners), before it goes.
    void ForgetProject() noexcept;

    // --- Reading the state, for the main window's tests
    [[nodiscard]] const std::vector<std::unique_ptr<TSkinButton>>& ImageButtons() const noexcept {
        return FImageButtons;
    }
    [[nodiscard]] const TClockDisplays& ClockDisplays() const noexcept { return FClockDisplays; }
    [[nodiscard]] TShellBanners& Banners() noexcept { return *FBanners; }
    [[nodiscard]] QAction* ClockMenuItem() const noexcept { return FClockMenuItem.data(); }
    [[nodiscard]] const TMenuThemeSwitcher& Themes() const noexcept { return FTBXSwitcher1; }
    [[nodiscard]] bool Shaped() const noexcept { return FShaped; }

  private:
    // Fits the shaped window to its picture with the menu bar above it when the bar shows (F11),
    // so that the picture stays where it was on the screen and its shape stays on it.
    void FitSkinnedWindow();
    void SetFrameless();
    void LeaveMaximised();
    // A skin button of the project with its pictures, and how many times the skin shows it.
    struct TPreparedButton {
        const TSkinButtonRec* Record = nullptr;
        size_t Copies = 0;
        QImage Normal;
        QImage Hover;
        QImage Pressed;
    };
    // A skin made ready to dress the window: everything that may fail on damaged data (the
    // picture, its shape, the buttons' pictures, the clock displays, the banner places) is done,
    // nothing of the window has changed. No skin when the window stays as it is.
    struct TPreparedSkin {
        const TSkinRec* Skin = nullptr;
        std::optional<TBitmap32> Picture;
        bool Shaped = false;
        QRegion Shape;
        std::vector<TPreparedButton> Buttons;
        TClockDisplays Clocks;
    };
    [[nodiscard]] TPreparedSkin PrepareSkin(const TJigsawProject2& project,
                                            int32_t skinIndex) const;
    void DressInSkin(TJigsawProject2& project, TPreparedSkin prepared);
    [[nodiscard]] static std::vector<TPreparedButton> PrepareImageButtons(
        const TJigsawProject2& project, const TSkinRec& skin);
    void CreateImageButtons(const std::vector<TPreparedButton>& buttons);
    void ImagebackMouseDown(QPoint position);
    void ImagebackMouseMove(QPoint globalPosition);
    void RemoveClockMenuItem();

    TWindowParts F;
    uint16_t FWindowStyle = 0;
    TMenuThemeSwitcher FTBXSwitcher1;
    std::unique_ptr<TShellBanners> FBanners;
    std::vector<std::unique_ptr<TSkinButton>> FImageButtons;
    TClockDisplays FClockDisplays;
    QPointer<QAction> FClockMenuItem;
    // Tells FitSkinnedWindow when the menu bar is shown or hidden.
    std::unique_ptr<QObject> FMenuBarWatch;
    // Corrects the window's idea of its place on the screen at each press on it.
    std::unique_ptr<QObject> FPositionAnchor;
    // The skin's picture size and shape, while a skin dresses the window (else empty), and how
    // far the window was moved up to make room for the menu bar above the picture.
    QSize FSkinSize;
    QRegion FSkinShape;
    int FRaisedForMenuBar = 0;
    bool FShaped = false;
    int32_t FDragOriginX = 0;
    int32_t FDragOriginY = 0;
};

}  // namespace jigsaw
