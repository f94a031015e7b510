/*
 * Finds a project appended to a program file, builds such a file, and picks the project file from
 * the command line. Reading works backwards: the magic in the last four bytes decides whether a
 * project is present, the four before it locate the length, and the bytes follow. EmbedProject
 * writes that same layout forwards.
 */
#include "project/EmbeddedProject.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

#include "base/Files.h"

namespace jigsaw {
namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

uint32_t ReadU32At(std::FILE* file, uint64_t position, uint64_t size) {
    // The sum is 64-bit, so an offset near the 32-bit maximum cannot wrap and pass the size check.
    if (position + 4 > size || std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        throw EReadError();
    uint8_t b[4];
    if (std::fread(b, 1, 4, file) != 4) throw EReadError();
    return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

}  // namespace

bool ReadEmbeddedProject(const std::string& fileName, TMemoryStream& destination) {
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) throw EFOpenError(fileName);
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw EFOpenError(fileName);
    if (std::fseek(file.get(), 0, SEEK_END) != 0) throw EReadError();
    long end = std::ftell(file.get());
    if (end < 0) throw EFOpenError(fileName);  // not a seekable file
    auto size = static_cast<uint64_t>(end);
    // A file without the magic is an ordinary one, so this returns false; from here on,
    // inconsistencies throw.
    if (size < 4 || ReadU32At(file.get(), size - 4, size) != kProjectTrailerMagic) return false;
    if (size < 8) throw EReadError();
    uint64_t offset = ReadU32At(file.get(), size - 8, size);
    // Success proves offset + 4 <= size, so the subtraction below cannot wrap. It also leaves the
    // file at the first project byte, where the next fread starts.
    uint64_t length = ReadU32At(file.get(), offset, size);
    // Checked against the file before anything is allocated.
    if (length > size - offset - 4) throw EReadError();
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (length > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw EReadError();
    destination.WriteBytes(bytes);
    return true;
}

std::vector<uint8_t> EmbedProject(std::span<const uint8_t> program,
                                  std::span<const uint8_t> project) {
    if (program.size() > std::numeric_limits<uint32_t>::max() ||
        project.size() > std::numeric_limits<uint32_t>::max())
        throw EWriteError();
    TMemoryStream out;
    // With a 1000-byte program and a 50-byte project, the length lands at 1000, the bytes at 1004
    // and the trailer at 1054, holding offset 1000.
    out.WriteBytes(program);
    out.WriteBlock(project);
    out.WriteU32(static_cast<uint32_t>(program.size()));
    out.WriteU32(kProjectTrailerMagic);
    return out.TakeBytes();
}

std::optional<TProjectSource> ProjectFromCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    return TProjectSource{arguments[0], arguments.size() == 2 && arguments[1] == "-T"};
}

}  // namespace jigsaw
