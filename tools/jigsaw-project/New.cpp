// `jigsaw-project new PICTURE... -o GAME.prj`: a complete, playable project from pictures of
// any common format, without a manifest.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <tuple>

#include "Command.h"
#include "DecoderModuleNote.h"
#include "DocumentNotes.h"
#include "ManifestChecks.h"
#include "ManifestFields.h"
#include "PictureImport.h"
#include "PlayDifficulty.h"
#include "PlayerProgram.h"
#include "SoundChecks.h"
#include "StandardMenus.h"
#include "ToolFiles.h"
#include "ToolText.h"
#include "base/Files.h"
#include "base/Windows1252.h"
#include "project/EmbeddedProject.h"
#include "project/SoundEvents.h"
#include "session/GameSession.h"

namespace jigsaw::tool {
namespace {

// The most pieces --pieces may ask for.
constexpr int32_t kMostPieces = 100000;

// What the maker asked of one picture, or of all of them.
struct TPieceChoice {
    // At most one of the two is set after parsing: each option resets the other, so the last one
    // given wins. If neither is set, the choice falls back to that for all pictures and then to
    // Easy.
    std::optional<uint8_t> Difficulty;
    std::optional<std::pair<int32_t, int32_t>> Range;  // as the maker typed it
    [[nodiscard]] bool Given() const { return Difficulty || Range; }
};

// Name starts as the file name without folder and extension, and --name replaces it.
struct TPictureArg {
    std::string File;
    std::string Name;
    TPieceChoice Choice;
};

// Event is used directly as an index into the project's SoundEvents; 0 is the background music.
struct TSoundArg {
    int Event;
    std::string File;
};

struct TNewArgs {
    std::vector<TPictureArg> Pictures;
    TPieceChoice All;
    std::string Output;
    std::optional<std::string> Title;
    std::optional<std::string> Background;
    int32_t BackgroundStyle = bsTiled;  // a board picture of any size covers the board
    std::vector<TSoundArg> Sounds;
    std::optional<int32_t> TimeTrial;
    bool NoRotation = false;
    uint8_t Order = poPlayerChooses;
    bool Embed = false;
    // Empty means that the player is looked for beside this tool, and it matters only with
    // --embed.
    std::string Player;
};

uint8_t ParseDifficulty(const std::string& text) {
    if (text == "easy") return dcEasy;
    if (text == "normal") return dcNormal;
    if (text == "hard") return dcHard;
    throw EUsage("--difficulty must be easy, normal or hard");
}

// The player fits the pieces to the maximum alone; the minimum only tells which hall-of-fame
// table a game counts in (above 100: Hard). A range reaching beyond 100 pieces is stored from
// 101, so that such a game counts as Hard instead of at the default difficulty.
std::pair<int32_t, int32_t> HardFrom101(std::pair<int32_t, int32_t> range) {
    // For example, 50-200 becomes 101-200, while 20-100 and 150-300 stay as they are. The maximum
    // is never changed, so the number of pieces cut is not affected.
    if (range.second > 100 && range.first <= 100) range.first = 101;
    return range;
}

std::pair<int32_t, int32_t> ParseRange(const std::string& text) {
    // The first dash separates the bounds: "100-200" gives 100 and 200. A dash at the start is
    // refused, so an empty or negative minimum does not get through.
    const size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0)
        throw EUsage("--pieces must be MIN-MAX, e.g. 100-200");
    const long long min = ParseInteger(text.substr(0, dash), "--pieces MIN");
    const long long max = ParseInteger(text.substr(dash + 1), "--pieces MAX");
    // The limits are checked in long long before the casts, so a huge number is refused instead of
    // wrapping into a valid one.
    if (min < 2 || max < min || max > kMostPieces)
        throw EUsage("--pieces needs 2 <= MIN <= MAX <= " + std::to_string(kMostPieces));
    return {static_cast<int32_t>(min), static_cast<int32_t>(max)};
}

// Event names for --sound, as a puzzle maker thinks of them, with the game's event numbers.
int ParseEvent(const std::string& name) {
    // Event 0 has no name here because --music sets it directly. The names in the error message
    // below have to be kept in step with this table.
    static const std::pair<const char*, int> kEvents[] = {{"quit", 4}, {"lose", 5}, {"win", 6},
                                                          {"snap", 7}, {"turn", 8}, {"click", 9}};
    for (const auto& [known, event] : kEvents)
        if (name == known) return event;
    throw EUsage("--sound EVENT must be click, turn, snap, win, lose or quit");
}

TNewArgs ParseNewArgs(const std::vector<std::string>& args) {
    TNewArgs a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw EUsage(arg + " needs a value");
            return args[++i];
        };
        // Options for a picture follow it; before the first picture they are for all.
        TPieceChoice& choice = a.Pictures.empty() ? a.All : a.Pictures.back().Choice;
        if (arg == "-o") {
            a.Output = value();
        } else if (arg == "--title") {
            a.Title = value();
        } else if (arg == "--name") {
            if (a.Pictures.empty()) throw EUsage("--name follows the picture it names");
            a.Pictures.back().Name = value();
        } else if (arg == "--difficulty") {
            choice.Difficulty = ParseDifficulty(value());
            choice.Range.reset();
        } else if (arg == "--pieces") {
            choice.Range = ParseRange(value());
            choice.Difficulty.reset();
        } else if (arg == "--background") {
            a.Background = value();
        } else if (arg == "--background-style") {
            const std::string& style = value();
            // By style code.
            const char* const kStyles[] = {"top-left", "centred", "tiled", "stretched"};
            auto it = std::find(std::begin(kStyles), std::end(kStyles), style);
            if (it == std::end(kStyles))
                throw EUsage("--background-style must be top-left, centred, tiled or stretched");
            a.BackgroundStyle = static_cast<int32_t>(it - std::begin(kStyles));
        } else if (arg == "--music") {
            a.Sounds.push_back({0, value()});
        } else if (arg == "--sound") {
            const std::string& binding = value();
            const size_t eq = binding.find('=');
            if (eq == std::string::npos) throw EUsage("--sound takes EVENT=FILE");
            a.Sounds.push_back({ParseEvent(binding.substr(0, eq)), binding.substr(eq + 1)});
        } else if (arg == "--time-trial") {
            const long long seconds = ParseInteger(value(), "--time-trial");
            if (seconds < 1 || seconds > 359999)
                throw EUsage("--time-trial takes 1 to 359999 seconds");
            a.TimeTrial = static_cast<int32_t>(seconds);
        } else if (arg == "--no-rotation") {
            a.NoRotation = true;
        } else if (arg == "--order") {
            const std::string& order = value();
            if (order == "choose")
                a.Order = poPlayerChooses;
            else if (order == "sequence")
                a.Order = poInSequence;
            else if (order == "random")
                a.Order = poRandom;
            else
                throw EUsage("--order must be choose, sequence or random");
        } else if (arg == "--embed") {
            a.Embed = true;
        } else if (arg == "--player") {
            a.Player = value();
        } else if (arg.starts_with("-") && arg.size() > 1) {
            throw EUsage("unknown option " + arg);
        } else {
            a.Pictures.push_back({arg, std::filesystem::path(arg).stem().string(), {}});
        }
    }
    if (a.Pictures.empty()) throw EUsage("give at least one PICTURE");
    if (a.Output.empty()) throw EUsage("-o GAME.prj is required");
    if (a.Pictures.size() > 0xFFFF) throw EUsage("at most 65535 pictures");
    return a;
}

