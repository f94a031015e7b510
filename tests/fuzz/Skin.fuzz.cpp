// A project's skins on the main window: the window dressed in the project's style, then in
// each of its first skins (as the skin chooser does), with the skin's picture and shape, play
// area, buttons and their pictures, clock displays and banners, under the limits on controls
// and pixels; and the clock drawn on it.

#include "ShellFuzz.h"

namespace {

constexpr size_t kMostSkinsTried = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    auto project = std::make_unique<TJigsawProject2>();
    if (!fuzz::LoadShellProject(data, size, *project)) return 0;
    fuzz::TShellWindow window;
    TWindowStyle style(window.Parts());
    fuzz::Guarded([&] {
        style.ApplyTheme(*project);
        style.ApplyWindowStyle(*project);
        style.ShowClockAtStart();
    });
    // Every skin as the chooser dresses the window in it, whatever style the project names.
    project->WindowStyle = wsSkinned;
    for (size_t i = 0; i < std::min(project->Skins.size(), kMostSkinsTried); ++i) {
        fuzz::Guarded([&] {
            style.ApplySkin(*project, static_cast<int32_t>(i));
            style.ShowClockAtStart();
            style.ShowClock("12:34:56");
            fuzz::Require(style.ImageButtons().size() <= kMostSkinControls);
            fuzz::Require(style.ClockDisplays().Items().size() <= kMostSkinControls);
        });
    }
    style.ForgetProject();
    return 0;
}
