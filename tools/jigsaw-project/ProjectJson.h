#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Json.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool {

// Reads a project as the player finds it: the project embedded in a player's file, or else the
// file itself as a project stream; then loads it (normalisation included). A load that fails
// at a known record names it on a line of its own below the player's message.
void LoadProjectFile(const std::string& fileName, TJigsawProject2& project);

// Where `unpack` puts the data blocks of a project: one file each, in one folder.
class TBlobFolder {
  public:
    explicit TBlobFolder(std::string folder) : FFolder(std::move(folder)) {}
    // Writes the bytes under `name` and answers the name to record in the manifest.
    std::string Write(const std::string& name, std::span<const uint8_t> bytes);
    [[nodiscard]] const std::vector<std::string>& Written() const noexcept { return FWritten; }

  private:
    std::string FFolder;
    std::vector<std::string> FWritten;
};

// The project as one JSON object whose keys are the project's field names. Byte streams and
// pictures appear by their size (keys ending in Size, or PreviewWidth and PreviewHeight); with
// a folder each non-empty block is also written there and named in a key ending in File. Text
// is shown as UTF-8.
[[nodiscard]] TJson ProjectToJson(const TJigsawProject2& project, TBlobFolder* folder = nullptr);

// The inverse: fills a new project from such an object. Keys left out keep the values a new
// project has, except that a manifest without Menus gets the standard menus (and a note says
// so); blocks are read from the files their File keys name, relative to `folder`. Sizes and
// other derived values in the manifest are accepted and not used; any other key is refused
// with its path (EManifestError), and so is a value that does not fit its field. Notes on what
// was done on the maker's behalf are appended to `notes` when it is given; pictures go through
// `picture` (see TReadContext) when it is given.
struct TReadContext;
void ProjectFromJson(const TJson& manifest, const std::string& folder, TJigsawProject2& project);
void ProjectFromJson(const TJson& manifest, TReadContext& context, TJigsawProject2& project);

}  // namespace jigsaw::tool
