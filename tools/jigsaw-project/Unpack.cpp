// `jigsaw-project unpack FILE DIR`: the project as DIR/project.json and one file per data block.

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "ProjectJson.h"
#include "base/Files.h"

namespace jigsaw::tool {
namespace {

int Unpack(const std::vector<std::string>& args) {
    if (args.size() != 2) throw EUsage("unpack takes a file and a folder");
    TJigsawProject2 project;
    // Loading comes before the folder is created, so a file that cannot be read leaves no new
    // folder behind.
    LoadProjectFile(args[0], project);
    std::filesystem::create_directories(args[1]);
    TBlobFolder folder(args[1]);
    // Building the JSON also writes the block files through folder, so it must run before
    // Written() is read below.
    std::string manifest = ProjectToJson(project, &folder).Dump() + "\n";
    std::string manifestPath = (std::filesystem::path(args[1]) / "project.json").string();
    // The manifest goes out after the blocks it names; if writing one of them throws, project.json
    // is not touched.
    WriteFileBytes(manifestPath,
                   std::span(reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()));
    TJson out = TJson::Object();
    out.Set("Manifest", manifestPath);
    TJson files = TJson::Array();
    // These names are relative to the folder, whereas Manifest above includes the folder's path.
    for (const auto& name : folder.Written()) files.Push(name);
    out.Set("Files", std::move(files));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kUnpack(
    {"unpack", "unpack FILE DIR", Unpack,
     R"(Writes the project in FILE (a project, or a player with one appended) as the manifest
DIR/project.json and one file per picture, sound and other data block. The manifest holds
every key of docs/manifest.md; `pack` turns it back into the same project.
)"});

}  // namespace
}  // namespace jigsaw::tool
