// The banners of a project on the main window: set up in the strip and on each of the first
// skins (each container at its place, under the limit on places), and every switcher taken
// through its banners, each decoded and shown in its control as the switcher's tick does.

#include "ShellFuzz.h"
#include "app/ShellBanners.h"

namespace {

constexpr size_t kMostSkinsTried = 4;
// Ticks per switcher: enough to go round a real container's banners.
constexpr int kMostTicks = 16;

void Tick(jigsaw::TShellBanners& banners) {
    jigsaw::TBannerSwitcherManager& switchers = banners.Switchers();
    for (int i = 0; i < switchers.Count(); ++i) {
        jigsaw::TBannerSwitcher* switcher = switchers.Items(i);
        const int count = switcher->Banners != nullptr ? switcher->Banners->Count() : 0;
        for (int tick = 0; tick < std::min(count, kMostTicks); ++tick)
            jigsaw::fuzz::Guarded([&] { switcher->Next(); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    auto project = std::make_unique<TJigsawProject2>();
    if (!fuzz::LoadShellProject(data, size, *project)) return 0;
    fuzz::TShellWindow window;
    {
        TShellBanners banners(window.timers, window.imageBack, window.pnlBanner, kMostSkinControls);
        // The strip: every banner of the project in one container.
        project->WindowStyle = wsOfficeXP;
        fuzz::Guarded([&] { banners.SetUpBanners(*project, 0); });
        Tick(banners);
        // The skins' places.
        project->WindowStyle = wsSkinned;
        for (size_t i = 0; i < std::min(project->Skins.size(), kMostSkinsTried); ++i) {
            fuzz::Guarded([&] { banners.SetUpBanners(*project, project->Skins[i].ID); });
            fuzz::Require(banners.Switchers().Count() <= int(kMostSkinControls));
            Tick(banners);
        }
        banners.Clear();
    }
    return 0;
}
