#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Json.h"

namespace jigsaw::tool::test {

struct TToolResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// A path as one shell word, for the arguments of RunTool.
inline std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

// Runs the built jigsaw-project with `args` (already quoted for the shell) and collects its
// exit code, stdout and stderr. `environment` ("NAME=value ...") is set for the tool alone.
inline TToolResult RunTool(const std::string& args, const std::string& environment = {}) {
    const std::filesystem::path err = std::filesystem::temp_directory_path() /
                                      ("jigsaw-tool-stderr-" + std::to_string(::getpid()));
    const std::string command = (environment.empty() ? std::string() : "env " + environment + " ") +
                                "'" + JIGSAW_PROJECT_TOOL + "' " + args + " 2>'" + err.string() +
                                "'";
    TToolResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.Out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(err.c_str(), "r")) {
        while ((n = std::fread(buffer.data(), 1, buffer.size(), e)) > 0)
            result.Err.append(buffer.data(), n);
        std::fclose(e);
    }
    std::filesystem::remove(err);
    return result;
}

// A fresh folder for one test's files, removed with the object.
class TScratchDir {
  public:
    TScratchDir()
        : FPath(std::filesystem::temp_directory_path() /
                ("jigsaw-tool-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(FPath);
    }
    ~TScratchDir() { std::filesystem::remove_all(FPath); }
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return (FPath / name).string();
    }

  private:
    std::filesystem::path FPath;
};

}  // namespace jigsaw::tool::test
