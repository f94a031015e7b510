#pragma once

// The main window in tests: scripted answers in place of the player, a manual clock, an idle
// event run by hand, a silent audio output pulled by the test, and projects made on the spot
// and played from a file in a private folder that is also the current directory.

#include <gtest/gtest.h>

#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ShellDialogs.h"
#include "app/frmMain.h"
#include "engine/PlayFieldFixture.h"
#include "project/JigsawProject2.h"
#include "sound/AudioOutput.h"

// Readable failures for Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace jigsaw::test {

// Answers every question from queues the test fills and writes down what was asked, one line
// per window: "Error|text", "Confirm|text", "Information|text", "Report|text", "Open|title",
// "Save|title", "Choose", "About", "Controls", "Win|text", "Lose|caption|text|time", "PlayAgain",
// "NextBitmap", "EnterName", "HallOfFame|heading", "SelectSkin|selection". An empty queue
// answers No, Cancel or 0.
class TScriptedDialogs final : public IShellDialogs {
  public:
    void ShowError(const QString& text) override { Write("Error|" + text); }
    bool Confirm(const QString& text) override;
    bool AskInformation(const QString& text) override;
    void ShowErrorReport(const QString& text) override { Write("Report|" + text); }
    std::optional<QString> OpenFileName(const QString& title, const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                        const QString& defaultSuffix) override;
    int ChooseBitmap(const TJigsawProject2& project) override;
    void ShowAbout(const TJigsawProject2* project, const TAboutPlacement& placement) override;
    void ShowControls() override { Write("Controls"); }
    void ShowWinResult(const TWinResultText& result) override;
    void ShowLoseResult(const QString& caption, const QString& text, const QString& time) override;
    int PlayAgain() override;
    int NextBitmap() override;
    QString EnterName() override;
    void ShowHallOfFame(const QString& heading, const std::vector<THighScoreData>& table) override;
    std::optional<int32_t> SelectSkin(const TJigsawProject2& project, int32_t selection) override;

    // True when some line of the log starts with `prefix`.
    [[nodiscard]] bool Asked(const QString& prefix) const;
    [[nodiscard]] int Count(const QString& prefix) const;

    std::vector<QString> Log;
    std::deque<bool> Confirms;
    std::deque<bool> Informations;
    std::deque<int> Choices;  // positions in the project's picture list
    std::deque<int> PlayAgains;
    std::deque<int> NextBitmaps;
    std::deque<QString> Names;
    std::deque<std::optional<QString>> OpenNames;
    std::deque<std::optional<QString>> SaveNames;
    std::deque<std::optional<int32_t>> SkinChoices;  // nothing for Cancel
    QString SaveFilter;
    QString SaveSuffix;
    TWinResultText LastWin;
    std::vector<THighScoreData> LastHallOfFame;
    // Runs when the play-again question is up, before it is answered.
    std::function<void()> OnPlayAgain;
    // Runs when a confirmation is up, before it is answered; it may throw, as a box that
    // cannot be shown does.
    std::function<void()> OnConfirm;

  private:
    void Write(const QString& line) { Log.push_back(line); }
};

// A JPEG of one colour, and a wave of one level.
[[nodiscard]] std::vector<uint8_t> Picture(QColor color, QSize size = {160, 120});
[[nodiscard]] std::vector<uint8_t> Wave(int16_t level, double seconds = 2.0);

// Adds puzzle pictures with identifiers first, first + 1, ... in distinct colours.
void AddPictures(TJigsawProject2& project, int count, uint32_t first = 1);
// Adds a board background (an identifier with its low 16 bits zero).
void AddBackground(TJigsawProject2& project, uint32_t id = 0x10000);
// Adds a sound and binds it to the event.
void AddEventSound(TJigsawProject2& project, int event, uint32_t id, int16_t level);
// A project stream of the project.
[[nodiscard]] std::vector<uint8_t> Bytes(TJigsawProject2& project);
// A new project without menus, so the window keeps its designed menu.
[[nodiscard]] std::unique_ptr<TJigsawProject2> NewProject(const std::string& title = "Test Game");

class TShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the private folder, written.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
    [[nodiscard]] std::string PathOf(const std::string& name) const;
    // Starts the main window with the arguments, the program being `application`.
    TfrmMain& Start(std::vector<std::string> arguments, std::string application = {});
    // Writes the project to "game.prj" and starts the main window with it.
    TfrmMain& Play(TJigsawProject2& project);

    TSpriteDraw& Field() { return *Window->PlayField(); }
    // Ticks the game clock `seconds` times.
    void Tick(int seconds);
    // Has the play field solve the whole puzzle by itself (the player's answer to its question
    // is Yes), without the command that counts it as help, and runs its animation until the
    // game is over.
    void SolveAsThePlayer();
    // Runs the solve animation (timers of 10 and 20 ms) until no solve timer runs.
    void RunSolveAnimation();
    // The level of the background music (event 0) and everything else now heard.
    [[nodiscard]] double Loudness();

    QTemporaryDir Dir;
    QString OldDirectory;
    std::string Player;  // a program file without a project appended
    TScriptedDialogs Dialogs;
    TManualClock Clock;
    TTestIdle Idle;
    // The player waits before it shows the progress window of a cut; here it shows it at once,
    // so that a test sees it whatever the machine's speed.
    std::chrono::milliseconds ProgressWindowDelay{0};
    std::shared_ptr<TAudioOutput> Output = TAudioOutput::CreateManual();
    std::unique_ptr<TfrmMain> Window;
};

}  // namespace jigsaw::test
