#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace jigsaw {

// Texts inside projects, saved games and hall-of-fame files are Windows-1252 bytes; Qt shows
// Unicode. These conversions sit at the border between the two.

// A project text as Qt shows it.
[[nodiscard]] QString FromProjectText(std::string_view text);
// Qt text stored as Windows-1252; a character the code page cannot hold becomes "?", so what
// the player typed is kept as far as the file can keep it.
[[nodiscard]] std::string ToProjectText(const QString& text);
// The characters of `text` that Windows-1252 cannot hold, each once, in the order they come.
[[nodiscard]] QStringList LettersWithoutProjectText(const QString& text);

// An error message or a file name of this system (UTF-8, as the file system gives it).
[[nodiscard]] QString FromSystemText(std::string_view text);
// A file name as the file functions take it.
[[nodiscard]] std::string ToFileName(const QString& name);

}  // namespace jigsaw
