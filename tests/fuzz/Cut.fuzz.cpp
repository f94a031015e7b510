// A game's cut at the project's own size factor: an inflated project body (deflated first, as
// for project_body) loaded, its picture chosen and decoded, the difficulty its ranges or its
// default give, and the pieces cut at that factor as a new game and, when the project offers
// one, as its preset game - the player's set-up without the window. The picture is what an
// input controls, so only small ones are cut; the factor, the grid and the preset game are
// the project's own.

#include "FuzzSupport.h"
#include "session/GameSession.h"
#include "base/ZLib.h"
#include "engine/JigsawSpriteCreator.h"
#include "graphics/Jpeg.h"
#include "persist/JigsawFile.h"
#include "project/JigsawProject2.h"

namespace {

// A picture the player decodes in well under a second at any size.
constexpr int64_t kMostPicturePixels = 256 * 256;

void Cut(jigsaw::TJigsawSpriteCreator& creator, float scale) {
    creator.SetScale(scale);
    creator.PlayWidth = 640;
    creator.PlayHeight = 480;
    creator.CreatePieces();
    jigsaw::fuzz::Require(creator.Pieces().Count() == creator.Cols() * creator.Rows());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    if (size > 64 * 1024) return 0;
    TMemoryStream stream(CompressBuf(data, size, TCompressionLevel::clFastest));
    fuzz::Guarded([&] {
        TJigsawProject2 project;
        project.LoadFromStream(stream);
        TGameSession session;
        session.SetProject(&project);
        TPictureChoice choice = session.PictureForNewGame();
        // The player's choice in the chooser: the first picture.
        if (choice.Kind == TPictureChoice::TKind::AskPlayer) choice = session.PictureAtPosition(0);
        if (choice.Kind != TPictureChoice::TKind::Picture) return;
        const TSize size = ReadJpegSize(choice.Picture->Data);
        if (int64_t{size.Width} * size.Height > kMostPicturePixels) return;
        (void)session.LoadPicture(*choice.Picture);
        const TDifficulty difficulty = session.ApplyDifficulty();
        fuzz::Require(difficulty.Scale > 0.0f);
        {
            auto creator = TJigsawSpriteCreator::Create(session.CurrentPicture());
            Cut(*creator, difficulty.Scale);
        }
        if (!session.OffersPresetGame()) return;
        std::unique_ptr<TJigsawFile> preset = session.PresetGame();
        preset->Bitmap = session.CurrentPicture();
        auto creator = TJigsawSpriteCreator::CreateFromFile(*preset);
        Cut(*creator, difficulty.Scale);
    });
    return 0;
}
