// `jigsaw-project pack MANIFEST -o OUT`: a project stream built from a manifest such as
// `unpack` writes (or one written by hand), checked the way the player will load it.

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "DocumentNotes.h"
#include "ManifestChecks.h"
#include "ManifestFields.h"
#include "PictureImport.h"
#include "PlayDifficulty.h"
#include "ProjectJson.h"
#include "SoundChecks.h"
#include "ToolFiles.h"
#include "ToolText.h"
#include "base/Files.h"
#include "graphics/Jpeg.h"

namespace jigsaw::tool {
namespace {

TJson ReadManifest(const std::string& fileName) {
    std::vector<uint8_t> text = ReadInput(fileName);
    try {
        return TJson::Parse(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fileName + ": " + e.what());
    }
}

// Pictures given in another format than JPEG are converted as `new` converts them; JPEG files
// are kept as they are once the player's decoder has read them.
std::vector<uint8_t> StoreManifestPicture(std::vector<uint8_t> bytes, const std::string& path,
                                          const std::string& key, std::vector<std::string>& notes) {
    TStoredPicture stored;
    try {
        stored = StorePicture(bytes, path, TKeepJpeg::Always);
    } catch (const std::runtime_error& e) {
        // Ties the failure to the manifest key that named the picture, on top of the file name
        // that StorePicture puts in the message.
        throw EManifestError(key, e.what());
    }
    // With TKeepJpeg::Always a JPEG is either kept or refused, so this note appears for other
    // formats only.
    if (stored.Converted) notes.push_back(key + ": " + path + " " + stored.Account());
    // A plain return does not move a member of a local, so without std::move the whole file would
    // be copied.
    return std::move(stored.Jpeg);
}

// A skin's picture is the window itself: a Windows bitmap the player reads is kept, another
// picture is converted to one.
std::vector<uint8_t> StoreManifestWindowBitmap(std::vector<uint8_t> bytes, const std::string& path,
                                               const std::string& key,
                                               std::vector<std::string>& notes) {
    TStoredWindowBitmap stored;
    try {
        stored = StoreWindowBitmap(bytes, path);
    } catch (const std::runtime_error& e) {
        throw EManifestError(key, e.what());
    }
    if (stored.Converted) notes.push_back(key + ": " + path + " " + stored.Account());
    return std::move(stored.Bmp);
}

// What each puzzle picture plays as, so that nobody has to find out by playing.
TJson PictureSummary(const TJigsawProject2& project, std::vector<std::string>& notes) {
    TJson pictures = TJson::Array();
    for (size_t i = 0; i < project.Pictures.size(); ++i) {
        const TBMPData& picture = project.Pictures[i];
        // Other pictures are left out, except when the project holds a single picture, which is
        // listed whatever its ID. `i` still counts the skipped ones, so Pictures[2] in a note is
        // the third entry of project.Pictures, not the third of the summary.
        if (!IsPuzzlePicture(picture.ID) && project.Pictures.size() > 1) continue;
        const TSize size = ReadJpegSize(picture.Data);
        const TPlayCut cut = PlayCut(project, picture.ID, size.Width, size.Height);
        const int pieces = cut.Grid.Cols * cut.Grid.Rows;
        TJson o = TJson::Object();
        o.Set("Name", TextJson(picture.Name));
        o.Set("ID", picture.ID);
        o.Set("Width", size.Width);
        o.Set("Height", size.Height);
        o.Set("Difficulty", DifficultyName(cut.Level));
        o.Set("Pieces", pieces);
        o.Set("Cols", cut.Grid.Cols);
        o.Set("Rows", cut.Grid.Rows);
        pictures.Push(std::move(o));
        const std::string at = "Pictures[" + std::to_string(i) + "]";
        // StorePicture keeps a JPEG at any size for this command, so a long side over the limit is
        // reported and not reduced; exactly 2560 raises no note.
        if (std::max(size.Width, size.Height) > kMaxStoredPictureSide)
            notes.push_back(at + ": " + std::to_string(size.Width) + " x " +
                            std::to_string(size.Height) +
                            " pixels, more than play needs; `new` stores pictures at most " +
                            std::to_string(kMaxStoredPictureSide) + " pixels on the long side");
        // The player's default: a new project's range 0-0 plays every picture Easy.
        if (project.PieceRanges.empty() && pieces <= 50)
            notes.push_back(at + " plays " + DifficultyName(cut.Level) + ", " +
                            std::to_string(pieces) +
                            " pieces; PieceRanges, or PresetRangeMin and PresetRangeMax, give more "
                            "(docs/manifest.md, \"How the piece count follows\")");
        // This note and the one above exclude each other: PlayCut sets HasRange to true when
        // PieceRanges is empty, so a picture gets here only if ranges exist and none carries its
        // ID.
        if (!cut.HasRange)
            notes.push_back(at +
                            ": PieceRanges holds no range for it, so the player cuts it at size "
                            "factor 1 into " +
                            std::to_string(pieces) +
                            " pieces and keeps the previous game's difficulty");
    }
    return pictures;
}

int Pack(const std::vector<std::string>& args) {
    std::string output = OptionValue(args, "-o");
    if (args.size() != 3 || output.empty() || args[0] == "-o")
        throw EUsage("pack takes a manifest and -o OUT");
    const TJson manifest = ReadManifest(args[0]);
    std::vector<std::string> notes;
    TReadContext ctx;
    ctx.Folder = std::filesystem::path(args[0]).parent_path().string();
    ctx.Notes = &notes;
    ctx.Picture = [&notes](std::vector<uint8_t> bytes, const std::string& path,
                           const std::string& key) {
        return StoreManifestPicture(std::move(bytes), path, key, notes);
    };
    ctx.WindowBitmap = [&notes](std::vector<uint8_t> bytes, const std::string& path,
                                const std::string& key) {
        return StoreManifestWindowBitmap(std::move(bytes), path, key, notes);
    };
    TJigsawProject2 project;
    ProjectFromJson(manifest, ctx, project);
    // The sounds are checked in the formats the player will give them.
    project.DeriveSoundFormats();
    MakeSoundsPlayable(
        project, [](size_t i) { return "Waves[" + std::to_string(i) + "]"; }, notes);
    CheckPlayable(project);
    TMemoryStream stream;
    project.PrepareForSave();
    project.SaveToStream(stream);
    CheckLoadsAsThePlayerWill(stream.Bytes(), project);
    NoteSkinMistakes(project, notes);
    for (std::string& note : RefusedDocumentNotes(project)) notes.push_back(std::move(note));
    WriteOutput(output, stream.Bytes());

    TJson out = TJson::Object();
    out.Set("Output", output);
    out.Set("Size", static_cast<long long>(stream.Size()));
    out.Set("Pictures", PictureSummary(project, notes));
    if (auto note = DefaultCodeNote(project)) notes.push_back(*note);
    out.Set("Notes", NotesJson(notes));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kPack(
    {"pack", "pack DIR/project.json -o OUT.prj", Pack,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Builds a project from a manifest (docs/manifest.md): a JSON object whose keys are the
project's fields, with its files named relative to the manifest. Unknown keys, values that do
not fit, missing files and JSON errors are refused with their key, file, or line and column.
Pictures in other formats than JPEG are converted as `new` converts them; WAV sounds the
player cannot play (24 or 32 bits, floating point) are converted to 16-bit PCM, and every
sound is read with the player's own readers (WAV and MIDI). The result is loaded
back as the player loads it, and a project the player would refuse is not written: the record
that breaks a limit is named. Prints the output, what each puzzle picture plays as, and notes
on what was done.
)")});

}  // namespace
}  // namespace jigsaw::tool
