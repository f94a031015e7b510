// The floor of a start: a Qt Widgets window that decodes one JPEG and shows it scaled to the
// window, nothing else. The launch benchmark starts it beside the player, with the same picture
// on the same screen, and writes the player's start-up trace line for its first frame:
//
//     jigsaw-trace   38.0 ms  first frame, W x H
//
// counted from JIGSAW_TRACE_START (CLOCK_MONOTONIC nanoseconds) as the player counts.
//
//     bare_window picture.jpg

#include <time.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class TPictureWindow final : public QWidget {
  public:
    explicit TPictureWindow(QImage picture) : FPicture(std::move(picture)) {
        setWindowTitle("Bare window");
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), FPicture);
        if (FPainted) return;
        FPainted = true;
        // The frame is on the screen once the paint is over and the window flushed.
        QTimer::singleShot(0, this, [this] {
            const char* start = std::getenv("JIGSAW_TRACE_START");
            const int64_t from = start != nullptr ? std::atoll(start) : 0;
            std::fprintf(stderr, "jigsaw-trace %8.1f ms  first frame, %d x %d\n",
                         double(Now() - from) / 1e6, width(), height());
            std::fflush(stderr);
        });
    }

  private:
    QImage FPicture;
    bool FPainted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) return 1;
    TPictureWindow window(std::move(picture));
    // Maximised, as the player opens.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
