// `jigsaw-project new`: the input's head is the command line (words split at white space), its
// files the pictures and sounds it names, converted, checked and written as a project; then
// that project loaded back as the player loads it, which must work whenever new wrote it.
// Words that would reach outside the folder, and --embed and --player (which read the player
// program), are dropped; the output is always out.prj.

#include <sstream>

#include "ToolFuzz.h"
#include "project/JigsawProject2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::TToolInput input;
    if (!fuzz::SplitToolInput(data, size, input)) return 0;
    std::vector<std::string> args;
    std::istringstream words(input.Head);
    for (std::string word; words >> word;) {
        if (word.find('/') != std::string::npos || word.find("..") != std::string::npos) continue;
        if (word == "--embed" || word == "--player") continue;
        args.push_back(word);
    }
    if (args.size() > 64) return 0;
    args.insert(args.end(), {"-o", "out.prj"});
    fuzz::TToolFolder& folder = fuzz::TToolFolder::Instance();
    folder.Fill(input, "");
    folder.Run("new", args);
    const std::filesystem::path written = folder.Path() / "out.prj";
    if (!std::filesystem::exists(written)) return 0;
    TJigsawProject2 project;
    project.LoadFromFile(written.string());
    fuzz::Require(!project.Pictures.empty());
    return 0;
}
