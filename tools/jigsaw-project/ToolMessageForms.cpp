#include "ToolMessageForms.h"

#include <QtGlobal>

namespace jigsaw::tool {
namespace {

constexpr const char* kForms[] = {
    // The program's own.
    QT_TRANSLATE_NOOP("Tool", "unknown command: %1"),
    QT_TRANSLATE_NOOP("Tool", "usage: jigsaw-project %1"),
    QT_TRANSLATE_NOOP("Tool", "note: %1"),
    // What the player's own readers and writers say of files.
    QT_TRANSLATE_NOOP("Tool", "Cannot open file %1"),
    // Texts that carry the reason of another, each part translated on its own.
    QT_TRANSLATE_NOOP("Tool", "%1\n%2"),
    QT_TRANSLATE_NOOP("Tool", "%1: %2"),
};

}  // namespace

std::span<const char* const> ToolMessageForms() {
    return kForms;
}

}  // namespace jigsaw::tool