// The project's format code of a sound file, told by its first bytes.
uint8_t SniffSound(const std::vector<uint8_t>& b, const std::string& file) {
    // The length test comes first so that a short or empty file simply fails to match and is not
    // read past its end.
    auto starts = [&](std::initializer_list<uint8_t> magic, size_t at = 0) {
        if (b.size() < at + magic.size()) return false;
        return std::equal(magic.begin(), magic.end(), b.begin() + static_cast<long>(at));
    };
    // RIFF is a container for several formats, so the form type at offset 8 has to say WAVE as
    // well.
    if (starts({'R', 'I', 'F', 'F'}) && starts({'W', 'A', 'V', 'E'}, 8)) return kSoundCodeWAV;
    if (starts({'M', 'T', 'h', 'd'})) return kSoundCodeMIDI;
    // The ASF header object's identifier.
    if (starts({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11})) return kSoundCodeWMA;
    // An MP3 starts with an ID3 tag or directly with a frame, whose sync is eleven set bits: 0xFF
    // and the top three bits of the next byte. With 0xFB, for example, 0xFB & 0xE0 is 0xE0 and
    // matches.
    if (starts({'I', 'D', '3'}) || (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0))
        return kSoundCodeMP3;
    throw std::runtime_error(file + ": not a WAV, MIDI, MP3 or WMA file");
}

