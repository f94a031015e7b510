#pragma once

// The seams a play field needs, as the benchmarks lend them: a host that shows nothing, an idle
// event run by hand, and timers that never fire.

#include <memory>
#include <string_view>
#include <utility>

#include "engine/PlayFieldSeams.h"

namespace jigsaw::bench {

class TNullHost final : public IPlayFieldHost {
  public:
    explicit TNullHost(int w = 1920, int h = 1080) : FWidth(w), FHeight(h) {}
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Kept, so that nothing about presenting a frame can be left out.
    void Present(const TBitmap32& frame, const TRect&) override { Shown = frame.Bits(); }
    void CopyToHost(const TBitmap32&) override {}
    void ReleaseFrame(TBitmap32&) override {}
    TSize TextExtent(std::string_view, int) override { return {}; }
    void TextOut(TBitmap32&, int, int, std::string_view, int, TColor32) override {}
    const void* volatile Shown = nullptr;

  private:
    int FWidth, FHeight;
};

class TIdle final : public IIdleHook {
  public:
    void InstallIdleHandler(TIdleHandler handler) override { Handler = std::move(handler); }
    void RemoveIdleHandler() override { Handler = nullptr; }
    void Run() const {
        const TIdleHandler handler = Handler;
        if (handler) handler();
    }
    TIdleHandler Handler;
};

class TStillTimer final : public ITimer {
  public:
    int Interval() const override { return 0; }
    void SetInterval(int) override {}
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    void SetOnTimer(std::function<void()>) override {}
};

class TStillTimers final : public ITimerFactory {
  public:
    std::unique_ptr<ITimer> CreateTimer() override { return std::make_unique<TStillTimer>(); }
};

}  // namespace jigsaw::bench
