// A saved game (.jsw): the load, the acceptance rule and the grid bound, and for grids that
// pass them the rebuild of the pieces from the file's states, as the Open saved game command
// does (on a tiny picture, and only for small grids, to keep each run short).

#include "FuzzSupport.h"
#include "engine/JigsawSpriteCreator.h"
#include "persist/JigsawFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        TJigsawFile file;
        file.LoadFromBytes(std::vector<uint8_t>(data, data + size));
        fuzz::Require(file.ArrayData.size() ==
                      static_cast<size_t>(file.PiecesX) * static_cast<size_t>(file.PiecesY));
        const TGridMetrics metrics = MetricsForScale(1.0f);
        if (!AcceptJigsawFile(file, "app", file.PiecesX, file.PiecesY, file.ImageID)) return;
        if (!RestorableGrid(file, metrics)) return;
        if (int64_t{file.PiecesX} * file.PiecesY > 400) return;
        TBitmap32 picture(24, 18);
        picture.Clear(0xFF406080);
        file.Bitmap = picture;
        auto creator = TJigsawSpriteCreator::CreateFromFile(file);
        creator->PlayWidth = 640;
        creator->PlayHeight = 480;
        creator->CreatePieces();
        fuzz::Require(creator->Pieces().Count() == file.PiecesX * file.PiecesY);
    });
    return 0;
}
