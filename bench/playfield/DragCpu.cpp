// The CPU the real player spends while a piece is held still and while it is dragged, read
// from the kernel's accounting of the player's process (/proc/PID/stat, user + system time).
//
// Run it on an X server of the size to measure, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/playfield_cpu [--scale 2] [PLAYER ...]
// Each player (the one of this build by default; give an older build's to compare) plays a
// generated project of one picture cut into about 520 pieces on a plain board, in turn, for
// --rounds rounds. A round presses the first piece it finds on the screen, holds it still for
// 5 s, then drags it for 5 s with 100 pointer moves a second (xdotool), and releases it. The
// figures are per cent of one core, median and range over the rounds, the CPU per pointer move
// while dragging, and the player's resident memory once the game is on the screen.
//
// --pieces MIN-MAX cuts the picture into another count (e.g. 5000-9000 for its finest cuts), and
// --zoom-in N zooms in N steps (Ctrl+plus: 125, 150, 200, 250, 300, 350, 400 %...) before the
// piece is looked for, so that the same drag can be measured at 100 % and zoomed in.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTitle = "Drag CPU";
constexpr QRgb kBoard = 0xFFABABAB;  // the empty board's colour

std::string Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return p.readAllStandardOutput().toStdString();
}

// The player's user + system time, in seconds.
double CpuSeconds(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
        if (i == 15) break;
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

bool FarFromBoard(QRgb c) {
    return std::abs(qRed(c) - qRed(kBoard)) + std::abs(qGreen(c) - qGreen(kBoard)) +
               std::abs(qBlue(c) - qBlue(kBoard)) >
           60;
}

// A point well inside some piece: all of a 9 x 9 square around it unlike the board.
std::optional<QPoint> FindPiece(const QImage& screen) {
    for (int y = 80; y < screen.height() - 80; y += 3)
        for (int x = 20; x < screen.width() - 20; x += 3) {
            bool inside = true;
            for (int dy = -4; dy <= 4 && inside; ++dy)
                for (int dx = -4; dx <= 4 && inside; ++dx)
                    inside = FarFromBoard(screen.pixel(x + dx, y + dy));
            if (inside) return QPoint(x, y);
        }
    return std::nullopt;
}

// A figure of /proc/PID/status in megabytes (VmRSS, VmHWM).
double StatusMegabytes(qint64 pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024;
    return 0;
}

struct TRound {
    double Hold = 0;  // per cent of a core
    double Drag = 0;
    double DragMsPerMove = 0;  // CPU
    double Rss = 0;            // megabytes once the game is on the screen
    double Peak = 0;
};

std::optional<TRound> Measure(const QString& player, const QString& project, const QString& scale,
                              const QString& folder, int zoomSteps) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JIGSAW_SEED", "7");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", folder);
    if (!scale.isEmpty()) env.insert("QT_SCALE_FACTOR", scale);
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder);
    run.start(player, {project});
    if (!run.waitForStarted(5000)) return std::nullopt;
    auto stop = [&] {
        run.kill();
        run.waitForFinished(5000);
    };
    QElapsedTimer clock;
    clock.start();
    while (Run("xdotool", {"search", "--onlyvisible", "--name", QString("^") + kTitle + "$"})
               .empty()) {
        if (clock.elapsed() > 30000) {
            stop();
            return std::nullopt;
        }
        QThread::msleep(100);
    }
    QThread::msleep(3000);  // the cut and the first frame
    for (int k = 0; k < zoomSteps; ++k) {
        Run("xdotool", {"key", "ctrl+plus"});
        QThread::msleep(300);
    }
    if (zoomSteps > 0) QThread::msleep(1000);
    const std::optional<QPoint> at =
        FindPiece(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
    if (!at) {
        std::fprintf(stderr, "no piece found on the screen\n");
        stop();
        return std::nullopt;
    }
    const QString x = QString::number(at->x()), y = QString::number(at->y());
    Run("xdotool", {"mousemove", x, y, "mousedown", "1"});
    QThread::msleep(500);

    TRound round;
    const qint64 pid = run.processId();
    round.Rss = StatusMegabytes(pid, "VmRSS");
    round.Peak = StatusMegabytes(pid, "VmHWM");
    double before = CpuSeconds(pid);
    clock.restart();
    QThread::msleep(5000);
    round.Hold = 100 * (CpuSeconds(pid) - before) / (double(clock.elapsed()) / 1000);

    QStringList moves;
    for (int i = 0; i < 500; ++i)
        moves << "mousemove" << QString::number(at->x() + (i % 100) * 4)
              << QString::number(at->y() + (i / 100) * 20) << "sleep"
              << "0.01";
    before = CpuSeconds(pid);
    clock.restart();
    Run("xdotool", moves);
    round.Drag = 100 * (CpuSeconds(pid) - before) / (double(clock.elapsed()) / 1000);
    round.DragMsPerMove = (CpuSeconds(pid) - before) * 1000 / 500;
    Run("xdotool", {"mouseup", "1"});
    stop();
    return round;
}

