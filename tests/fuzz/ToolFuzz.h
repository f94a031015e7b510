#pragma once

// What the fuzz targets of jigsaw-project's commands share. A command runs in this process, on
// files in a folder of the process's own: the input is the command's first file (a manifest, or
// the words of the command line), then files of its own, each after a line "#file NAME":
//   {"Title": "x", ...}
//   #file picture.jpg
//   <bytes>
// A name holds letters, digits, '.', '-' and '_' only and stays in the folder. The folder is
// emptied before every input, and the command runs in it, so that every name it reads or writes
// is one of the folder's; what reaches outside (a '/' or '..') is dropped by the targets.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Command.h"
#include "FuzzSupport.h"

namespace jigsaw::fuzz {

inline constexpr std::string_view kFileMark = "\n#file ";
// The most files and bytes one input may give: a command's work grows with both.
inline constexpr size_t kMostToolFiles = 64;
inline constexpr size_t kMostToolInput = 256 * 1024;

struct TToolInput {
    std::string Head;
    std::vector<std::pair<std::string, std::string>> Files;
};

inline bool FileNameFits(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

// The head and the files, or false when the input holds more than a run may take.
inline bool SplitToolInput(const uint8_t* data, size_t size, TToolInput& input) {
    if (size > kMostToolInput) return false;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t at = all.find(kFileMark);
    input.Head = std::string(all.substr(0, at));
    while (at != std::string_view::npos) {
        const size_t nameStart = at + kFileMark.size();
        const size_t lineEnd = all.find('\n', nameStart);
        if (lineEnd == std::string_view::npos) break;
        const std::string_view name = all.substr(nameStart, lineEnd - nameStart);
        at = all.find(kFileMark, lineEnd);
        const size_t end = at == std::string_view::npos ? all.size() : at;
        if (!FileNameFits(name)) continue;
        if (input.Files.size() == kMostToolFiles) return false;
        input.Files.emplace_back(std::string(name),
                                 std::string(all.substr(lineEnd + 1, end - lineEnd - 1)));
    }
    return true;
}

// The process's folder for the commands, made once and emptied before every input; the
// command's output goes to /dev/null.
class TToolFolder {
  public:
    static TToolFolder& Instance() {
        static TToolFolder folder;
        return folder;
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return FPath; }

    void Fill(const TToolInput& input, const std::string& headName) {
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            std::filesystem::remove_all(entry.path());
        if (!headName.empty()) Write(headName, input.Head);
        for (const auto& [name, bytes] : input.Files) Write(name, bytes);
    }

    // Runs the command in the folder, taking its errors (of the command line too) as answers.
    void Run(const std::string& command, const std::vector<std::string>& args) {
        const tool::TCommand* found = tool::FindCommand(command);
        Require(found != nullptr);
        const int back = open(".", O_RDONLY | O_DIRECTORY);
        Require(back >= 0 && chdir(FPath.c_str()) == 0);
        try {
            (void)found->Run(args);
        } catch (const tool::EUsage&) {
        } catch (const jigsaw::Exception&) {
        } catch (const std::runtime_error&) {
            // The tool's own refusals (a manifest's key, a picture Qt cannot read) are of this
            // kind; std::logic_error and the rest stay findings.
        }
        std::fflush(stdout);
        Require(fchdir(back) == 0);
        close(back);
    }

  private:
    TToolFolder() {
        char name[] = "/tmp/jigsaw-fuzz-tool-XXXXXX";
        Require(mkdtemp(name) != nullptr);
        FPath = name;
        const int null = open("/dev/null", O_WRONLY);
        Require(null >= 0 && dup2(null, STDOUT_FILENO) >= 0);
        close(null);
    }
    ~TToolFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(FPath / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path FPath;
};

}  // namespace jigsaw::fuzz
