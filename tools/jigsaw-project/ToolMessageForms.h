#pragma once

#include <span>

namespace jigsaw::tool {

// The messages and notes the commands build from parts, by their "%1" forms, most particular
// first: a text takes the first form it has. The last ones only split a text whose parts are
// translated on their own.
[[nodiscard]] std::span<const char* const> ToolMessageForms();

}  // namespace jigsaw::tool
