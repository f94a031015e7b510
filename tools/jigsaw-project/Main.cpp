// jigsaw-project: the command-line tool for people who make puzzles.

#include <exception>
#include <iostream>

#include "Command.h"
#include "base/Exception.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: jigsaw-project COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& command : jigsaw::tool::Commands()) out << "  " << command.Usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    for (const auto& command : jigsaw::tool::Commands()) {
        if (command.Name != args[0]) continue;
        try {
            return command.Run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const jigsaw::tool::EUsage& e) {
            std::cerr << e.what() << "\nusage: jigsaw-project " << command.Usage << "\n";
            return 2;
        } catch (const jigsaw::Exception& e) {
            // The system's own message, alone, as the player would show it.
            std::cerr << e.Message() << "\n";
            return 1;
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "unknown command: " << args[0] << "\n";
    PrintUsage(std::cerr);
    return 2;
}
