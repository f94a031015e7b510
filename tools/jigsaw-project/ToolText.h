#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Json.h"

// The tool's texts for people (its usage and help, its messages and the notes of its results)
// are written in English here and put into the user's language where the program prints them:
// Main.cpp installs the translation (ToolTranslation.cpp), and the commands pass what they print
// for people through `Translated`. The commands themselves know nothing of translation, and what
// scripts read (JSON keys, values that are data) is never translated.

// Marks a text for Qt's translation tools: lupdate reads it as QT_TRANSLATE_NOOP (the option
// -tr-function-alias in translations/CMakeLists.txt); the code keeps the English text. Texts
// made of parts are listed by their "%1" forms in ToolTranslation.cpp instead.
#define TOOL_TRANSLATE_NOOP(context, text) text

namespace jigsaw::tool {

// The program's translation of an English text, or the text itself.
using TTextTranslator = std::string (*)(std::string_view english);

// Installed once by the program before a command runs; without one every text stays English.
void SetTextTranslator(TTextTranslator translator);

[[nodiscard]] std::string Translated(std::string_view english);

// The notes of a command's result, which are for people: each translated, as a JSON array.
[[nodiscard]] TJson NotesJson(const std::vector<std::string>& notes);

}  // namespace jigsaw::tool
