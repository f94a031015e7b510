#include "base/MessageForms.h"

namespace jigsaw {
namespace {

bool IsHole(std::string_view text, size_t at) {
    return at + 1 < text.size() && text[at] == '%' && text[at + 1] >= '1' && text[at + 1] <= '9';
}

// The literal pieces of a form, around its holes: one more piece than holes.
std::vector<std::string_view> Pieces(std::string_view form) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < form.size(); ++i) {
        if (!IsHole(form, i)) continue;
        pieces.push_back(form.substr(start, i - start));
        start = i + 2;
        ++i;
    }
    pieces.push_back(form.substr(start));
    return pieces;
}

}  // namespace

std::optional<std::vector<std::string>> MatchMessageForm(std::string_view message,
                                                         std::string_view form) {
    const std::vector<std::string_view> pieces = Pieces(form);
    const std::string_view first = pieces.front();
    const std::string_view last = pieces.back();
    if (pieces.size() == 1) {
        if (message != form) return std::nullopt;
        return std::vector<std::string>{};
    }
    if (message.size() < first.size() + last.size() || !message.starts_with(first) ||
        !message.ends_with(last))
        return std::nullopt;
    // Between the first and the last piece; the last is matched at the end, where it stands.
    const std::string_view middle =
        message.substr(first.size(), message.size() - first.size() - last.size());
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t p = 1; p + 1 < pieces.size(); ++p) {
        const size_t found = middle.find(pieces[p], at);
        if (found == std::string_view::npos) return std::nullopt;
        parts.emplace_back(middle.substr(at, found - at));
        at = found + pieces[p].size();
    }
    parts.emplace_back(middle.substr(at));
    return parts;
}

std::string FillMessageForm(std::string_view form, std::span<const std::string> parts) {
    std::string out;
    out.reserve(form.size());
    for (size_t i = 0; i < form.size(); ++i) {
        if (IsHole(form, i)) {
            const size_t n = static_cast<size_t>(form[i + 1] - '1');
            if (n < parts.size()) {
                out += parts[n];
                ++i;
                continue;
            }
        }
        out += form[i];
    }
    return out;
}

}  // namespace jigsaw
