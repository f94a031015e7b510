#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

class QCoreApplication;

namespace jigsaw {

// The player speaks the language of the user's locale where a translation is installed, and
// English otherwise. Its own texts are marked for Qt's translation tools in the code that shows
// them; texts a project brings are shown as the project has them.

// The folders the player's translations are looked for in: beside the program (the build tree),
// then share/jigsaw/translations of the installation the program is in.
[[nodiscard]] QStringList TranslationFolders();

// Installs the player's translation for QLocale::system() from the first of `folders` that has
// one, and Qt's own in the same language (the standard buttons of its dialogs) where Qt has it.
// Nothing is installed for an English locale or when no file matches, so that the English texts
// of the code are shown as they stand. True when the player's translation was installed.
bool InstallTranslations(QCoreApplication& app, const QStringList& folders = TranslationFolders());

// A message of the layers that know nothing of Qt (the engine, the project and saved-game
// readers, the sound, the base), in the user's language. Those layers raise their messages in
// English; the window translates them where it shows them. A message that carries a name or a
// number is matched against its "%1" form; one without a translation stays English.
[[nodiscard]] QString TranslateMessage(std::string_view english);

// A caption or a description of the shell's play aids (kAidCommands), in the user's language.
// The table knows nothing of Qt; its texts are listed for the translators here.
[[nodiscard]] QString AidText(std::string_view english);

}  // namespace jigsaw
