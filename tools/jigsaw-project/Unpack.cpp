// `jigsaw-project unpack FILE DIR`: the project as DIR/project.json and one file per data block.

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "ProjectJson.h"
#include "ToolFiles.h"
#include "ToolText.h"
#include "base/Files.h"

namespace jigsaw::tool {
namespace {

int Unpack(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    bool force = false;
    for (const std::string& arg : args) {
        if (arg == "--force")
            force = true;
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2) throw EUsage("unpack takes a file and a folder");
    const std::string& dir = paths[1];
    TJigsawProject2 project;
    LoadProjectFile(paths[0], project);
    // Files of an earlier unpack, or of anything else, are only written over when asked.
    std::error_code error;
    if (!force && std::filesystem::is_directory(dir, error) &&
        !std::filesystem::is_empty(dir, error))
        throw EUsage(dir +
                     " holds files already; give --force to write over the ones unpack "
                     "writes, or choose an empty or new folder");
    std::filesystem::create_directories(dir);
    TBlobFolder folder(dir);
    std::string manifest = ProjectToJson(project, &folder).Dump() + "\n";
    std::string manifestPath = (std::filesystem::path(dir) / "project.json").string();
    WriteOutput(manifestPath,
                std::span(reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()));
    TJson out = TJson::Object();
    out.Set("Manifest", manifestPath);
    TJson files = TJson::Array();
    for (const auto& name : folder.Written()) files.Push(name);
    out.Set("Files", std::move(files));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kUnpack(
    {"unpack", "unpack FILE DIR [--force]", Unpack,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Writes the project in FILE (a project, or a player with one appended) as the manifest
DIR/project.json and one file per picture, sound and other data block. The manifest holds
every key of docs/manifest.md; `pack` turns it back into the same project. DIR is made when
it does not exist; a DIR that holds files already is refused unless --force is given, and
then only the files unpack writes are replaced (never FILE itself).
)")});

}  // namespace
}  // namespace jigsaw::tool
