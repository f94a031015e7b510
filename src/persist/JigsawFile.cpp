#include "persist/JigsawFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/Files.h"
#include "base/MemoryStream.h"
#include "graphics/Bmp.h"

namespace jigsaw {
namespace {

// Copying the bytes keeps the exact bit pattern and avoids reading an integer through a float
// pointer: 0x3F800000 becomes 1.0.
float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t BitsFromFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Reads the file's bytes; any failure is the load's one error.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw EJigsawFileError(std::filesystem::exists(fileName, ec)
                                   ? fileName + " is no file"
                                   : "cannot open " + fileName + ": no such file");
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EJigsawFileError("cannot open " + fileName + ": " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) throw EJigsawFileError("cannot read " + fileName);
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw EJigsawFileError("cannot read " + fileName);
    return bytes;
}

}  // namespace

std::vector<uint8_t> TJigsawFile::SaveToBytes() {
    // Widened before multiplying, since the product of two 32-bit sizes may not fit in 32 bits.
    const int64_t count = static_cast<int64_t>(PiecesX) * PiecesY;
    // A grid without pieces is refused here as LoadFromBytes refuses it: a file that could never
    // be opened again must not be written.
    if (PiecesX <= 0 || PiecesY <= 0 || Pieces == nullptr || Pieces->Cols() != PiecesX ||
        Pieces->Rows() != PiecesY)
        throw EWriteError();
    TJigsawArrayData records(static_cast<size_t>(count));
    // Records lie row by row: with 4 columns, the piece at x 1, y 2 is record 1 + 2 * 4 = 9.
    for (int y = 0; y < PiecesY; ++y)
        for (int x = 0; x < PiecesX; ++x)
            records[static_cast<size_t>(x + y * PiecesX)] = (*Pieces)[y][static_cast<size_t>(x)];

    TMemoryStream out;
    out.WriteU32(kJigsawFileMagic);
    // The current version is written whatever Version holds, because the fields below follow that
    // layout.
    out.WriteI32(kJigsawFileVersion);
    out.WriteI32(PiecesX);
    out.WriteI32(PiecesY);
    out.WriteU32(BitsFromFloat(Difficulty));
    out.WriteI32(Ticks);
    out.WriteString(AppPath);
    out.WriteU32(ImageID);
    for (const TPieceState& s : records) WritePieceState(out, s);
    // ArrayData is replaced only after all records have been written, so an exception before this
    // point leaves it unchanged.
    ArrayData = std::move(records);
    return out.TakeBytes();
}

void TJigsawFile::SaveToFile(const std::string& fileName) {
    const std::vector<uint8_t> bytes = SaveToBytes();
    // Written beside the old file and renamed over it: a save that fails leaves that file.
    try {
        WriteFileBytes(fileName, bytes);
    } catch (const EFCreateError&) {
        throw EInOutError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
    }
}

void TJigsawFile::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    TMemoryStream in(bytes.data(), bytes.size());
    // What is being read, for the error's detail.
    std::string part = "the header";
    auto at = [](size_t offset) { return "at offset " + std::to_string(offset) + " of the file"; };
    try {
        if (in.ReadU32() != kJigsawFileMagic)
            throw EJigsawFileError(at(0) + ": no saved game (the magic number " +
                                   std::to_string(kJigsawFileMagic) + " is missing)");
        const int32_t version = in.ReadI32();
        const int32_t piecesX = in.ReadI32();
        const int32_t piecesY = in.ReadI32();
        const float difficulty = FloatFromBits(in.ReadU32());
        if (version < 1 || version > 4)
            throw EJigsawFileError(at(4) + ": version " + std::to_string(version) +
                                   "; saved games are of versions 1 to 4");
        int32_t ticks = Ticks;
        std::string appPath = AppPath;
        uint32_t imageId = ImageID;
        if (version >= 2) ticks = in.ReadI32();
        if (version >= 3) appPath = in.ReadString();
        if (version >= 4) imageId = in.ReadU32();
        // A grid that is not positive can only come from a damaged file: two negative sizes
        // would even multiply to a plausible count. The records must all be there before any
        // of them is allocated.
        const std::string grid = std::to_string(piecesX) + " x " + std::to_string(piecesY);
        if (piecesX <= 0 || piecesY <= 0)
            throw EJigsawFileError(at(8) + ": a grid of " + grid + " pieces");
        const uint64_t count = static_cast<uint64_t>(piecesX) * static_cast<uint64_t>(piecesY);
        if (count > in.Remaining() / kPieceStateSize)
            throw EJigsawFileError(
                at(in.Position()) + ": the " + grid + " grid's " + std::to_string(count) +
                " piece records take " + std::to_string(count * kPieceStateSize) +
                " bytes, and the file holds " + std::to_string(in.Remaining()) + " more");
        TJigsawArrayData records(static_cast<size_t>(count));
        for (TPieceState& s : records) s = ReadPieceState(in);
        TBitmap32 bitmap;
        part = "the picture after the pieces";
        const size_t tail = in.Position();
        try {
            if (in.Remaining() > 0) bitmap = DecodeBmp(in.Bytes().subspan(tail));
        } catch (const std::exception& e) {
            throw EJigsawFileError("in " + part + " " + at(tail) + ": " + e.what());
        }

        Version = version;
        PiecesX = piecesX;
        PiecesY = piecesY;
        Difficulty = difficulty;
        Ticks = ticks;
        AppPath = std::move(appPath);
        ImageID = imageId;
        ArrayData = std::move(records);
        Bitmap = std::move(bitmap);
    } catch (const EJigsawFileError&) {
        throw;
    } catch (const EReadError&) {
        throw EJigsawFileError("in " + part + " " + at(bytes.size()) + ": the file ends there");
    } catch (const std::exception& e) {
        throw EJigsawFileError("in " + part + " " + at(in.Position()) + ": " + e.what());
    }
}

void TJigsawFile::LoadFromFile(const std::string& fileName) {
    LoadFromBytes(ReadWholeFile(fileName));
}

bool AcceptJigsawFile(const TJigsawFile& file, std::string_view appPath, int32_t piecesX,
                      int32_t piecesY, uint32_t pictureId) {
    // Version 2 files store no path and version 3 files no picture id, so each version is compared
    // only on what it holds. Version 1 loads but is refused here.
    const bool sameGame =
        file.AppPath == appPath && file.PiecesX == piecesX && file.PiecesY == piecesY;
    switch (file.Version) {
        case 2:
            return true;
        case 3:
            return sameGame;
        case 4:
            return sameGame && file.ImageID == pictureId;
        default:
            return false;
    }
}

bool RestorableGrid(const TJigsawFile& file, const TGridMetrics& metrics) {
    TGridMetrics grid = metrics;
    grid.Cols = file.PiecesX;
    grid.Rows = file.PiecesY;
    return PlayableGrid(grid);
}

std::string JigsawFileRefusalMessage(std::string_view fileName) {
    return "Unable to load JSW file. " + std::string(fileName) +
           " was not generated by this application or" +
           " image used for jigsaw pieces and/or total pieces have changed. This may lead to "
           "incorrect result.";
}

}  // namespace jigsaw
