#include "ToolFiles.h"

#include <sys/stat.h>

#include <algorithm>

#include "Command.h"
#include "base/Files.h"

namespace jigsaw::tool {
namespace {

struct TInput {
    dev_t Device;
    ino_t Inode;
    std::string Path;
};

std::vector<TInput>& Inputs() {
    static std::vector<TInput> inputs;
    return inputs;
}

}  // namespace

void NoteInput(const std::string& path) {
    struct stat st {};
    // A file that is not there is no input anything could be written over; its read fails.
    if (::stat(path.c_str(), &st) == 0) Inputs().push_back({st.st_dev, st.st_ino, path});
}

std::vector<uint8_t> ReadInput(const std::string& path) {
    NoteInput(path);
    return ReadFileBytes(path);
}

void WriteOutput(const std::string& path, std::span<const uint8_t> bytes,
                 std::optional<unsigned> mode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        const auto& inputs = Inputs();
        auto same = std::find_if(inputs.begin(), inputs.end(), [&](const TInput& input) {
            return input.Device == st.st_dev && input.Inode == st.st_ino;
        });
        if (same != inputs.end())
            throw EUsage(path + ": the output is " +
                         (same->Path == path ? std::string("one of the inputs")
                                             : "the input " + same->Path) +
                         "; it is not written over, choose another output");
    }
    WriteFileBytes(path, bytes, mode);
}

}  // namespace jigsaw::tool
