#pragma once

#include <string>
#include <vector>

namespace jigsaw {

// What the player's command line asks for. The game itself only ever sees the words that are
// not options: the project file and, after it, "-T" for a temporary one. Everything that begins
// with "--" (and "-h") before a lone "--" is an option of the program; after "--" every word is
// a game argument, so a project whose name looks like an option stays reachable.
struct TCommandLine {
    enum class TAction { caPlay, caHelp, caVersion, caError };
    // Where the hall of fame and the help file are looked for.
    enum class TDataFolder {
        dfCurrent,  // the current folder, as a game run from a terminal expects
        dfUser,     // the player's own folder under $XDG_DATA_HOME, as the desktop launcher asks
        dfGiven,    // the folder named with the option
    };

    TAction Action = TAction::caPlay;
    std::string Error;  // for caError: what was wrong, without the program's name
    TDataFolder DataFolder = TDataFolder::dfCurrent;
    std::string DataFolderName;  // for dfGiven
    std::vector<std::string> Arguments;
};

// Reads the arguments after the program's name.
[[nodiscard]] TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The words left once the toolkit's own options (and the word each one takes) are set apart, as
// the toolkit takes them when it starts; a lone "--" and what follows it are left as they are.
[[nodiscard]] std::vector<std::string> WithoutToolkitOptions(
    const std::vector<std::string>& arguments);

// What --help and --version print.
[[nodiscard]] std::string UsageText();
// The keys of the aids, a line each, as --help lists them after the usage.
[[nodiscard]] std::string KeysText();
[[nodiscard]] std::string VersionText();
// What the player says on a terminal when it has nothing to play.
[[nodiscard]] std::string NothingToPlayText();

// The player's own folder: $XDG_DATA_HOME/jigsaw, where XDG_DATA_HOME is used only when it is an
// absolute path (the base directory rules say to ignore a relative one), else
// $HOME/.local/share/jigsaw. `home` is the user's home folder.
[[nodiscard]] std::string UserDataFolder(const char* xdgDataHome, const std::string& home);

// Moves the process into the folder the command line chose (`userFolder` for dfUser), made
// when missing. A relative project name is made absolute first, since it was meant from the
// folder the player was started in. Answers what went wrong, or nothing; after a failure the
// current folder stays.
[[nodiscard]] std::string EnterDataFolder(TCommandLine& line, const std::string& userFolder);

// False only when the program file can be read and does not end with the trailer of an
// appended project. A file that cannot be read is left to the main window, which reports it.
[[nodiscard]] bool MayHaveEmbeddedProject(const std::string& programFile);

}  // namespace jigsaw
