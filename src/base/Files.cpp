/*
 * Reads and writes whole files in binary mode through C streams, turning failures into exceptions;
 * TFile closes the handle when one is thrown.
 */
#include "base/Files.h"

#include <cstdio>
#include <memory>

namespace jigsaw {
namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
    TFile file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw EFOpenError(fileName);
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        // A short count means the end or an error, which ferror tells apart; a file of exactly
        // 65536 bytes needs a second read, which returns 0.
        if (got < sizeof buffer) break;
    }
    // A directory opens but cannot be read: report it as a file that cannot be opened.
    if (std::ferror(file.get())) {
        if (bytes.empty()) throw EFOpenError(fileName);
        throw EReadError();
    }
    return bytes;
}

void WriteFileBytes(const std::string& fileName, std::span<const uint8_t> bytes) {
    TFile file(std::fopen(fileName.c_str(), "wb"));
    if (!file) throw EFCreateError(fileName);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw EWriteError();
    // Closing flushes buffered bytes, so a write failure may surface only here; release() prevents
    // a second close.
    if (std::fclose(file.release()) != 0) throw EWriteError();
}

}  // namespace jigsaw
