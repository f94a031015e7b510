#pragma once

#include <QUrl>

class QString;

namespace jigsaw {

// What command 11 opens: a text that names its scheme ("https:", "mailto:", "file:") is that
// address; anything else is a file, relative to the current folder. No web host is guessed
// from a bare name: "manual.txt" is a file, not http://manual.txt. A one-letter scheme is a
// drive of the system the project was made on, so such a text is a file name too. An empty
// text names nothing (an invalid address).
[[nodiscard]] QUrl DocumentUrl(const QString& text);

}  // namespace jigsaw
