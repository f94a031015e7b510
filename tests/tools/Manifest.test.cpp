// The manifest tables: one table per record kind serves unpack and pack alike, and the manifest
// page documents every key they hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../project/EveryFieldProject.h"
#include "ManifestFields.h"
#include "ProjectJson.h"
#include "graphics/Bmp.h"
#include "graphics/Jpeg.h"

namespace jigsaw::tool {
namespace {

using test::FillEveryField;

// A temporary folder that lives as long as the object. The process number keeps test programs
// running side by side apart, and the name keeps apart the folders of one process. Anything left
// under the same path is removed first, so a test starts with an empty folder.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name)
        : FPath(std::filesystem::temp_directory_path() /
                ("jigsaw-manifest-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TempFolder() { std::filesystem::remove_all(FPath); }
    [[nodiscard]] std::string Path() const { return FPath.string(); }

  private:
    std::filesystem::path FPath;
};

TEST(ManifestTables, EveryRecordKindReadsBackWhatItWrote) {
    TJigsawProject2 first;
    FillEveryField(first);
    TempFolder one("one");
    TBlobFolder folder(one.Path());
    const TJson written = ProjectToJson(first, &folder);

    TJigsawProject2 second;
    ProjectFromJson(written, one.Path(), second);
    TempFolder two("two");
    TBlobFolder again(two.Path());
    EXPECT_EQ(ProjectToJson(second, &again).Dump(), written.Dump());
    EXPECT_EQ(again.Written(), folder.Written());
}

// Canonical key paths: list positions as [], children of menus as their parents, and the
// parameters of every script as one record kind.
std::string Canonical(std::string path) {
    path = std::regex_replace(path, std::regex(R"(\[\d+\])"), "[]");
    // Each pass removes one level, for any depth: Menus[].Children[].Children[].K becomes
    // Menus[].Children[].K and then Menus[].K. The text gets 11 characters shorter each time, so
    // the loop ends. The 19 is the length of the searched text.
    for (size_t at; (at = path.find("Menus[].Children[].")) != std::string::npos;)
        path.replace(at, 19, "Menus[].");
    // Keeps the part from the last Params[]. onwards, so the same parameter key under a menu and
    // under an action counts once. A path that ends in Params itself has no such part and stays
    // whole.
    if (size_t at = path.rfind("Params[]."); at != std::string::npos) path = path.substr(at);
    return path;
}

// Walks the document and records the path of each object key, for lists and objects as well as
// plain values. List elements add no path of their own, and an empty list adds only its key. The
// recursion passes on the path with its positions; only the recorded copy is made canonical.
void CollectPaths(const TJson& value, const std::string& prefix, std::set<std::string>& paths) {
    if (value.IsObject()) {
        for (const auto& [key, item] : value.AsObject()) {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            paths.insert(Canonical(path));
            CollectPaths(item, path, paths);
        }
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.AsArray().size(); ++i)
            CollectPaths(value.AsArray()[i], prefix + "[" + std::to_string(i) + "]", paths);
    }
}

// The keys the manifest page documents: the first column of its tables, in backticks.
std::set<std::string> DocumentedPaths() {
    std::ifstream in(JIGSAW_SOURCE_DIR "/docs/manifest.md");
    // A page that cannot be opened is reported here, and the empty set returned then fails the
    // comparisons as well.
    EXPECT_TRUE(in) << "docs/manifest.md";
    std::set<std::string> paths;
    // Only a row that starts with a key in backticks matches, so headings, divider lines and
    // running text are passed over. The captured group is the key without its backticks.
    const std::regex row(R"(^\| `([A-Za-z0-9\[\]\.]+)` \|)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) paths.insert(m[1]);
    }
    return paths;
}

TEST(ManifestDocumentation, CoversEveryKeyUnpackWritesAndNoOther) {
    TJigsawProject2 project;
    FillEveryField(project);
    TempFolder folder("doc");
    TBlobFolder blobs(folder.Path());
    std::set<std::string> written;
    CollectPaths(ProjectToJson(project, &blobs), "", written);
    std::set<std::string> known;
    for (const auto& path : ManifestKeyPaths()) known.insert(Canonical(path));
    const std::set<std::string> documented = DocumentedPaths();

    for (const auto& path : written) EXPECT_TRUE(documented.contains(path)) << path;
    for (const auto& path : known) EXPECT_TRUE(documented.contains(path)) << path;
    for (const auto& path : documented) EXPECT_TRUE(known.contains(path)) << path;
}

}  // namespace
}  // namespace jigsaw::tool
