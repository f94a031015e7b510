/*
 * Keeps the tool's commands in one list sorted by name, which TRegisterCommand objects fill as
 * they are constructed, and turns argument text into values for those commands. FindCommand and
 * Commands hand out addresses inside that list, so registration has to be over before a caller
 * keeps one. Argument text that does not parse ends in EUsage.
 */
#include "Command.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace jigsaw::tool {
namespace {

std::vector<TCommand>& Registry() {
    // Built on first use, so registrations from other source files work in whatever order their
    // statics are initialised.
    static std::vector<TCommand> commands;
    return commands;
}

}  // namespace

TRegisterCommand::TRegisterCommand(TCommand command) {
    auto& commands = Registry();
    commands.push_back(std::move(command));
    std::sort(commands.begin(), commands.end(),
              [](const TCommand& a, const TCommand& b) { return a.Name < b.Name; });
}

const std::vector<TCommand>& Commands() {
    return Registry();
}

const TCommand* FindCommand(const std::string& name) {
    for (const auto& command : Registry())
        if (command.Name == name) return &command;
    return nullptr;
}

bool HasFlag(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

std::string OptionValue(const std::vector<std::string>& args, const std::string& flag) {
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return {};
    if (std::next(it) == args.end()) throw EUsage(flag + " needs a value");
    return *std::next(it);
}

double ParseDouble(const std::string& text, const std::string& what) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use: "4x" leaves end one short and is refused.
    // It does accept "nan" and "inf", so range checks are left to the caller.
    if (text.empty() || end != text.c_str() + text.size()) throw EUsage(what + " must be a number");
    return value;
}

long long ParseInteger(const std::string& text, const std::string& what) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw EUsage(what + " must be an integer");
    return value;
}

}  // namespace jigsaw::tool
