#include "ManifestChecks.h"

#include <algorithm>
#include <optional>

#include "ManifestFields.h"
#include "base/Exception.h"
#include "base/ZLib.h"
#include "engine/PieceRecord.h"
#include "graphics/Bmp.h"
#include "persist/JigsawFile.h"
#include "project/PlayLimits.h"
#include "session/GameSession.h"

namespace jigsaw::tool {
namespace {

// The banners decoded one after another under one budget, as a load decodes them: the first
// one the budget does not cover, or -1.
int FirstBannerOverBudget(TJigsawProject2& project) {
    // Declared outside the loop so that one budget spans all banners; one per banner would miss a
    // total that is too large.
    TBannerDecodeBudget budget(kBannerPixelBudget);
    for (int i = 0; i < project.Banners.Count(); ++i) {
        try {
            project.Banners.Items(i)->UpdateSize();
        } catch (const Exception&) {
            return i;
        }
    }
    return -1;
}

// The compressed body of a project stream: after the preview part when there is one.
std::span<const uint8_t> BodyOf(std::span<const uint8_t> stream) {
    if (stream.size() < 8 || stream[0] != 0xAD || stream[1] != 0xDE) return stream;
    const size_t preview = size_t(stream[4]) | size_t(stream[5]) << 8 | size_t(stream[6]) << 16 |
                           size_t(stream[7]) << 24;
    return preview > stream.size() - 8 ? std::span<const uint8_t>() : stream.subspan(8 + preview);
}

std::string MiB(size_t bytes) {
    const size_t tenths = (bytes * 10 + (size_t{1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

std::string Indexed(const char* list, size_t index, const char* key = nullptr) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    return key != nullptr ? path + "." + key : path;
}

bool HasSkin(const TJigsawProject2& project, uint32_t id) {
    return std::any_of(project.Skins.begin(), project.Skins.end(),
                       [id](const TSkinRec& skin) { return skin.ID == id; });
}

// The size of a skin's picture, when it has one that decodes.
std::optional<TSize> SkinPictureSize(const TSkinRec& skin) {
    if (skin.Bitmap.empty()) return std::nullopt;
    try {
        return ReadBmpSize(skin.Bitmap);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The skin a game starts in: the one at SkinIndex, or the first when the index lies outside.
size_t ShownSkin(const TJigsawProject2& project) {
    return project.SkinIndex >= 0 && size_t(project.SkinIndex) < project.Skins.size()
               ? size_t(project.SkinIndex)
               : 0;
}

void NoteButtonPictures(const TSkinButtonRec& button, size_t index,
                        std::vector<std::string>& notes) {
    const int64_t wanted = 4 * int64_t(std::max(0, button.Width)) * std::max(0, button.Height);
    const std::pair<const char*, const std::vector<uint8_t>*> pictures[] = {
        {"NormalFile", &button.Normal}, {"HoverFile", &button.Hover}, {"PressedFile", &button.Pressed}};
    for (const auto& [key, block] : pictures) {
        if (int64_t(block->size()) == wanted) continue;
        notes.push_back(Indexed("Buttons", index, key) + ": " + std::to_string(block->size()) +
                        " bytes, but a " + std::to_string(button.Width) + " x " +
                        std::to_string(button.Height) + " button's picture takes " +
                        std::to_string(wanted) + " (4 bytes a pixel); " +
                        (int64_t(block->size()) < wanted ? "what is missing shows black"
                                                         : "the rest is not used"));
    }
}

}  // namespace

std::optional<std::string> BodyPastInflateLimit(std::span<const uint8_t> stream) {
    const std::span<const uint8_t> body = BodyOf(stream);
    // Passed over up to the player's limit, never held: a bomb costs no more than a real body.
    TInflater counter(body);
    try {
        counter.Finish();
        return std::nullopt;
    } catch (const Exception&) {
        if (!counter.PassedLimit()) return std::nullopt;
    }
    return "its body of " + MiB(body.size()) + " inflates to more than the player's limit of " +
           MiB(counter.Limit()) + " for a body of that size (any body " + MiB(kFreeInflatedSize) +
           ", a larger one " + std::to_string(kMaxInflateRatio) + " times its compressed size, " +
           MiB(kMaxInflatedSize) + " at most)";
}

namespace {

// A skinned window whose shown skin is missing or not itself skinned.
void NoteShownSkin(const TJigsawProject2& project, std::vector<std::string>& notes) {
    if (project.WindowStyle == wsSkinned) {
        const size_t index = ShownSkin(project);
        if (project.Skins.empty() || project.Skins[index].WindowStyle != wsSkinned)
            notes.push_back(
                "WindowStyle: 19 dresses the window in the skin at SkinIndex, but " +
                (project.Skins.empty() ? std::string("there is no skin")
                                       : Indexed("Skins", index) + " has WindowStyle " +
                                             std::to_string(project.Skins[index].WindowStyle)) +
                "; the window shows without frame, menu bar and status bar, and without a skin");
    }
}

// Each skin's button identifiers and play area; returns which buttons some skin names.
std::vector<bool> NoteSkinLayouts(const TJigsawProject2& project, std::vector<std::string>& notes) {
    std::vector<bool> named(project.Buttons.size(), false);
    for (size_t s = 0; s < project.Skins.size(); ++s) {
        const TSkinRec& skin = project.Skins[s];
        for (size_t b = 0; b < skin.ButtonIDs.size(); ++b) {
            bool found = false;
            for (size_t i = 0; i < project.Buttons.size(); ++i) {
                if (project.Buttons[i].ID != skin.ButtonIDs[b]) continue;
                found = true;
                named[i] = true;
            }
            if (!found)
                notes.push_back(Indexed("Skins", s, "ButtonIDs") + "[" + std::to_string(b) +
                                "]: no button has the ID " + std::to_string(skin.ButtonIDs[b]));
        }
        const std::optional<TSize> size = SkinPictureSize(skin);
        if (size && skin.FieldWidth > 0 && skin.FieldHeight > 0 &&
            (skin.FieldLeft < 0 || skin.FieldTop < 0 ||
             int64_t(skin.FieldLeft) + skin.FieldWidth > size->Width ||
             int64_t(skin.FieldTop) + skin.FieldHeight > size->Height))
            notes.push_back(Indexed("Skins", s, "FieldLeft") + ": the play area (" +
                            std::to_string(skin.FieldLeft) + ", " + std::to_string(skin.FieldTop) +
                            ", " + std::to_string(skin.FieldWidth) + " x " +
                            std::to_string(skin.FieldHeight) + ") reaches beyond the " +
                            std::to_string(size->Width) + " x " + std::to_string(size->Height) +
                            " picture of the skin; what lies beyond is cut off");
    }
    return named;
}

// The buttons some skin shows: their pictures and commands.
void NoteNamedButtons(const TJigsawProject2& project, const std::vector<bool>& named,
                      std::vector<std::string>& notes) {
    for (size_t i = 0; i < project.Buttons.size(); ++i) {
        if (!named[i]) continue;
        const TSkinButtonRec& button = project.Buttons[i];
        NoteButtonPictures(button, i, notes);
        if (!button.SkinCommand())
            notes.push_back(
                Indexed("Buttons", i, "Command") + ": " + std::to_string(button.Command) +
                " is no command a button runs (1 to 10, 12 to 26); the button does nothing");
    }
}

void NoteClockDisplays(const TJigsawProject2& project, std::vector<std::string>& notes) {
    for (size_t i = 0; i < project.ClockDisplays.size(); ++i) {
        const TClockDisplayRec& clock = project.ClockDisplays[i];
        if (!HasSkin(project, clock.SkinID))
            notes.push_back(Indexed("ClockDisplays", i, "SkinID") + ": no skin has the ID " +
                            std::to_string(clock.SkinID) + "; the clock is never shown");
        // The size is applied after the height and decides it; 0 leaves the desktop's size.
        if (clock.Font.Size == 0 && clock.Font.Height != 0)
            notes.push_back(Indexed("ClockDisplays", i, "FontSize") +
                            ": 0, and the size decides the font's height, so FontHeight " +
                            std::to_string(clock.Font.Height) +
                            " is not used and the clock shows in the desktop's own size; give "
                            "FontSize in points instead");
    }
}

// Banners a skinned window would never show, for want of a container on its skin.
void NoteBannerPlaces(const TJigsawProject2& project, std::vector<std::string>& notes) {
    if (project.WindowStyle == wsSkinned && !project.Skins.empty() && project.Banners.Count() > 0) {
        // A skinned window shows the banners of its skin's containers, and no strip.
        const uint32_t shown = project.Skins[ShownSkin(project)].ID;
        bool placed = false;
        for (int i = 0; i < project.BannerContainers.Count(); ++i) {
            const TBannerContainer* container = project.BannerContainers.Items(i);
            placed = placed || (container != nullptr && container->SkinID == shown);
        }
        if (!placed)
            notes.push_back("Banners: a skinned window shows only the banners of its skin's "
                            "BannerContainers, and no container belongs to " +
                            Indexed("Skins", ShownSkin(project)) +
                            " (ID " + std::to_string(shown) + "); the banners are never shown");
    }
    if (project.WindowStyle == wsSkinned) {
        for (int i = 0; i < project.BannerContainers.Count(); ++i) {
            const TBannerContainer* container = project.BannerContainers.Items(i);
            if (container != nullptr && !HasSkin(project, container->SkinID))
                notes.push_back(Indexed("BannerContainers", size_t(i), "SkinID") +
                                ": no skin has the ID " + std::to_string(container->SkinID) +
                                "; its banners are never shown");
        }
    }
}

}  // namespace

void NoteSkinMistakes(const TJigsawProject2& project, std::vector<std::string>& notes) {
    NoteShownSkin(project, notes);
    const std::vector<bool> named = NoteSkinLayouts(project, notes);
    NoteNamedButtons(project, named, notes);
    NoteClockDisplays(project, notes);
    NoteBannerPlaces(project, notes);
}

std::optional<TPlayLimitBreach> PresetGameBreach(const TJigsawProject2& project) {
    TGameSession session;
    session.SetProject(&project);
    if (!session.OffersPresetGame()) return std::nullopt;
    auto breach = [](std::string why) {
        return TPlayLimitBreach{"SavedPiecesX", std::move(why),
                                "Project doesn't contain valid data."};
    };
    const std::string grid = std::to_string(project.SavedPiecesX) + " x " +
                             std::to_string(project.SavedPiecesY) + " grid";
    const int64_t cols = project.SavedPiecesX, rows = project.SavedPiecesY;
    const size_t states = project.SavedPieces.size() / kPieceStateSize;
    if (cols <= 0 || rows <= 0 || cols * rows > int64_t(states))
        return breach("the saved-game slot holds " + std::to_string(states) +
                      " piece states, too few for its " + grid);
    for (const TBMPData& picture : project.Pictures) {
        if (project.Pictures.size() > 1 && !IsPuzzlePicture(picture.ID)) continue;
        try {
            session.LoadPicture(picture);
        } catch (const Exception&) {
            continue;  // a picture that does not decode is refused on its own
        }
        session.ApplyDifficulty();
        try {
            (void)session.PresetGame();
        } catch (const EReadError&) {
            const std::string name =
                picture.Name.empty() ? "picture " + std::to_string(picture.ID) : picture.Name;
            return breach("the saved-game slot's " + grid +
                          " costs more than a game may with the cells of " + name +
                          " (docs/manifest.md, \"What a grid may cost\")");
        }
    }
    return std::nullopt;
}

void CheckPlayable(const TJigsawProject2& project) {
    if (project.Pictures.empty())
        throw EManifestError("Pictures",
                             "no picture is given; the player would say \"Project "
                             "doesn't contain any bitmap.\"");
    // A single picture is played whatever its identifier.
    if (project.Pictures.size() > 1 && project.PuzzlePictureCount() == 0)
        throw EManifestError("Pictures",
                             "none of the pictures is a puzzle picture (an ID from 0 "
                             "to 65535), so the player would offer none");
}

void CheckLoadsAsThePlayerWill(std::span<const uint8_t> stream, TJigsawProject2& built) {
    std::string message;
    try {
        TMemoryStream in(std::vector<uint8_t>(stream.begin(), stream.end()));
        TJigsawProject2 loaded;
        loaded.LoadFromStream(in);
        // Loaded, it must also set a game up within every limit the player applies then.
        std::optional<TPlayLimitBreach> breach = FirstPlayLimitBreach(loaded);
        if (!breach) breach = PresetGameBreach(loaded);
        if (breach)
            throw EManifestError(breach->Path, "the player would refuse the project with \"" +
                                                   breach->Message + "\": " + breach->Why);
        return;
    } catch (const EManifestError&) {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = e.what();
    }
    const std::string refusal = "the player would refuse the project with \"" + message + "\"";
    if (auto past = BodyPastInflateLimit(stream)) throw EManifestError("", refusal + ": " + *past);
    if (int i = FirstBannerOverBudget(built); i >= 0)
        throw EManifestError("Banners[" + std::to_string(i) + "]",
                             refusal +
                                 ": the pictures of the banners up to this one take more "
                                 "than the " +
                                 std::to_string(kBannerPixelBudget) +
                                 " pixels the player decodes for one project");
    throw EManifestError("", refusal);
}

}  // namespace jigsaw::tool
