// jigsaw-project: the command-line tool for people who make puzzles.

#include <QtGlobal>

#include <csignal>
#include <exception>
#include <iostream>

#include "Command.h"
#include "ToolText.h"
#include "ToolTranslation.h"
#include "base/Exception.h"

namespace {

using jigsaw::tool::TCommand;
using jigsaw::tool::Translated;

std::string UsageLine(const TCommand& command) {
    return Translated("usage: jigsaw-project " + command.Usage);
}

void PrintUsage(std::ostream& out) {
    out << Translated(QT_TRANSLATE_NOOP(
        "Tool",
        "usage: jigsaw-project COMMAND [ARGS]\n"
        "       jigsaw-project help COMMAND | --help | --version\n\n"
        "The puzzle maker's tool: make a project from pictures (new), look inside one\n"
        "(inspect), take one apart into a manifest and files and put it back together\n"
        "(unpack, pack), append one to the player (embed). Results are printed as JSON on\n"
        "stdout; a failure prints its message alone on stderr and exits with 1, a mistake in\n"
        "the command line exits with 2. No command writes over a file it reads, and every\n"
        "output is written beside the old file and renamed over it once complete, so a\n"
        "failed write leaves the old file as it was.\n\ncommands:\n"));
    for (const auto& command : jigsaw::tool::Commands())
        out << "  " << Translated(command.Usage) << "\n";
}

int Help(const std::string& name) {
    const TCommand* command = jigsaw::tool::FindCommand(name);
    if (command == nullptr) {
        std::cerr << Translated("unknown command: " + name) << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    std::cout << UsageLine(*command) << "\n";
    if (!command->Help.empty()) std::cout << "\n" << Translated(command->Help);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail, which every writer answers by removing its
    // temporary file and saying so; the signal's default would end the tool mid-write instead.
    std::signal(SIGXFSZ, SIG_IGN);
    if (jigsaw::tool::LoadToolTranslation())
        jigsaw::tool::SetTextTranslator(&jigsaw::tool::TranslateToolText);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args[0] == "help") return Help(args[1]);
    if (args[0] == "--version") {
        std::cout << "jigsaw-project " << JIGSAW_VERSION << "\n";
        return 0;
    }
    const TCommand* command = jigsaw::tool::FindCommand(args[0]);
    if (command == nullptr) {
        std::cerr << Translated("unknown command: " + args[0]) << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    // `COMMAND --help` is help too, except where the command takes arguments of its own.
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) return Help(args[0]);
    try {
        return command->Run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const jigsaw::tool::EUsage& e) {
        std::cerr << Translated(e.what()) << "\n" << UsageLine(*command) << "\n";
        return 2;
    } catch (const jigsaw::Exception& e) {
        // The system's own message, alone, as the player would show it.
        std::cerr << Translated(e.Message()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << Translated(e.what()) << "\n";
        return 1;
    }
}
