// Runs a fuzz target's code on stored inputs, as a test in every build: the inputs a fuzzer once
// found (tests/fuzz/regressions/TARGET/), each of which must now end within two seconds (or
// JIGSAW_REPLAY_SECONDS) with no crash and no sanitizer report.
//   replay_TARGET FILE|FOLDER...

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* setting = std::getenv("JIGSAW_REPLAY_SECONDS");
    const double limit = setting != nullptr ? std::atof(setting) : 2.0;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::cerr << "no inputs\n";
        return 2;
    }
    int slow = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << file.filename().string() << ": " << seconds << " s\n";
        if (seconds > limit) ++slow;
    }
    return slow == 0 ? 0 : 1;
}
