// `jigsaw-project scores FILE`: the three hall-of-fame tables of a highscorefile.dat, whole.

#include <iostream>

#include "Command.h"
#include "Json.h"
#include "base/Windows1252.h"
#include "persist/HighScore.h"

namespace jigsaw::tool {
namespace {

int Scores(const std::vector<std::string>& args) {
    if (args.size() != 1) throw EUsage("scores takes one file");
    THighScore scores;
    scores.LoadFromFile(args[0]);
    TJson out = TJson::Object();
    const char* names[] = {"Easy", "Normal", "Hard"};
    // The table number also indexes names, so hsEasy to hsHard must stay 0 to 2 in that order.
    for (uint8_t t = hsEasy; t <= hsHard; ++t) {
        TJson table = TJson::Array();
        for (const auto& entry : scores.Table(t)) {
            TJson e = TJson::Object();
            // Player names are converted from Windows-1252 because the JSON is printed as UTF-8.
            e.Set("PlayerName", Windows1252ToUtf8(entry.PlayerName));
            e.Set("Time", entry.Time);
            e.Set("Difficulty", entry.Difficulty);
            table.Push(std::move(e));
        }
        out.Set(names[t], std::move(table));
    }
    // Printed only once all three tables are built, so a file that fails to load leaves no partial
    // JSON on the output.
    std::cout << out.Dump() << "\n";
    return 0;
}

// Initialising this constant hands Scores to the command registry; nothing here calls it directly.
const TRegisterCommand kScores(
    {"scores", "scores FILE   (a highscorefile.dat)", Scores,
     R"(Prints the three tables (Easy, Normal, Hard) of a hall-of-fame file, every entry.
)"});

}  // namespace
}  // namespace jigsaw::tool
