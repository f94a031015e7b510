// Saves the whole screen of the X server in DISPLAY as a PNG: jigsaw-screenshot OUT.png
// The README's screenshot script uses it, so that no image tool is needed besides Qt.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jigsaw-screenshot OUT.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "jigsaw-screenshot: cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
