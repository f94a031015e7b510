#include "project/PlayLimits.h"

#include <algorithm>
#include <unordered_map>

#include "base/Exception.h"
#include "graphics/Bmp.h"
#include "graphics/ImageError.h"

namespace jigsaw {
namespace {

std::string At(const char* list, size_t index, const char* key = nullptr) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    return key != nullptr ? path + "." + key : path;
}

std::string Size(int64_t w, int64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

}  // namespace

std::optional<TPlayLimitBreach> SkinButtonsBreach(const TJigsawProject2& project,
                                                  const TSkinRec& skin) {
    std::unordered_map<uint32_t, size_t> named;
    for (uint32_t id : skin.ButtonIDs)
        if (static_cast<int32_t>(id) >= 0) ++named[id];
    size_t total = 0;
    int64_t pixels = 0;
    for (size_t i = 0; i < project.Buttons.size(); ++i) {
        const TSkinButtonRec& record = project.Buttons[i];
        const auto it = named.find(record.ID);
        if (it == named.end()) continue;
        total += it->second;
        // Three pictures a button, each shown as often as the skin names it.
        pixels += 3 * int64_t(std::max(0, record.Width)) * std::max(0, record.Height);
        if (total > kMostSkinControls)
            return TPlayLimitBreach{
                At("Buttons", i),
                "the skin shows more than " + std::to_string(kMostSkinControls) + " buttons"};
        if (pixels > kSkinPixelBudget)
            return TPlayLimitBreach{At("Buttons", i, "Width"),
                                    "a " + Size(record.Width, record.Height) +
                                        " button: the skin's buttons take more than the " +
                                        std::to_string(kSkinPixelBudget) +
                                        " pixels of pictures a skin may have"};
    }
    return std::nullopt;
}

std::optional<TPlayLimitBreach> SkinClocksBreach(const TJigsawProject2& project,
                                                 const TSkinRec& skin) {
    size_t count = 0;
    int64_t pixels = 0;
    for (size_t i = 0; i < project.ClockDisplays.size(); ++i) {
        const TClockDisplayRec& record = project.ClockDisplays[i];
        if (record.SkinID != skin.ID) continue;
        ++count;
        // Nothing backs the size of a display, so more than any window could show is damage.
        pixels += std::max<int64_t>(0, int64_t(record.Width) + kClockDisplayBorder) *
                  std::max<int64_t>(0, int64_t(record.Height) + kClockDisplayBorder);
        if (count > kMostSkinControls)
            return TPlayLimitBreach{At("ClockDisplays", i), "the skin shows more than " +
                                                                std::to_string(kMostSkinControls) +
                                                                " clock displays"};
        if (pixels > kSkinPixelBudget)
            return TPlayLimitBreach{
                At("ClockDisplays", i, "Width"),
                "a " + Size(record.Width, record.Height) +
                    " clock display: the skin's clock displays take more than the " +
                    std::to_string(kSkinPixelBudget) + " pixels a skin may have"};
    }
    return std::nullopt;
}

std::optional<TPlayLimitBreach> SkinFieldBreach(const TSkinRec& skin) {
    if (skin.FieldWidth <= 0 || skin.FieldHeight <= 0) return std::nullopt;  // the whole window
    const int64_t w = skin.FieldWidth, h = skin.FieldHeight;
    const auto far = [](int32_t v) { return v < -MaxBitmapSide || v > MaxBitmapSide; };
    if (w > MaxBitmapSide || h > MaxBitmapSide || w * h > MaxBitmapPixels)
        return TPlayLimitBreach{"FieldWidth", "a play area of " + Size(w, h) +
                                                  " pixels, more than a play field can have (" +
                                                  std::to_string(MaxBitmapSide) + " a side, " +
                                                  std::to_string(MaxBitmapPixels) + " in all)"};
    if (far(skin.FieldLeft) || far(skin.FieldTop))
        return TPlayLimitBreach{
            "FieldLeft", "a play area at (" + std::to_string(skin.FieldLeft) + ", " +
                             std::to_string(skin.FieldTop) + "), further than " +
                             std::to_string(MaxBitmapSide) + " pixels from the window's corner"};
    return std::nullopt;
}

std::optional<TPlayLimitBreach> FirstPlayLimitBreach(const TJigsawProject2& project) {
    // A single picture is played whatever the order says.
    if (project.PictureOrder >= kPictureOrderCount && project.Pictures.size() > 1)
        return TPlayLimitBreach{
            "PictureOrder",
            std::to_string(project.PictureOrder) +
                " is no picture order (0 the player chooses, 1 in sequence, 2 at random), so no "
                "picture is ever played",
            "Project doesn't contain any bitmap."};
    if (project.WindowStyle != wsSkinned) return std::nullopt;
    for (size_t s = 0; s < project.Skins.size(); ++s) {
        const TSkinRec& skin = project.Skins[s];
        if (skin.WindowStyle != wsSkinned) continue;
        if (!skin.Bitmap.empty()) {
            try {
                (void)CheckedBmpSize(skin.Bitmap);
            } catch (const Exception& e) {
                return TPlayLimitBreach{At("Skins", s, "Bitmap"), e.Message()};
            }
        }
        if (auto breach = SkinButtonsBreach(project, skin)) return breach;
        if (auto breach = SkinClocksBreach(project, skin)) return breach;
        if (auto breach = SkinFieldBreach(skin)) {
            breach->Path = At("Skins", s, breach->Path.c_str());
            return breach;
        }
    }
    return std::nullopt;
}

}  // namespace jigsaw
