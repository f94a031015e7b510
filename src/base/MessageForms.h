#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw {

// Messages that carry names, numbers or further reasons are translated by their form: the
// message as the translators see it, with "%1", "%2", ... in place of the parts that vary
// ("cannot open %1"). The layers that raise such messages know nothing of translation; the
// program that shows one finds its form, translates the form and puts the parts back.

// The parts of `message` in place of the form's "%1", "%2", ... in the order they stand, or
// nullopt when the message does not have that form. Each literal piece of the form is matched
// at its first place after the previous part, so a part holds the least text it can; a part may
// be empty. The form's holes are numbered in the order they stand, from %1.
[[nodiscard]] std::optional<std::vector<std::string>> MatchMessageForm(std::string_view message,
                                                                       std::string_view form);

// `form` with every "%N" (N from 1 to 9) replaced by parts[N-1], in one pass, so that a part
// which itself holds "%2" stays as it is; a "%N" without a part stays too.
[[nodiscard]] std::string FillMessageForm(std::string_view form,
                                          std::span<const std::string> parts);

}  // namespace jigsaw
