#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "engine/JigsawPieceData.h"
#include "engine/PieceGeometry.h"
#include "engine/PieceRecord.h"

namespace jigsaw {

// Every failure to load a saved game, whatever its cause, is this one error.
// The player says no more; Detail() tells a puzzle maker's tool what failed and where.
class EJigsawFileError : public Exception {
  public:
    EJigsawFileError() : Exception("Error") {}
    explicit EJigsawFileError(std::string detail)
        : Exception("Error"), FDetail(std::move(detail)) {}
    [[nodiscard]] const std::string& Detail() const noexcept { return FDetail; }

  private:
    std::string FDetail;
};

// A saved game that cannot be created or written for a reason of the file system (a missing
// folder, no permission, a full disk); the message names the file and the cause.
class EInOutError : public Exception {
  public:
    using Exception::Exception;
};

// The magic number that opens every saved game, and the version this system writes.
inline constexpr uint32_t kJigsawFileMagic = 2041977;
inline constexpr int32_t kJigsawFileVersion = 4;

// A saved game (.jsw): the state of every piece, the grid size, and the identity of the
// application file and picture it belongs to. It never holds the picture the pieces are cut
// from; a loaded file may carry a Windows bitmap after its records, which lands in Bitmap.
//
// Callers read and write the fields directly; Bitmap, PiecesX, PiecesY and ArrayData are those
// of TJigsawPieceData, so a loaded file goes straight to the sprite creator. The same object
// also carries a project's preset game there, filled by hand instead of loaded.
class TJigsawFile : public TJigsawPieceData {
  public:
    // The pieces SaveToFile writes; the caller's array, not a copy.
    const TPieces* Pieces = nullptr;
    float Difficulty = 0.0f;  // the difficulty code as a float: 4 Easy, 3 Normal, 2 Hard
    int32_t Ticks = 0;
    std::string AppPath;  // the application file that wrote the file, as bytes
    int32_t Version = 0;
    uint32_t ImageID = 0;

    void SetPieces(const TPieces& pieces) { Pieces = &pieces; }

    // Writes a version 4 file from the fields and Pieces, replacing any file of that name, and
    // leaves the converted records in ArrayData. Raises EInOutError when the file cannot be
    // created and EWriteError when it cannot be written completely, when the grid has no
    // pieces (LoadFromFile would refuse such a file) or when Pieces does not hold PiecesX x
    // PiecesY pieces; a refused grid writes no file, and a failed write leaves the old file.
    void SaveToFile(const std::string& fileName);

    // Reads a file of any version 1 to 4. Every failure — no such file, a wrong magic or
    // version, a grid that is not positive, data cut short, a tail that is not a valid bitmap —
    // raises EJigsawFileError and leaves the object as it was.
    void LoadFromFile(const std::string& fileName);

    // The file image SaveToFile writes, and the parse LoadFromFile does on a file's bytes.
    [[nodiscard]] std::vector<uint8_t> SaveToBytes();
    void LoadFromBytes(const std::vector<uint8_t>& bytes);
};

// Whether the Open saved game command may restore a loaded file in the running application:
// version 1 never, version 2 always, version 3 when the application path matches exactly and
// the grid equals the current one, version 4 when in addition the picture is the one in play.
[[nodiscard]] bool AcceptJigsawFile(const TJigsawFile& file, std::string_view appPath,
                                    int32_t piecesX, int32_t piecesY, uint32_t pictureId);

// Whether a loaded file's grid can be rebuilt with the cells of `metrics` (the piece size the
// restored game will get): PlayableGrid, a bound on what the grid itself costs, so that a file
// that opens on one screen opens on every screen. What a game of this system saved always
// passes; a grid past it would only take gigabytes and is refused like a file of another game.
[[nodiscard]] bool RestorableGrid(const TJigsawFile& file, const TGridMetrics& metrics);

// The text shown when a loaded file is refused.
[[nodiscard]] std::string JigsawFileRefusalMessage(std::string_view fileName);

}  // namespace jigsaw
