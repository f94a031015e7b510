#pragma once

#include <QString>

#include <string_view>

class QCoreApplication;

namespace jigsaw {

// The player speaks the language of the user's locale where a translation is installed, and
// English otherwise. Its own texts are marked for Qt's translation tools in the code that shows
// them; texts a project brings are shown as the project has them.

// Installs the player's translation for QLocale::system() and Qt's own (the standard buttons of
// its dialogs), where each is found. Nothing is installed for an English locale or when no file
// matches, so that the English texts of the code are shown as they stand.
void InstallTranslations(QCoreApplication& app);

// A message of the layers that know nothing of Qt (the engine, the project and saved-game
// readers, the sound, the base), in the user's language. Those layers raise their messages in
// English; the window translates them where it shows them. A message that carries a name or a
// number is matched against its "%1" form; one without a translation stays English.
[[nodiscard]] QString TranslateMessage(std::string_view english);

}  // namespace jigsaw
