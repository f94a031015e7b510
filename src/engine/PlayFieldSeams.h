#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Bitmap32.h"
#include "graphics/Rect.h"

namespace jigsaw {

// The play field is a plain object: time, idle work, questions to the player and the showing
// of frames come in through the small interfaces below. The shell implements them on its
// toolkit; tests implement them with a manual clock and scripted answers, so that every rule
// can be driven one tick, one answer or one mouse step at a time.
//
// Re-entrance rule for every callback handed out here: the callee may destroy the object that
// called it (a win handler frees the play field, which frees its timers and gives back the
// host's handlers). Whoever invokes a stored callback therefore calls a copy of it and touches
// nothing of its own after the call returns.

// A GUI timer. It calls its callback every Interval() milliseconds while enabled; it starts
// disabled. Destroying it from inside its own callback must be allowed (see above).
class ITimer {
  public:
    virtual ~ITimer() = default;
    [[nodiscard]] virtual int Interval() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    [[nodiscard]] virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetOnTimer(std::function<void()> callback) = 0;
};

class ITimerFactory {
  public:
    virtual ~ITimerFactory() = default;
    // A new timer, disabled, without callback.
    [[nodiscard]] virtual std::unique_ptr<ITimer> CreateTimer() = 0;
};

// What an idle handler asks of the application: to wait for the next message, or to call the
// handler again at once.
enum class TIdleResult : uint8_t { irWait, irCallAgain };
using TIdleHandler = std::function<TIdleResult()>;

// The application's idle event: one handler at a time. Installing again replaces it; removing
// when none is installed does nothing. The handler may remove itself.
class IIdleHook {
  public:
    virtual ~IIdleHook() = default;
    virtual void InstallIdleHandler(TIdleHandler handler) = 0;
    virtual void RemoveIdleHandler() = 0;
};

// A Yes/No question to the player; true means Yes. Where none is lent, every answer is No.
using TQuestion = std::function<bool(const std::string& text)>;

// Where finished frames go. The frame handed over is the play field's own back buffer, which
// lives as long as the play field and is only changed between two calls that hand it over
// again; a host may therefore show it from there instead of keeping a copy, until
// ReleaseFrame.
class IPresenter {
  public:
    virtual ~IPresenter() = default;
    // Shows the frame on the host's screen area at once. `changed` bounds the pixels that
    // differ from the frame presented before (the whole frame when unknown); the rest is
    // unchanged, so a host may repaint that part alone.
    virtual void Present(const TBitmap32& frame, const TRect& changed) = 0;
    // Makes the frame the host's picture, so that it survives a repaint of the window, and
    // invalidates the host.
    virtual void CopyToHost(const TBitmap32& frame) = 0;
    // The play field is going away with its frame. A host that still shows that frame may take
    // its pixels (the frame is left in any valid state) and go on showing them.
    virtual void ReleaseFrame(TBitmap32& frame) = 0;
    // Text in the host's font at `size` points: its extent, and drawing it with its top-left
    // corner at (x, y) in `colour` onto `target`. The engine carries no font of its own.
    [[nodiscard]] virtual TSize TextExtent(std::string_view text, int size) = 0;
    virtual void TextOut(TBitmap32& target, int x, int y, std::string_view text, int size,
                         TColor32 colour) = 0;
};

// Key codes as the play field and the main window read them: the keyboard's virtual key
// numbers. A key is passed on as a plain int, so a code without a name here still arrives.
// The letter and digit keys are numbered by their characters, 'A' to 'Z' and '0' to '9'.
enum TVirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_NUMPAD0 = 96,
    VK_NUMPAD1 = 97,
    VK_F1 = 112,
    VK_F11 = 122,
};

// Modifier keys held with a mouse or key event.
enum TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = uint8_t;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The sender of an event: the object that raised it (the host, the play field or a timer),
// for handlers that tell them apart; never owned.
using TSender = const void*;

using TMouseMoveEvent = std::function<void(TSender sender, TShiftState shift, int x, int y)>;
using TMouseUpEvent =
    std::function<void(TSender sender, TMouseButton button, TShiftState shift, int x, int y)>;

// The part of the board a host shows and at what scale: device pixels per board pixel, and
// the visible rectangle of the board so scaled, in those pixels (its top-left corner is the
// view's origin).
struct TViewPort {
    double Scale = 1.0;
    TRect Visible;
    // Device pixels per pixel of the interface, the part of Scale that the screen brings.
    double PixelRatio = 1.0;
    friend bool operator==(const TViewPort&, const TViewPort&) = default;
};

// The control the play field takes over: its size, its presentation, and its mouse-move and
// mouse-release handlers. The host calls (a copy of) OnMouseMove and OnMouseUp for its mouse
// events; the play field installs its own in their place while it lives, calls the previous
// ones after its own, and gives them back when it is destroyed. Presses are not taken over:
// the shell forwards them to the play field itself.
//
// The host may show the board scaled (a zoom, a screen's pixel ratio): View() tells how, and
// the host calls (a copy of) OnViewChanged whenever that changes. At a scale of 1 the play
// field hands over frames of the whole board, which the host places itself; at any other it
// hands over frames of the visible part alone, in the view's pixels, to be shown as they are.
class IPlayFieldHost : public IPresenter {
  public:
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    [[nodiscard]] virtual TViewPort View() const { return {1.0, {0, 0, Width(), Height()}}; }

    TMouseMoveEvent OnMouseMove;
    TMouseUpEvent OnMouseUp;
    std::function<void()> OnViewChanged;
};

// What the application lends a play field: its timers, its idle event, the question box and
// the system's application-workspace colour, shown where there is no board picture. Without
// timers the clock and the solves never tick; without an idle hook frames are drawn only on
// request (Repaint, Redraw).
struct TPlayFieldEnvironment {
    ITimerFactory* Timers = nullptr;
    IIdleHook* Idle = nullptr;
    TQuestion Ask;
    TColor32 WorkspaceColour = 0xFFABABAB;
};

}  // namespace jigsaw