// Project texts are stored in Windows-1252, so a character outside it cannot be kept. The error is
// given the option or file it concerns, which the conversion does not know.
std::string ProjectText(const std::string& utf8, const std::string& what) {
    try {
        return Utf8ToWindows1252(utf8);
    } catch (const Exception& e) {
        throw std::runtime_error(what + ": " + e.Message());
    }
}

// The player beside this tool, as a build or an install puts them.
std::string PlayerBesideTool() {
    // The error code form keeps a failed lookup from throwing. Both that and a missing player give
    // an empty string, which RunNew turns into its own message about --player.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto player = self.parent_path() / "jigsaw";
    return std::filesystem::exists(player) ? player.string() : std::string();
}

// The piece range that stands for a difficulty when every picture needs a range of its own: the
// classic ranges for Easy and Normal, and for Hard the count of the classic Hard grid of this
// picture, which the player's fit gives back.
std::pair<int32_t, int32_t> RangeFor(const TPieceChoice& choice, int w, int h) {
    if (choice.Range) return HardFrom101(*choice.Range);
    switch (choice.Difficulty.value_or(dcEasy)) {
        case dcNormal:
            return {51, 100};
        case dcHard: {
            const TGridMetrics hard = ComputeGrid(w, h, float(dcHard));
            return {101, std::max(101, hard.Cols * hard.Rows)};
        }
        default:
            return {0, 50};
    }
}

// For a picture that plays Easy only because nothing was chosen: the choices that would give it
// more pieces, or none when the picture is too small for any to give more.
std::optional<std::string> MorePiecesNote(const std::string& file, int pieces, TSize size) {
    auto count = [&](const TGridMetrics& g) { return g.Cols * g.Rows; };
    const int normal = count(ComputeGrid(size.Width, size.Height, float(dcNormal)));
    const int hard = count(ComputeGrid(size.Width, size.Height, float(dcHard)));
    const int finest = count(FindScaleForPieceCount(2, kMostPieces, size.Width, size.Height));
    std::string difficulties;
    if (normal > pieces) difficulties = "normal (" + std::to_string(normal) + ")";
    if (hard > pieces)
        difficulties += (difficulties.empty() ? "" : " or ") + ("hard (" + std::to_string(hard) + ")");
    std::string choices = difficulties.empty() ? "" : "--difficulty " + difficulties;
    if (finest > std::max({pieces, normal, hard}))
        choices += (choices.empty() ? "--pieces MIN-MAX (up to " + std::to_string(finest) + ")"
                                    : ", or --pieces MIN-MAX");
    if (choices.empty()) return std::nullopt;
    return file + " plays Easy, " + std::to_string(pieces) + " pieces; " + choices +
           ", after it gives more";
}

