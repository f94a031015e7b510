#pragma once

// Driving the real player on an X server (Xvfb) with real input: xdotool moves the pointer,
// clicks and types; the screen is read back through Qt; saved games and the hall of fame are
// read with the project tool.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "Json.h"

namespace jigsaw::e2e {

// Runs a shell command and answers what it printed.
std::string Shell(const std::string& command);
// Quotes a text for the shell.
std::string Quote(const std::string& text);

// The visible windows whose name matches the regular expression (xdotool's search).
std::vector<std::string> Windows(const std::string& name);
// Waits until a window of that name is visible (or is gone); false after `ms`.
bool WaitForWindow(const std::string& name, int ms = 20000);
bool WaitWhileWindow(const std::string& name, int ms = 20000);
// Waits until exactly `count` visible windows have that name: a message box bears the
// program's title, as its main window does.
bool WaitForWindows(const std::string& name, size_t count, int ms = 20000);

void Key(const std::string& keys);
void Type(const std::string& text);
void Click(int x, int y, int button = 1);
// A click at a position inside a window, relative to its top-left corner.
void ClickIn(const std::string& window, int x, int y);
// Presses at the start, moves in steps and releases at the end, as a hand does.
void Drag(int x0, int y0, int x1, int y1);
void Pause(int ms);

// The whole screen; saved as `name`.png among the test's screenshots when a name is given.
QImage Grab(const std::string& name = {});
// The grey of the empty board, with no background picture (and of the banner strip).
constexpr QRgb kEmptyBoard = 0xFFABABAB;
double Luminance(QRgb c);
// Paints the root window magenta, so that what lies beneath a window shows on the screen;
// Beneath tells that magenta.
void PaintTheRoot();
bool Beneath(QRgb c);
// Where a window's client area lies on the screen (xwininfo counts a window manager's frame
// right, where xdotool adds it twice).
QRect ClientArea(const std::string& window);
// The first row of the play area: where the menu bar, light, gives way to the board (below the
// banner strip when there is one); -1 while there is no such row (the main window is not on the
// screen yet).
int PlayAreaTop(const QImage& screen);
// Waits until the main window is on the screen with its play area, and answers that row.
int WaitForPlayArea(int ms = 30000);
// Waits until a file exists.
bool WaitForFile(const std::string& path, int ms = 10000);

// The project tool's JSON output for a saved game or a hall-of-fame file.
tool::TJson ToolJson(const std::string& arguments);
// Packs a manifest into a project file with the project tool; whether the tool succeeded.
bool PackManifest(const std::string& manifest, const std::string& project);

// What a saved game says of one piece.
struct TPieceView {
    int Row = 0, Col = 0;
    int X = 0, Y = 0, HomeX = 0, HomeY = 0, Width = 0, Height = 0, Rotation = 0, Placed = 0;
    [[nodiscard]] int ShownWidth() const { return Rotation % 2 ? Height : Width; }
    [[nodiscard]] int ShownHeight() const { return Rotation % 2 ? Width : Height; }
    [[nodiscard]] int CentreX() const { return X + ShownWidth() / 2; }
    [[nodiscard]] int CentreY() const { return Y + ShownHeight() / 2; }
};

struct TSavedView {
    int PiecesX = 0, PiecesY = 0;
    std::vector<TPieceView> Pieces;  // row by row
};

// The pieces of a saved game, as the project tool reads them.
TSavedView ReadSaved(const std::string& file);

// openbox on the test's X server, for what a window manager changes: frames, focus, stacking.
// It is in charge once the constructor returns; it ends with the object.
class TWindowManager {
  public:
    TWindowManager();
    ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

  private:
    QProcess FProcess;
};

class TPlayerRun;
// Saves the game in progress through the game's own menu and the real file dialog, as `file`
// in the run's folder.
void SaveThroughTheDialog(const std::string& menuKey, const std::string& saveKey,
                          const std::string& file, const TPlayerRun& run);

// One run of a player program in a private folder (its current directory and home).
class TPlayerRun {
  public:
    TPlayerRun();
    ~TPlayerRun();

    // Before Start: sets a variable of the program's environment.
    void SetEnvironment(const QString& name, const QString& value);
    // Before Start: the program's standard error goes to that file instead of the test's.
    void SetErrorFile(const std::string& path);
    void Start(const QString& program, const QStringList& arguments = {});
    // Waits for the program to end; its exit code, or -1 when it does not end in time.
    int WaitForExit(int ms = 20000);
    [[nodiscard]] bool Running() const { return FProcess.state() != QProcess::NotRunning; }
    [[nodiscard]] std::string Path(const std::string& name) const;
    [[nodiscard]] std::string Folder() const { return FDir.path().toStdString(); }

  private:
    QTemporaryDir FDir;
    QProcess FProcess;
};

}  // namespace jigsaw::e2e
