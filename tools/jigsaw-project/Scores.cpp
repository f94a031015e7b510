// `jigsaw-project scores FILE`: the three hall-of-fame tables of a highscorefile.dat, whole.

#include <iostream>

#include "Command.h"
#include "Json.h"
#include "ToolText.h"
#include "base/Files.h"
#include "base/Windows1252.h"
#include "persist/HighScore.h"

namespace jigsaw::tool {
namespace {

int Scores(const std::vector<std::string>& args) {
    if (args.size() != 1) throw EUsage("scores takes one file");
    // The player passes over a file without the magic as if it were empty, and would write a
    // fresh hall of fame over it: the tool says what it is instead of showing empty tables.
    const std::vector<uint8_t> bytes = ReadFileBytes(args[0]);
    THighScore scores;
    try {
        if (!THighScore::IsHallOfFameImage(bytes))
            throw Exception("it is no hall-of-fame file: it does not begin with \"HGSC\"");
        TMemoryStream image(bytes);
        scores.LoadFromStream(image);
    } catch (const Exception& e) {
        throw Exception("The hall of fame " + args[0] + " cannot be read (" + e.Message() + ").");
    }
    TJson out = TJson::Object();
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (uint8_t t = hsEasy; t <= hsHard; ++t) {
        TJson table = TJson::Array();
        for (const auto& entry : scores.Table(t)) {
            TJson e = TJson::Object();
            e.Set("PlayerName", Windows1252ToUtf8(entry.PlayerName));
            e.Set("Time", entry.Time);
            e.Set("Difficulty", entry.Difficulty);
            table.Push(std::move(e));
        }
        out.Set(names[t], std::move(table));
    }
    std::cout << out.Dump() << "\n";
    return 0;
}

const TRegisterCommand kScores(
    {"scores", TOOL_TRANSLATE_NOOP("Tool", "scores FILE   (a highscorefile.dat)"), Scores,
     TOOL_TRANSLATE_NOOP(
         "Tool",
         R"(Prints the three tables (Easy, Normal, Hard) of a hall-of-fame file, every entry. A file
that is no hall of fame, or is damaged, fails with the player's message.
)")});

}  // namespace
}  // namespace jigsaw::tool
