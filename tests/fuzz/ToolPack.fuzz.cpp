// `jigsaw-project pack`: a manifest (the input's head) and the files it names, read, checked
// with the player's own loader and limits, and written as a project; then that project loaded
// back as the player loads it, which must work whenever pack wrote it.

#include "ToolFuzz.h"
#include "project/JigsawProject2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::TToolInput input;
    if (!fuzz::SplitToolInput(data, size, input)) return 0;
    // A file name of the manifest reaches outside the folder only this way (and JSON's
    // escapes of '/' and '.').
    for (std::string_view outside : {"\"/", "..", "\\/", "\\u002"})
        if (input.Head.find(outside) != std::string::npos) return 0;
    fuzz::TToolFolder& folder = fuzz::TToolFolder::Instance();
    folder.Fill(input, "project.json");
    folder.Run("pack", {"project.json", "-o", "out.prj"});
    const std::filesystem::path written = folder.Path() / "out.prj";
    if (!std::filesystem::exists(written)) return 0;
    TJigsawProject2 project;
    project.LoadFromFile(written.string());
    fuzz::Require(!project.Pictures.empty());
    return 0;
}
