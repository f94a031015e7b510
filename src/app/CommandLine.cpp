#include "app/CommandLine.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "app/Translations.h"
#include "project/EmbeddedProject.h"
#include "project/ShellCommands.h"

#ifndef JIGSAW_VERSION
#error "JIGSAW_VERSION is set by the build"
#endif

namespace jigsaw {

namespace {

constexpr const char* kDataFolderOption = "--data-dir";

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    using TAction = TCommandLine::TAction;
    using TDataFolder = TCommandLine::TDataFolder;
    TCommandLine line;
    bool optionsEnded = false;
    for (const std::string& word : arguments) {
        // "-T" belongs to the game, and a lone "-" is a file name like any other.
        const bool option = !optionsEnded && word.size() > 1 && word[0] == '-' && word != "-T";
        if (!option) {
            line.Arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            line.Action = TAction::caHelp;
            return line;
        } else if (word == "--version") {
            line.Action = TAction::caVersion;
            return line;
        } else if (word == kDataFolderOption) {
            line.DataFolder = TDataFolder::dfUser;
            line.DataFolderName.clear();
        } else if (word.starts_with(std::string(kDataFolderOption) + "=")) {
            line.DataFolderName = word.substr(std::string(kDataFolderOption).size() + 1);
            if (line.DataFolderName.empty()) {
                line.Action = TAction::caError;
                line.Error = QT_TRANSLATE_NOOP("Message", "option '--data-dir=' needs a folder");
                return line;
            }
            line.DataFolder = TDataFolder::dfGiven;
        } else {
            line.Action = TAction::caError;
            line.Error = "unknown option '" + word + "'";
            return line;
        }
    }
    return line;
}

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& arguments) {
    // The options the toolkit and its X11 platform take out of the command line when the
    // application object is made, each also written with "--". Those that take the next word
    // take it even at the end, where there is none.
    static const std::set<std::string, std::less<>> withWord = {
        "-display",       "-geometry",
        "-icon",          "-name",
        "-platform",      "-platformpluginpath",
        "-platformtheme", "-plugin",
        "-qmljsdebugger", "-qwindowgeometry",
        "-qwindowicon",   "-qwindowtitle",
        "-session",       "-style",
        "-stylesheet",    "-title",
        "-visual"};
    static const std::set<std::string, std::less<>> alone = {
        "-dograb", "-nograb", "-qdebug", "-qdevel", "-reverse", "-testability", "-widgetcount"};
    static const std::string_view withValue[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

    std::vector<std::string> left;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--") {
            left.insert(left.end(), arguments.begin() + std::ptrdiff_t(i), arguments.end());
            break;
        }
        std::string_view option = word;
        if (option.starts_with("--")) option.remove_prefix(1);
        if (withWord.contains(option)) {
            ++i;
            continue;
        }
        if (alone.contains(option) ||
            std::any_of(std::begin(withValue), std::end(withValue),
                        [&](std::string_view prefix) { return option.starts_with(prefix); }))
            continue;
        left.push_back(word);
    }
    return left;
}

std::string KeysText() {
    std::string text;
    for (const TAidCommand& command : kAidCommands) {
        std::string keys(command.Key);
        if (!command.OtherKey.empty()) keys += ", " + std::string(command.OtherKey);
        std::string line = "  " + keys;
        line.resize(std::max<size_t>(line.size() + 1, 24), ' ');
        text += line + AidText(command.Caption).toStdString() + ": " +
                AidText(command.Description).toStdString() + "\n";
    }
    return text;
}

std::string UsageText() {
    // The window translates the text where it prints it.
    return QT_TRANSLATE_NOOP(
        "Message",
        "Usage: jigsaw [OPTION]... [PROJECT [-T]]\n"
        "Plays the jigsaw puzzles of the project appended to this program, or else of the\n"
        "project file PROJECT.\n"
        "\n"
        "  PROJECT            a project file, such as one made by jigsaw-project\n"
        "  -T                 after PROJECT: the file is temporary and is deleted when the\n"
        "                     player closes\n"
        "      --data-dir[=DIR]\n"
        "                     keep the hall of fame (highscorefile.dat) and look for the\n"
        "                     help file (jigsawhelp.hlp) in DIR, made when missing; without\n"
        "                     DIR in $XDG_DATA_HOME/jigsaw (~/.local/share/jigsaw). Without\n"
        "                     this option they are in the current folder.\n"
        "  -h, --help         show this help and exit\n"
        "      --version      show the version and exit\n"
        "  --                 every word after this one is PROJECT or -T, even one that\n"
        "                     begins with '-'\n"
        "\n"
        "Qt's own options, such as -platform NAME, are understood as well.\n");
}

std::string VersionText() {
    // Joined by literal concatenation, so JIGSAW_VERSION must be defined as a quoted string.
    return "jigsaw " JIGSAW_VERSION "\n";
}

std::string NothingToPlayText() {
    return QT_TRANSLATE_NOOP(
        "Message",
        "jigsaw: nothing to play: no project is appended to this program and none was named\n"
        "Usage: jigsaw [OPTION]... [PROJECT [-T]]\n"
        "Try 'jigsaw --help' for more information.\n");
}

std::string UserDataFolder(const char* xdgDataHome, const std::string& home) {
    std::string base;
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
        base = home + "/.local/share";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The loop above leaves a lone "/" standing; clearing it gives "/jigsaw" and not "//jigsaw". A
    // base of "/data//" has become "/data" by now.
    if (base == "/") base.clear();
    return base + "/jigsaw";
}

// The order matters: the project name is resolved against the starting folder, then the folder is
// made and entered, and only after that is the argument replaced. A failure on the way therefore
// leaves line as it was.
std::string EnterDataFolder(TCommandLine& line, const std::string& userFolder) {
    namespace fs = std::filesystem;
    using TDataFolder = TCommandLine::TDataFolder;
    if (line.DataFolder == TDataFolder::dfCurrent) return {};
    const fs::path folder = line.DataFolder == TDataFolder::dfUser ? fs::path(userFolder)
                                                                   : fs::path(line.DataFolderName);
    std::error_code error;
    fs::path project;
    if (!line.Arguments.empty() && !line.Arguments.front().empty()) {
        project = fs::absolute(line.Arguments.front(), error);
        if (error)
            return "cannot find the folder of " + line.Arguments.front() + ": " + error.message();
    }
    fs::create_directories(folder, error);
    // Skipped when the folder could not be made, so that error is the one reported.
    if (!error) fs::current_path(folder, error);
    if (error) return "cannot use the folder " + folder.string() + ": " + error.message();
    if (!project.empty()) line.Arguments.front() = project.string();
    return {};
}

bool MayHaveEmbeddedProject(const std::string& programFile) {
    // Opened at the end so that tellg gives the size.
    std::ifstream file(programFile, std::ios::binary | std::ios::ate);
    if (!file) return true;
    const std::streamoff size = file.tellg();
    if (size < 0) return true;
    // Too short to hold the four bytes of the magic number, so there is certainly no trailer.
    if (size < 4) return false;
    std::array<unsigned char, 4> magic{};
    file.seekg(size - 4);
    if (!file.read(reinterpret_cast<char*>(magic.data()), magic.size())) return true;
    // Put together from the lowest byte up, whatever the byte order of the machine: bytes 01 02 03
    // 04 read as 0x04030201.
    const uint32_t value = uint32_t(magic[0]) | uint32_t(magic[1]) << 8 | uint32_t(magic[2]) << 16 |
                           uint32_t(magic[3]) << 24;
    return value == kProjectTrailerMagic;
}

}  // namespace jigsaw