// The puzzle pictures, stored with identifiers from 1 in the order given; what each became goes
// into the report, and its stored size into `sizes`.
TJson::TArray AddPictures(TJigsawProject2& p, const TNewArgs& a, std::vector<TSize>& sizes) {
    TJson::TArray pictures;
    for (size_t i = 0; i < a.Pictures.size(); ++i) {
        const TPictureArg& arg = a.Pictures[i];
        TStoredPicture stored = StorePicture(ReadInput(arg.File), arg.File, TKeepJpeg::WhenItFits);
        TBMPData& picture = p.Pictures.emplace_back();
        picture.ID = static_cast<uint32_t>(i + 1);
        picture.Name = ProjectText(arg.Name, arg.File);
        picture.Data = std::move(stored.Jpeg);
        sizes.push_back({stored.Width, stored.Height});
        TJson o = TJson::Object();
        o.Set("Name", arg.Name);
        o.Set("File", arg.File);
        o.Set("ID", picture.ID);
        o.Set("Width", stored.Width);
        o.Set("Height", stored.Height);
        o.Set("Stored", stored.Account());
        pictures.push_back(std::move(o));
    }
    return pictures;
}

void SetPieceChoices(TJigsawProject2& p, const TNewArgs& a, const std::vector<TSize>& sizes) {
    // Without a choice per picture the project-wide settings do; otherwise every puzzle
    // picture needs a range of its own, since the player cuts a picture without one at factor 1.
    const bool perPicture = std::any_of(a.Pictures.begin(), a.Pictures.end(),
                                        [](const TPictureArg& pa) { return pa.Choice.Given(); });
    if (!perPicture) {
        if (a.All.Range) {
            std::tie(p.PresetRangeMin, p.PresetRangeMax) = HardFrom101(*a.All.Range);
        } else {
            // A range in no class lets DefaultDifficulty decide.
            p.DefaultDifficulty = a.All.Difficulty.value_or(dcEasy);
            p.PresetRangeMin = p.PresetRangeMax = -1;
        }
    } else {
        p.DefaultDifficulty = a.All.Difficulty.value_or(dcEasy);
        for (size_t i = 0; i < a.Pictures.size(); ++i) {
            const TPieceChoice& choice =
                a.Pictures[i].Choice.Given() ? a.Pictures[i].Choice : a.All;
            const auto [min, max] = RangeFor(choice, sizes[i].Width, sizes[i].Height);
            p.PieceRanges.push_back({p.Pictures[i].ID, min, max, false, 0});
        }
    }
}

void AddBackground(TJigsawProject2& p, const TNewArgs& a, std::vector<std::string>& notes) {
    if (!a.Background) return;
    TStoredPicture stored =
        StorePicture(ReadInput(*a.Background), *a.Background, TKeepJpeg::WhenItFits);
    TBMPData& board = p.Pictures.emplace_back();
    board.ID = 0x00010000;
    board.Name = ProjectText(std::filesystem::path(*a.Background).stem().string(), *a.Background);
    board.Data = std::move(stored.Jpeg);
    p.BackgroundIndex = static_cast<int32_t>(p.Pictures.size() - 1);
    p.BackgroundStyles.push_back({board.ID, a.BackgroundStyle, 0, 0});
    p.DefaultBackgroundStyle = a.BackgroundStyle;
    notes.push_back("--background: " + *a.Background + " " + stored.Account());
}

// The sounds, each file stored once however many events it is given for, made playable; the
// report's list of them.
TJson AddSounds(TJigsawProject2& p, const TNewArgs& a, std::vector<std::string>& notes) {
    TJson sounds = TJson::Array();
    std::map<std::string, uint32_t> soundIDs;
    std::vector<std::string> waveFiles;
    for (const TSoundArg& s : a.Sounds) {
        uint32_t& id = soundIDs[s.File];
        if (id == 0) {
            std::vector<uint8_t> bytes = ReadInput(s.File);
            const uint8_t code = SniffSound(bytes, s.File);
            TWaveData& wave = p.Waves.emplace_back();
            wave.ID = static_cast<uint32_t>(p.Waves.size());
            wave.Name = ProjectText(std::filesystem::path(s.File).stem().string(), s.File);
            wave.Data = std::move(bytes);
            p.SoundFormats.Add(wave.ID, code);
            id = wave.ID;
            waveFiles.push_back(s.File);
        }
        p.SoundEvents[static_cast<size_t>(s.Event)].Sounds = {id};
        TJson o = TJson::Object();
        o.Set("Event", std::string(kSoundEventNames[static_cast<size_t>(s.Event)]));
        o.Set("File", s.File);
        sounds.Push(std::move(o));
    }

    MakeSoundsPlayable(
        p, [&waveFiles](size_t i) { return waveFiles[i]; }, notes);
    return sounds;
}

