#pragma once

#include <QString>
#include <QUrl>

namespace jigsaw {

// What command 11 opens: a text that names its scheme ("https:", "mailto:", "file:") is that
// address; anything else is a file, relative to the current folder. No web host is guessed
// from a bare name: "manual.txt" is a file, not http://manual.txt. A one-letter scheme is a
// drive of the system the project was made on, so such a text is a file name too. An empty
// text names nothing (an invalid address).
[[nodiscard]] QUrl DocumentUrl(const QString& text);

// Projects are files people download and open with a double-click, and on a Linux desktop
// "opening" a launcher, a script or a program runs it. So command 11 opens only what cannot
// start code by itself: web and mail addresses (http, https, ftp, mailto), and local files that
// exist and are documents, neither executable nor a program, a script or a launcher by their
// content type. Every other address (a custom scheme hands the text to whatever program
// claims it) is refused.
struct TDocumentCheck {
    QUrl Url;        // what the desktop would be asked to open
    QString Reason;  // why it is refused ("does not exist", ...); empty when it may be opened

    [[nodiscard]] bool Allowed() const { return Url.isValid() && Reason.isEmpty(); }
};

// How far a text is checked: `Full` looks at the file itself (the player, at the moment it
// opens it); `NameOnly` judges by the address and the file's name alone, for a project that is
// checked where the files it names may not lie yet (the project tool).
enum class TDocumentCheckDepth { Full, NameOnly };

[[nodiscard]] TDocumentCheck CheckDocument(const QString& text,
                                           TDocumentCheckDepth depth = TDocumentCheckDepth::Full);

// The message the player shows for a refused text: `Not opened: "run.sh" is executable.`
[[nodiscard]] QString DocumentRefusalMessage(const QString& text, const TDocumentCheck& check);

}  // namespace jigsaw
