#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "banners/BannerImageManager.h"
#include "engine/PlayFieldSeams.h"
#include "project/BannerContainer.h"

namespace jigsaw {

class TBannerSwitcher;

// Called each time a switcher moves to a banner, with the switcher; the handler shows the
// banner at its BannerIndex in its Image.
using TSwitchBannerEvent = std::function<void(TBannerSwitcher& sender)>;

// Shows the banners of one container one after another, each for its own Interval in
// milliseconds counted from the moment the handler has returned, and starts over after the
// last. It draws nothing itself. A banner whose Interval is 0 (or less) stays on for good,
// and so does the only banner of a container.
class TBannerSwitcher {
  public:
    // The timer comes from `timers` and starts disabled.
    explicit TBannerSwitcher(ITimerFactory& timers);
    ~TBannerSwitcher();
    TBannerSwitcher(const TBannerSwitcher&) = delete;
    TBannerSwitcher& operator=(const TBannerSwitcher&) = delete;

    // The container whose banners are shown; not owned.
    TBannerContainer* Banners = nullptr;
    // The control the banners are shown in; not owned.
    IBannerImage* Image = nullptr;
    TSwitchBannerEvent OnSwitchBanner;

    [[nodiscard]] int BannerIndex() const noexcept { return FBannerIndex; }
    // True while the rotation waits for its next tick.
    [[nodiscard]] bool Running() const;

    // Shows the first banner and starts the rotation; with no container or an empty one
    // nothing is shown and nothing runs.
    void Start();
    // The timer's tick: shows the following banner. The number of banners is read anew each
    // time; when the container has become empty the rotation stops.
    void Next();

  private:
    // Sets the timer to the banner now at BannerIndex, calls the handler, then lets the timer
    // run. When the handler raises an error the timer stays off and the error goes on.
    void ShowCurrent();

    std::unique_ptr<ITimer> FTimer;
    int FBannerIndex = 0;
    // Cleared when the switcher goes, so that a handler that frees it is noticed.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The shell's switchers, owned.
class TBannerSwitcherManager {
  public:
    // Every switcher made here takes its timer from `timers`, which must outlive it.
    explicit TBannerSwitcherManager(ITimerFactory& timers) : FTimers(timers) {}
    TBannerSwitcherManager(const TBannerSwitcherManager&) = delete;
    TBannerSwitcherManager& operator=(const TBannerSwitcherManager&) = delete;

    // A new idle switcher; the caller sets Image, Banners and OnSwitchBanner, then Starts it.
    TBannerSwitcher& Add();
    [[nodiscard]] TBannerSwitcher* Items(int index) const noexcept;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Frees every switcher with its timer.
    void Clear() noexcept { FItems.clear(); }

  private:
    ITimerFactory& FTimers;
    std::vector<std::unique_ptr<TBannerSwitcher>> FItems;
};

}  // namespace jigsaw