// What every picture plays as, and how to get more pieces where the maker left the default.
void NotePlayCuts(const TJigsawProject2& p, const TNewArgs& a, const std::vector<TSize>& sizes,
                  TJson::TArray& pictures, std::vector<std::string>& notes) {
    for (size_t i = 0; i < a.Pictures.size(); ++i) {
        const TPlayCut cut = PlayCut(p, p.Pictures[i].ID, sizes[i].Width, sizes[i].Height);
        const int pieces = cut.Grid.Cols * cut.Grid.Rows;
        pictures[i].Set("Difficulty", DifficultyName(cut.Level));
        pictures[i].Set("Pieces", pieces);
        pictures[i].Set("Cols", cut.Grid.Cols);
        pictures[i].Set("Rows", cut.Grid.Rows);
        const TZoomHint zoom = ZoomHint(cut.Grid);
        pictures[i].Set("PieceSize", zoom.PieceSize);
        pictures[i].Set("Zoom", zoom.ZoomPercent);
        if (zoom.TooSmall)
            notes.push_back(a.Pictures[i].File + " plays with pieces of " +
                            std::to_string(zoom.PieceSize) + " pixels at 100 %, under " +
                            std::to_string(kSmallestPlayablePieceSize) + " even at " +
                            std::to_string(zoom.ZoomPercent) +
                            " %; fewer pieces (a smaller --pieces MAX) give larger ones");
        const TPieceChoice& choice = a.Pictures[i].Choice.Given() ? a.Pictures[i].Choice : a.All;
        if (!choice.Given()) {
            if (auto note = MorePiecesNote(a.Pictures[i].File, pieces, sizes[i]))
                notes.push_back(*note);
        } else if (choice.Range && pieces < choice.Range->first) {
            // The player never enlarges a picture to cut it finer: a small one has a ceiling.
            notes.push_back(
                a.Pictures[i].File + " gives at most " + std::to_string(pieces) + " pieces at " +
                std::to_string(sizes[i].Width) + " x " + std::to_string(sizes[i].Height) +
                " pixels, fewer than --pieces " + std::to_string(choice.Range->first) + "-" +
                std::to_string(choice.Range->second) + " asks; a larger picture gives more");
        }
    }
}

// Writes the project stream to the output, alone or appended to a copy of the player; returns
// the bytes written.
std::vector<uint8_t> WriteNewProject(const TJigsawProject2& p, const TNewArgs& a,
                                     std::vector<uint8_t> output, std::vector<std::string>& notes) {
    if (!a.Embed) {
        WriteOutput(a.Output, output);
        return output;
    }
    const std::string player = a.Player.empty() ? PlayerBesideTool() : a.Player;
    if (player.empty())
        throw std::runtime_error(
            "--embed: no player (jigsaw) beside this tool; give --player PATH");
    const TPlayerProgram program = ReadPlayerProgram(player);
    output = EmbedProject(program.Bytes, output);
    WriteOutput(a.Output, output,
                static_cast<unsigned>(std::filesystem::status(player).permissions()));
    if (program.HadProject)
        notes.push_back("--embed: " + player + " held a project already; the new one replaces it");
    if (auto note = DecoderModuleNote(p, player, a.Output)) notes.push_back("--embed: " + *note);
    return output;
}

