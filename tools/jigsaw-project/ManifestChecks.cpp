/*
 * Checks a project at two levels before it is handed to the player. One check looks at the records
 * alone and asks whether a game could be started; the other loads the finished stream for real and
 * turns a failure into an EManifestError. As a load error carries no manifest path, the banners of
 * the in-memory project are then decoded again to find a record to blame.
 */
#include "ManifestChecks.h"

#include <algorithm>

#include "ManifestFields.h"
#include "base/Exception.h"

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

}  // namespace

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
        return;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = e.what();
    }
    const std::string refusal = "the player would refuse the project with \"" + message + "\"";
    // Reached after a failed load. Index 0 is a valid answer, hence the test against -1's side of
    // zero.
    if (int i = FirstBannerOverBudget(built); i >= 0)
        throw EManifestError("Banners[" + std::to_string(i) + "]",
                             refusal +
                                 ": the pictures of the banners up to this one take more "
                                 "than the " +
                                 std::to_string(kBannerPixelBudget) +
                                 " pixels the player decodes for one project");
    // With an empty path, EManifestError leaves out the "path: " prefix.
    throw EManifestError("", refusal);
}

}  // namespace jigsaw::tool