std::string Figures(std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    char text[96];
    std::snprintf(text, sizeof text, "median %5.1f %s  (%.1f to %.1f)", v[v.size() / 2], unit,
                  v.front(), v.back());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // This program reads the screen in device pixels, whatever scale the players are given.
    const QByteArray inherited = qgetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QStringList players;
    QString scale = QString::fromLocal8Bit(inherited);
    int rounds = 3;
    int zoomSteps = 0;
    QString minPieces = "500", maxPieces = "540";
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i];
        else if (args[i] == "--rounds" && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == "--zoom-in" && i + 1 < args.size())
            zoomSteps = std::max(0, args[++i].toInt());
        else if (args[i] == "--pieces" && i + 1 < args.size() && args[i + 1].contains('-')) {
            const QStringList range = args[++i].split('-');
            minPieces = range.value(0);
            maxPieces = range.value(1);
        } else
            players << QFileInfo(args[i]).absoluteFilePath();
    }
    if (players.isEmpty()) players << JIGSAW_PLAYER;

    QTemporaryDir folder;
    const QString dir = folder.path();
    QFile::copy(JIGSAW_DEMO_DIR "/harbour.jpg", dir + "/harbour.jpg");
    QFile manifest(dir + "/project.json");
    if (!manifest.open(QIODevice::WriteOnly)) return 1;
    manifest.write(QString(R"({
  "Title": "%1", "PictureOrder": 1, "PresetRangeMin": %2, "PresetRangeMax": %3,
  "Pictures": [{"ID": 32042, "Name": "Harbour", "File": "harbour.jpg"}]
})")
                       .arg(kTitle, minPieces, maxPieces)
                       .toUtf8());
    manifest.close();
    const QString project = dir + "/drag.prj";
    Run(JIGSAW_PROJECT_TOOL, {"pack", dir + "/project.json", "-o", project});
    if (!QFile::exists(project)) {
        std::fprintf(stderr, "cannot make the project\n");
        return 1;
    }

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf(
        "screen %d x %d, scale %s, %d rounds, pieces %s-%s, %d zoom steps in\n", screen.width(),
        screen.height(), scale.isEmpty() ? "1" : scale.toLocal8Bit().constData(), rounds,
        minPieces.toLocal8Bit().constData(), maxPieces.toLocal8Bit().constData(), zoomSteps);
    std::vector<std::vector<TRound>> results(size_t(players.size()));
    for (int r = 0; r < rounds; ++r)
        for (qsizetype p = 0; p < players.size(); ++p)
            if (const std::optional<TRound> round =
                    Measure(players[p], project, scale, dir, zoomSteps))
                results[size_t(p)].push_back(*round);
    for (qsizetype p = 0; p < players.size(); ++p) {
        const std::vector<TRound>& rs = results[size_t(p)];
        std::printf("%s\n", players[p].toLocal8Bit().constData());
        if (rs.empty()) {
            std::printf("  no round measured\n");
            continue;
        }
        std::vector<double> hold, drag, perMove, rss, peak;
        for (const TRound& round : rs) {
            hold.push_back(round.Hold);
            drag.push_back(round.Drag);
            perMove.push_back(round.DragMsPerMove);
            rss.push_back(round.Rss);
            peak.push_back(round.Peak);
        }
        std::printf("  holding a piece still: %s of a core\n", Figures(hold, "%").c_str());
        std::printf("  dragging it:           %s of a core\n", Figures(drag, "%").c_str());
        std::printf("  CPU per pointer move:  %s\n", Figures(perMove, "ms").c_str());
        std::printf("  RSS with the game up:  %s\n", Figures(rss, "MB").c_str());
        std::printf("  peak RSS until then:   %s\n", Figures(peak, "MB").c_str());
    }
    return 0;
}