int RunNew(const std::vector<std::string>& args) {
    const TNewArgs a = ParseNewArgs(args);
    std::vector<std::string> notes;
    TJigsawProject2 p;
    p.Title = ProjectText(a.Title.value_or(a.Pictures.size() == 1 ? a.Pictures[0].Name
                                                                  : std::string("Jigsaw Puzzles")),
                          "--title");
    p.WindowStyle = wsOfficeXP;
    p.PictureOrder = a.Order;
    p.NoPieceRotation = a.NoRotation;
    if (a.TimeTrial) {
        p.TimeTrialMode = true;
        p.Ticks = *a.TimeTrial;
    }
    SetStandardMenus(p);

    std::vector<TSize> sizes;
    TJson::TArray pictures = AddPictures(p, a, sizes);
    SetPieceChoices(p, a, sizes);
    AddBackground(p, a, notes);
    TJson sounds = AddSounds(p, a, notes);

    CheckPlayable(p);
    TMemoryStream stream;
    p.PrepareForSave();
    p.SaveToStream(stream);
    CheckLoadsAsThePlayerWill(stream.Bytes(), p);

    NotePlayCuts(p, a, sizes, pictures, notes);
    for (std::string& note : RefusedDocumentNotes(p)) notes.push_back(std::move(note));
    const std::vector<uint8_t> output = WriteNewProject(p, a, stream.TakeBytes(), notes);

    TJson out = TJson::Object();
    out.Set("Output", a.Output);
    out.Set("Size", static_cast<long long>(output.size()));
    out.Set("Embedded", a.Embed);
    out.Set("Title", TextJson(p.Title));
    out.Set("Pictures", std::move(pictures));
    out.Set("Sounds", std::move(sounds));
    out.Set("Notes", NotesJson(notes));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kNew(
    {"new",
     "new PICTURE [--name N] [--difficulty D | --pieces MIN-MAX] [PICTURE ...] -o GAME.prj "
     "[options]",
     RunNew,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Makes a complete, playable project from pictures, without a manifest: the pictures, the
standard menu bar and popup menu (open, save, exit, solve one, solve all, solution, sound,
help, about), and the options below. `jigsaw GAME.prj` plays it.

Pictures may be JPEG, PNG, BMP, GIF, WebP or TIFF. Each is turned upright by its EXIF
orientation; one larger than 2560 pixels on its long side is scaled down to that, and every
picture that is not a JPEG of that size already is stored as JPEG at quality 90. The output
says what was done to each, how many pieces it plays as, how many pixels across a piece is at
the player's 100 % ("PieceSize") and the zoom in percent that shows the pieces at least 40
pixels across ("Zoom": 100 when they are already, at most 800).

Options after a picture are for that picture; before the first picture, for all:
  --name NAME               the name the picture chooser shows (default: the file's name)
  --difficulty D            easy, normal or hard (default easy: 42 pieces for a 4:3 picture,
                            normal 88, hard 252)
  --pieces MIN-MAX          a piece count; the player fits the pieces to at most MAX
Options for the project:
  -o GAME.prj               the project to write (required)
  --title TEXT              the game's title (default: the picture's name)
  --background FILE         a board background picture
  --background-style S      top-left, centred, tiled (default) or stretched
  --music FILE              background music: WAV, MIDI, MP3 or WMA, looped
  --sound EVENT=FILE        a sound for click, turn, snap, win, lose or quit
                            (WAV files of 24 or 32 bits or floating point are stored as
                            16-bit PCM, which the player plays)
  --time-trial SECONDS      the clock counts down; the game is lost at zero
  --no-rotation             pieces are never turned
  --order O                 choose (default), sequence or random picture order
  --embed                   write the player with the project appended instead: a game that
                            runs on its own (the player beside this tool, or --player PATH);
                            MIDI, WMA and MP3 sounds need the player's jigsaw-decoders.so
                            beside it, and the notes say where to copy it from
)")});

}  // namespace
}  // namespace jigsaw::tool
