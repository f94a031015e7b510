#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace jigsaw::tool {

// One sub-command of jigsaw-project. `Run` gets the arguments after the command's name, writes
// its result to stdout and answers the exit code. Errors are thrown: the tool prints the message
// alone on stderr and exits 1.
struct TCommand {
    std::string Name;
    std::string Usage;
    std::function<int(const std::vector<std::string>& args)> Run;
    // What `help NAME` prints after the usage line: what the command does and its options, in
    // the words a manual page can take over.
    std::string Help;
};

// The command of that name, or nullptr.
[[nodiscard]] const TCommand* FindCommand(const std::string& name);

// Registers a command at start-up; use one static TRegisterCommand per command source file.
struct TRegisterCommand {
    explicit TRegisterCommand(TCommand command);
};

[[nodiscard]] const std::vector<TCommand>& Commands();

// A mistake in the command line; the tool prints its message and the usage of the command.
class EUsage : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Small helpers for option parsing: `--name value` pairs after the positional arguments.
[[nodiscard]] bool HasFlag(const std::vector<std::string>& args, const std::string& flag);
// The value after `flag`, or "" when the flag is absent; EUsage when the value is missing.
[[nodiscard]] std::string OptionValue(const std::vector<std::string>& args,
                                      const std::string& flag);
[[nodiscard]] double ParseDouble(const std::string& text, const std::string& what);
[[nodiscard]] long long ParseInteger(const std::string& text, const std::string& what);

}  // namespace jigsaw::tool
