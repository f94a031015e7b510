// `jigsaw-project inspect FILE`: everything a project holds, as the player reads it.

#include <iostream>

#include "Command.h"
#include "ManifestChecks.h"
#include "PlayDifficulty.h"
#include "ProjectJson.h"
#include "ToolText.h"
#include "project/PlayLimits.h"

namespace jigsaw::tool {
namespace {

int Inspect(const std::vector<std::string>& args) {
    if (args.size() != 1) throw EUsage("inspect takes one file");
    TJigsawProject2 project;
    LoadProjectFile(args[0], project);
    TJson out = ProjectToJson(project);
    // A project that loads can still break a limit the player meets when it sets a game up.
    std::optional<TPlayLimitBreach> breach = FirstPlayLimitBreach(project);
    if (!breach) breach = PresetGameBreach(project);
    if (breach) {
        TJson refusal = TJson::Object();
        refusal.Set("Message", breach->Message);
        refusal.Set("Record", breach->Path);
        refusal.Set("Why", breach->Why);
        out.Set("PlayerRefuses", std::move(refusal));
    }
    std::cout << out.Dump() << "\n";
    if (auto note = DefaultCodeNote(project)) std::cerr << Translated("note: " + *note) << "\n";
    return 0;
}

const TRegisterCommand kInspect(
    {"inspect", TOOL_TRANSLATE_NOOP("Tool", "inspect FILE   (a project, or a player with one)"),
     Inspect,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Prints everything a project holds, as JSON with the keys of docs/manifest.md: FILE is a
project, or a player with one appended. The project is loaded as the player loads it; a damaged
one gives the player's own message. One that loads but breaks a limit the player applies when
it sets a game up (the picture order, a skin's picture, buttons, clock displays or play area,
the preset game's grid) gets the key PlayerRefuses: the player's message, the record, and why.
A DefaultDifficulty beyond the largest size factor the player cuts with is noted on stderr,
with what it plays as.
)")});

}  // namespace
}  // namespace jigsaw::tool
