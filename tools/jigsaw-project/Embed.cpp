// `jigsaw-project embed PLAYER PROJECT -o OUT`: a self-contained game, the player with the
// project appended; `extract FILE -o OUT.prj` takes the project out again.

#include <filesystem>
#include <iostream>

#include "Command.h"
#include "DecoderModuleNote.h"
#include "Json.h"
#include "PlayerProgram.h"
#include "ToolFiles.h"
#include "ToolText.h"
#include "base/Files.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool {
namespace {

int Embed(const std::vector<std::string>& args) {
    std::string output = OptionValue(args, "-o");
    if (args.size() != 4 || output.empty() || args[0] == "-o" || args[1] == "-o")
        throw EUsage("embed takes a player, a project and -o OUT");
    const TPlayerProgram player = ReadPlayerProgram(args[0]);
    std::vector<uint8_t> project = ReadInput(args[1]);
    // A project that the player could not read is refused here, with the player's own message.
    TMemoryStream check(project);
    TJigsawProject2 loaded;
    loaded.LoadFromStream(check);
    // The game keeps the player's permissions, so it stays executable.
    WriteOutput(output, EmbedProject(player.Bytes, project),
                static_cast<unsigned>(std::filesystem::status(args[0]).permissions()));
    TJson out = TJson::Object();
    out.Set("Output", output);
    out.Set("ArchiveOffset", static_cast<long long>(player.Bytes.size()));
    out.Set("ProjectSize", static_cast<long long>(project.size()));
    std::vector<std::string> notes;
    if (player.HadProject)
        notes.push_back(args[0] + " held a project already; the new project replaces it");
    if (auto note = DecoderModuleNote(loaded, args[0], output)) notes.push_back(*note);
    out.Set("Notes", NotesJson(notes));
    std::cout << out.Dump() << "\n";
    return 0;
}

int Extract(const std::vector<std::string>& args) {
    std::string output = OptionValue(args, "-o");
    if (args.size() != 3 || output.empty() || args[0] == "-o")
        throw EUsage("extract takes a file and -o OUT");
    NoteInput(args[0]);
    TMemoryStream project;
    if (!ReadEmbeddedProject(args[0], project))
        throw std::runtime_error(args[0] + " holds no embedded project");
    WriteOutput(output, project.Bytes());
    TJson out = TJson::Object();
    out.Set("Output", output);
    out.Set("Size", static_cast<long long>(project.Size()));
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kEmbed(
    {"embed", "embed PLAYER PROJECT -o OUT", Embed,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Writes a self-contained game: the player PLAYER with the project PROJECT appended
(found by the player through the trailer at the end of the file). The output keeps the
player's permissions, so it runs. A project the player could not read is refused, and so is
a PLAYER that is not a program; a project PLAYER holds already is replaced. A project
with MIDI, WMA or MP3 sounds plays them only with the player's decoder module,
jigsaw-decoders.so, beside the game: the notes say where to copy it from.
)")});
const TRegisterCommand kExtract(
    {"extract", "extract FILE -o OUT.prj", Extract,
     TOOL_TRANSLATE_NOOP("Tool",
                         R"(Writes the project appended to a player back out as a project file.
)")});

}  // namespace
}  // namespace jigsaw::tool
