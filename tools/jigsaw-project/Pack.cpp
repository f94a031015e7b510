// `jigsaw-project pack MANIFEST -o OUT`: a project stream built from a manifest such as
// `unpack` writes (or one written by hand).

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "ProjectJson.h"
#include "base/Files.h"

namespace jigsaw::tool {
namespace {

int Pack(const std::vector<std::string>& args) {
    std::string output = OptionValue(args, "-o");
    if (args.size() != 3 || output.empty() || args[0] == "-o")
        throw EUsage("pack takes a manifest and -o OUT");
    std::vector<uint8_t> text = ReadFileBytes(args[0]);
    TJson manifest =
        TJson::Parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    TJigsawProject2 project;
    ProjectFromJson(manifest, std::filesystem::path(args[0]).parent_path().string(), project);
    TMemoryStream stream;
    project.SaveToStream(stream);
    WriteFileBytes(output, stream.Bytes());
    TJson out = TJson::Object();
    out.Set("Output", output);
    out.Set("Size", static_cast<long long>(stream.Size()));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kPack({"pack", "pack DIR/project.json -o OUT.prj", Pack});

}  // namespace
}  // namespace jigsaw::tool
