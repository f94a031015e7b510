#include "banners/BannerSwitcher.h"

namespace jigsaw {

TBannerSwitcher::TBannerSwitcher(ITimerFactory& timers) : FTimer(timers.CreateTimer()) {
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this] { Next(); });
}

TBannerSwitcher::~TBannerSwitcher() {
    *FAlive = false;
}

bool TBannerSwitcher::Running() const {
    return FTimer->Enabled();
}

void TBannerSwitcher::Start() {
    FTimer->SetEnabled(false);
    if (Banners == nullptr || Banners->Count() == 0) return;
    FBannerIndex = 0;
    ShowCurrent();
}

void TBannerSwitcher::Next() {
    FTimer->SetEnabled(false);
    if (Banners == nullptr || Banners->Count() == 0) return;
    ++FBannerIndex;
    // The index wraps only where it meets the count exactly, as the container may not lose
    // banners while it is shown.
    if (FBannerIndex == Banners->Count()) FBannerIndex = 0;
    ShowCurrent();
}

void TBannerSwitcher::ShowCurrent() {
    int interval = 0;
    if (Banners->Count() != 1) {
        const TBanner* banner = Banners->Items(FBannerIndex);
        interval = banner != nullptr ? banner->Interval : 0;
    }
    FTimer->SetInterval(interval);
    if (OnSwitchBanner) {
        const std::shared_ptr<bool> alive = FAlive;
        const TSwitchBannerEvent handler = OnSwitchBanner;
        handler(*this);
        if (!*alive) return;
    }
    // A timer of interval 0 never ticks: the banner shown stays.
    FTimer->SetEnabled(interval > 0);
}

TBannerSwitcher& TBannerSwitcherManager::Add() {
    FItems.push_back(std::make_unique<TBannerSwitcher>(FTimers));
    return *FItems.back();
}

TBannerSwitcher* TBannerSwitcherManager::Items(int index) const noexcept {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

}  // namespace jigsaw
