// `jigsaw-project pack`: a manifest (the input's head) and the files it names, read, checked
// with the player's own loader and limits, and written as a project. Whatever pack writes, the
// player plays: the project loads, a new game has a picture and its pieces are cut at the
// project's own size factor (for small pictures, to keep each run short), and the window takes
// on each of its first skins (picture, buttons, clock displays, banners) without an error.

#include "ShellFuzz.h"
#include "ToolFuzz.h"
#include "session/GameSession.h"
#include "engine/JigsawSpriteCreator.h"
#include "graphics/Jpeg.h"

namespace {

constexpr size_t kMostSkinsTried = 4;
constexpr int64_t kMostPicturePixels = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::TToolInput input;
    if (!fuzz::SplitToolInput(data, size, input)) return 0;
    // A file name of the manifest reaches outside the folder only this way (and JSON's
    // escapes of '/' and '.').
    for (std::string_view outside : {"\"/", "..", "\\/", "\\u002"})
        if (input.Head.find(outside) != std::string::npos) return 0;
    fuzz::TToolFolder& folder = fuzz::TToolFolder::Instance();
    folder.Fill(input, "project.json");
    folder.Run("pack", {"project.json", "-o", "out.prj"});
    const std::filesystem::path written = folder.Path() / "out.prj";
    if (!std::filesystem::exists(written)) return 0;
    // From here on every error of the player's is a finding.
    auto project = std::make_unique<TJigsawProject2>();
    project->LoadFromFile(written.string());
    TGameSession session;
    session.SetProject(project.get());
    TPictureChoice choice = session.PictureForNewGame();
    if (choice.Kind == TPictureChoice::TKind::AskPlayer) choice = session.PictureAtPosition(0);
    fuzz::Require(choice.Kind == TPictureChoice::TKind::Picture);
    const TSize picture = ReadJpegSize(choice.Picture->Data);
    if (int64_t{picture.Width} * picture.Height <= kMostPicturePixels) {
        (void)session.LoadPicture(*choice.Picture);
        auto creator = TJigsawSpriteCreator::Create(session.CurrentPicture());
        creator->SetScale(session.ApplyDifficulty().Scale);
        creator->PlayWidth = 640;
        creator->PlayHeight = 480;
        creator->CreatePieces();
    }
    fuzz::TShellWindow window;
    TWindowStyle style(window.Parts());
    style.ApplyTheme(*project);
    style.ApplyWindowStyle(*project);
    if (project->WindowStyle == wsSkinned)
        for (size_t i = 0; i < std::min(project->Skins.size(), kMostSkinsTried); ++i)
            style.ApplySkin(*project, static_cast<int32_t>(i));
    style.ForgetProject();
    return 0;
}
