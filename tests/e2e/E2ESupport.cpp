#include "E2ESupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace jigsaw::e2e {

namespace {

// The tests read the screen through Qt, so they need an application object on the X server.
class TQtEnvironment : public ::testing::Environment {
  public:
    // QGuiApplication keeps references to argc and argv, so they are static and outlive this call.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "e2e_tests";
        static char* argv[] = {name, nullptr};
        FApplication = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Destroys the application while the test program is still running normally, not during the
    // destruction of static objects.
    void TearDown() override { FApplication.reset(); }

  private:
    std::unique_ptr<QGuiApplication> FApplication;
};

// The initialiser registers the environment before main runs, and GoogleTest takes ownership of
// the object. The variable exists just to have that call made.
[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

// Runs the command and returns its standard output, blocking until the output is closed. The exit
// status is dropped, so a caller that needs it has to print it, as PackManifest does. If no pipe
// can be opened the result is empty, the same as for a silent command.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

// Inside single quotes the shell leaves all characters alone except the quote itself, which is
// written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The name is a regular expression, which is why callers anchor it with ^ and $. The result holds
// one window ID per line of output, so "12\n34\n" gives "12" and "34"; no match gives an empty
// list.
std::vector<std::string> Windows(const std::string& name) {
    const std::string out =
        Shell("xdotool search --onlyvisible --name " + Quote(name) + " 2>/dev/null");
    std::vector<std::string> ids;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        // Without a final newline, end is npos and the length is huge; substr cuts it to what is
        // left.
        const std::string line = out.substr(start, end - start);
        if (!line.empty()) ids.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ids;
}

bool WaitForWindow(const std::string& name, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!Windows(name).empty()) {
            Pause(300);  // let it paint
            return true;
        }
        Pause(100);
    }
    return false;
}

bool WaitWhileWindow(const std::string& name, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (Windows(name).empty()) return true;
        Pause(100);
    }
    return false;
}

// Waits for exactly this many windows; more than count keeps it waiting too.
bool WaitForWindows(const std::string& name, size_t count, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (Windows(name).size() == count) {
            Pause(300);
            return true;
        }
        Pause(100);
    }
    return false;
}

// The keys reach the shell unquoted, so a caller can pass several separated by spaces.
void Key(const std::string& keys) {
    Shell("xdotool key " + keys);
    Pause(250);
}

void Type(const std::string& text) {
    Shell("xdotool type --delay 40 " + Quote(text));
    Pause(200);
}

void Click(int x, int y, int button) {
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
          std::to_string(button));
    Pause(250);
}

// The coordinates count from the window's top-left corner, whereas Click takes those of the
// screen.
void ClickIn(const std::string& window, int x, int y) {
    Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
          std::to_string(y) + " click 1");
    Pause(250);
}

// The whole stroke is one xdotool command, with steps between press and release so that the player
// sees a moving pointer. Multiplying before dividing keeps the steps even and ends exactly on the
// target: from 100 to 200 the stops are 112, 125, 137 and so on to 200.
void Drag(int x0, int y0, int x1, int y1) {
    std::string command = "xdotool mousemove " + std::to_string(x0) + " " + std::to_string(y0) +
                          " mousedown 1 sleep 0.1";
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        command += " mousemove " + std::to_string(x0 + (x1 - x0) * i / steps) + " " +
                   std::to_string(y0 + (y1 - y0) * i / steps) + " sleep 0.05";
    command += " mouseup 1";
    Shell(command);
    Pause(300);
}

// Blocks this thread without running Qt events; the player is another process and carries on.
void Pause(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Window 0 is the whole screen. The fixed pixel format lets tests compare colours directly; an
// empty name saves no picture.
QImage Grab(const std::string& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!name.empty()) {
        QDir().mkpath(JIGSAW_E2E_SHOTS);
        image.save(QString(JIGSAW_E2E_SHOTS) + "/" + QString::fromStdString(name) + ".png");
    }
    return image;
}

double Luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Paints a magenta that Beneath recognises, so a test can tell where the root window shows
// through.
void PaintTheRoot() {
    Shell("xsetroot -solid '#ff00ff'");
}

bool Beneath(QRgb c) {
    return qRed(c) > 235 && qGreen(c) < 20 && qBlue(c) > 235;
}

QRect ClientArea(const std::string& window) {
    const std::string out = Shell("xwininfo -id " + window);
    // Reads the number after the first occurrence of the label; atoi skips the spaces between. A
    // missing label gives -1.
    auto value = [&](const std::string& key) {
        const size_t at = out.find(key);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size());
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
            value("Height:")};
}

namespace {

// The banner strip lies between the menu bar and the board: the empty-board grey from edge to
// edge but for its banner, centred with 2 rows of the strip above and below it. Answers the
// first row below the strip, or `top` when no strip starts there.
int BelowBannerStrip(const QImage& screen, int top) {
    const int middle = screen.width() / 2;
    auto grey = [&](int x, int y) { return (screen.pixel(x, y) | 0xFF000000) == kEmptyBoard; };
    // A strip starts with two grey rows followed by the banner in the middle column; anything else
    // means the board starts at top.
    if (top + 3 >= screen.height() || !grey(3, top) || !grey(middle, top) ||
        !grey(middle, top + 1) || grey(middle, top + 2))
        return top;
    int y = top + 2;
    while (y < screen.height() && !grey(middle, y)) ++y;
    // For top = 24 and a banner of 60 rows, y goes from 26 to 86 and the result is 88. Fewer than
    // 20 rows is not taken for a banner.
    if (y - (top + 2) < 20 || y + 2 >= screen.height()) return top;
    for (int k = top; k < y + 2; ++k)
        if (!grey(3, k)) return top;
    return y + 2;
}

}  // namespace

int PlayAreaTop(const QImage& screen) {
    // The menu bar is light; the board (a picture or the empty-board grey) is darker. The first
    // run of ten darker rows at the left edge is the top of the play area, or of the banner
    // strip above it.
    if (Luminance(screen.pixel(3, 0)) < 200) return -1;
    // Ten rows in a row are required so that a thin dark line is not taken for the board. The
    // search ends at row 200.
    for (int y = 1; y + 10 < screen.height() && y < 200; ++y) {
        bool dark = true;
        for (int k = 0; k < 10 && dark; ++k) dark = Luminance(screen.pixel(3, y + k)) < 200;
        if (dark) return BelowBannerStrip(screen, y);
    }
    return -1;
}

int WaitForPlayArea(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const int top = PlayAreaTop(Grab());
        if (top > 0) {
            Pause(500);  // the first frame
            return top;
        }
        Pause(200);
    }
    return -1;
}

bool WaitForFile(const std::string& path, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (QFile::exists(QString::fromStdString(path))) {
            Pause(200);
            return true;
        }
        Pause(100);
    }
    return false;
}

// The arguments are a ready piece of shell command, so callers quote paths themselves.
tool::TJson ToolJson(const std::string& arguments) {
    return tool::TJson::Parse(Shell(Quote(JIGSAW_PROJECT_TOOL) + " " + arguments));
}

// With the tool's own output discarded, the echoed exit status is all that Shell returns.
bool PackManifest(const std::string& manifest, const std::string& project) {
    return Shell(Quote(JIGSAW_PROJECT_TOOL) + " pack " + Quote(manifest) + " -o " + Quote(project) +
                 " >/dev/null 2>&1; echo $?") == "0\n";
}

