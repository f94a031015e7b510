#pragma once

#include <QStringList>

#include <string>
#include <string_view>

namespace jigsaw::tool {

// The tool speaks the language of the user's locale where a translation is installed, and
// English otherwise. It makes no QCoreApplication (which would also set the C library's locale
// and with it how numbers are read and written), so it holds its translator itself.

// The folders the tool's translations are looked for in: beside the program (the build tree),
// then share/jigsaw/translations of the installation the program is in.
[[nodiscard]] QStringList ToolTranslationFolders();

// Loads the tool's translation for QLocale::system() from the first of `folders` that has one.
// Nothing is loaded for an English locale or when no file matches. True when one was loaded.
bool LoadToolTranslation(const QStringList& folders = ToolTranslationFolders());

// A text of the tool's own in the user's language: the whole text where the translation has it,
// else the first of the tool's "%1" forms it has (ToolMessageForms.h), translated with its parts
// put back, those that hold a message of their own translated in turn. Names, numbers, paths and
// the project's own texts in a message stay as they are, and so does a text the translation
// does not know.
[[nodiscard]] std::string TranslateToolText(std::string_view english);

}  // namespace jigsaw::tool
