#pragma once

#include <span>

namespace jigsaw::tool {

// A message or note the commands build from parts, by its "%1" form. The parts are names,
// numbers and paths, kept as they are, except the holes listed in `Messages` ("2", "13"): those
// hold a message of their own (a reason, a description), which is translated in turn.
struct TToolMessageForm {
    const char* Text;
    const char* Messages = "";
};

// Every form, most particular first: a text takes the first form it has. The last ones only
// split a text whose reason is translated on its own.
[[nodiscard]] std::span<const TToolMessageForm> ToolMessageForms();

}  // namespace jigsaw::tool
