#include "PlayerProgram.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "StripProgram.h"
#include "ToolFiles.h"
#include "base/Files.h"
#include "project/EmbeddedProject.h"

namespace jigsaw::tool {
namespace {

constexpr uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr size_t kTrailerSize = 8;

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

TPlayerProgram ReadPlayerProgram(const std::string& path) {
    TPlayerProgram program;
    program.Bytes = ReadInput(path);
    const std::vector<uint8_t>& bytes = program.Bytes;
    if (bytes.size() < sizeof kElfMagic || !std::equal(std::begin(kElfMagic), std::end(kElfMagic),
                                                       bytes.begin()))
        throw std::runtime_error(path + ": not a program; the player (jigsaw) is an ELF executable");
    if (bytes.size() >= sizeof kElfMagic + kTrailerSize &&
        U32At(bytes, bytes.size() - 4) == kProjectTrailerMagic) {
        const uint32_t offset = U32At(bytes, bytes.size() - kTrailerSize);
        // An offset inside the program's own header or beyond the trailer is no project of ours.
        if (offset >= sizeof kElfMagic && offset <= bytes.size() - kTrailerSize) {
            program.Bytes.resize(offset);
            program.HadProject = true;
        }
    }
    program.Bytes = StrippedProgram(std::move(program.Bytes));
    return program;
}

}  // namespace jigsaw::tool