TSavedView ReadSaved(const std::string& file) {
    const tool::TJson json = ToolJson("jsw " + Quote(file));
    TSavedView view;
    view.PiecesX = int(json.Get("PiecesX")->AsInteger());
    view.PiecesY = int(json.Get("PiecesY")->AsInteger());
    int index = 0;
    for (const tool::TJson& p : json.Get("Pieces")->AsArray()) {
        TPieceView piece;
        // Pieces are listed row by row: with 6 columns, index 14 is row 2, column 2. The max
        // avoids a division by zero.
        piece.Row = index / std::max(view.PiecesX, 1);
        piece.Col = index % std::max(view.PiecesX, 1);
        auto field = [&](const char* name) { return int(p.Get(name)->AsInteger()); };
        piece.X = field("X");
        piece.Y = field("Y");
        piece.HomeX = field("HomeX");
        piece.HomeY = field("HomeY");
        piece.Width = field("Width");
        piece.Height = field("Height");
        piece.Rotation = field("Rotation");
        piece.Placed = field("Placed");
        view.Pieces.push_back(piece);
        ++index;
    }
    return view;
}

// A failed ASSERT leaves just this function, and the calling test goes on. The name is typed
// without a folder and then looked for in the run's own folder.
void SaveThroughTheDialog(const std::string& menuKey, const std::string& saveKey,
                          const std::string& file, const TPlayerRun& run) {
    Key(menuKey);
    Key(saveKey);
    ASSERT_TRUE(WaitForWindow("^Save Jigsaw Data$")) << "no save dialog";
    Type(file);
    Key("Return");
    ASSERT_TRUE(WaitWhileWindow("^Save Jigsaw Data$"));
    ASSERT_TRUE(WaitForFile(run.Path(file)));
}

TWindowManager::TWindowManager() {
    FProcess.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    FProcess.start("openbox", {"--sm-disable"});
    EXPECT_TRUE(FProcess.waitForStarted(5000)) << "openbox does not start";
    // It is in charge once it names itself on the root window.
    QElapsedTimer clock;
    clock.start();
    while (Shell("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") ==
               std::string::npos &&
           clock.elapsed() < 10000)
        Pause(50);
    Pause(200);
}

TWindowManager::~TWindowManager() {
    FProcess.terminate();
    FProcess.waitForFinished(5000);
}

TPlayerRun::TPlayerRun() {
    FProcess.setWorkingDirectory(FDir.path());
    // A copy of the environment as it is now: a variable set with qputenv must be in place before
    // the run is constructed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", FDir.path());
    environment.insert("XDG_CONFIG_HOME", FDir.path() + "/config");
    environment.insert("XDG_RUNTIME_DIR", FDir.path());
    environment.insert("SDL_AUDIODRIVER", "dummy");
    // The scatter decides whether every piece can be reached by the scripted hand; a fixed seed
    // makes each run lay the pieces the same way.
    if (!environment.contains("JIGSAW_SEED")) environment.insert("JIGSAW_SEED", "20261218");
    environment.remove("QT_QPA_PLATFORM");
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
}

// Kills a player that is still running, then waits up to five seconds for the process to end.
TPlayerRun::~TPlayerRun() {
    if (Running()) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

void TPlayerRun::SetEnvironment(const QString& name, const QString& value) {
    QProcessEnvironment environment = FProcess.processEnvironment();
    environment.insert(name, value);
    FProcess.setProcessEnvironment(environment);
}

// Standard output is still forwarded; errors go to the file instead. Call it before Start.
void TPlayerRun::SetErrorFile(const std::string& path) {
    FProcess.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    FProcess.setStandardErrorFile(QString::fromStdString(path));
}

void TPlayerRun::Start(const QString& program, const QStringList& arguments) {
    FProcess.start(program, arguments);
    ASSERT_TRUE(FProcess.waitForStarted(5000));
}

// Gives -1 both when the time runs out and when the player crashed; otherwise its exit code.
int TPlayerRun::WaitForExit(int ms) {
    if (!FProcess.waitForFinished(ms)) return -1;
    return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}

std::string TPlayerRun::Path(const std::string& name) const {
    return (FDir.path() + "/" + QString::fromStdString(name)).toStdString();
}

}  // namespace jigsaw::e2e
