#pragma once

#include <QMainWindow>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QTimer>
#include <QKeyCombination>
#include <QKeySequence>

#include "app/Application.h"
#include "project/ShellCommands.h"
#include "base/MemoryStream.h"
#include "engine/BevelPoly.h"
#include "engine/PlayFieldSeams.h"
#include "graphics/Bitmap32.h"
#include "persist/HighScore.h"
#include "project/JigsawProject2.h"
#include "project/ScriptParameter.h"
#include "session/GameSession.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace jigsaw {

class IShellDialogs;
class TAudioOutput;
class TJigsawFile;
class TJigsawSpriteCreator;
class TPlayFieldHost;
class TEventLoopSeams;
class TCommandRouter;
class TShellSound;
class TSpriteDraw;
class TfrmAbout;
class TfrmProgressInfo;
class TfrmSolution;
class TImageBack;
class TWindowStyle;

// What the main window is given by the process that starts it.
struct TShellContext {
    // The running program's full file path: where an embedded project is looked for, and the
    // application a saved game names.
    std::string ApplicationPath;
    // The command-line arguments after the program's own name.
    std::vector<std::string> Arguments;
    // Every question and modal window goes through this; not owned, outlives the window.
    IShellDialogs* Dialogs = nullptr;
    // Where the sounds are heard.
    std::shared_ptr<TAudioOutput> AudioOutput;
    // The timers and the idle event the play field runs on; the event loop's own when none is
    // given. Not owned.
    ITimerFactory* Timers = nullptr;
    IIdleHook* Idle = nullptr;
    // How long the pieces are cut before the progress window comes up: most cuts take a few
    // milliseconds, and a window that flashes up for one frame tells the player nothing.
    std::chrono::milliseconds ProgressWindowDelay{100};
};

// Runs a command as a project's script does: through the handler the main window gave the
// script layer. Commands 1 to 26; any other number, or no main window, does nothing.
void ExecuteCommand(void* sender, uint32_t number, const TScriptParameter& parameter);

// The panels of the status bar, left to right.
enum class TStatusPanel : int {
    // The pieces still out of place, and all pieces of the game in play; empty without a game.
    PiecesLeft,
    PiecesTotal,
    // Fixed words, set once when the window is made.
    Easy,
    Medium,
    // How to bring the menu back while it is hidden.
    MenuHint,
    // The clock; empty after a win or a loss.
    Clock,
    // "N of M pieces in place (P %)"; empty without a game.
    Progress,
};
inline constexpr int kStatusPanelCount = 7;


// The progress of a game as the player reads it: "N of M pieces in place (P %)", the per cent
// rounded down, so that 100 % means done.
[[nodiscard]] QString ProgressText(int32_t inPlace, int32_t total);

// The main window: finds and loads the project, sets up and runs a game, ends it, saves and
// restores it, and offers the commands.
class TfrmMain : public QMainWindow {
  public:
    // Creates the window and everything it owns, then reads the project and sets up the first
    // game (the creation sequence). Errors are reported and leave the window without a game.
    explicit TfrmMain(TShellContext context);
    ~TfrmMain() override;

    // True once the program was asked to end (no project source, a project that cannot be
    // played); the event loop then ends at its first turn.
    [[nodiscard]] bool TerminateRequested() const noexcept { return FTerminateRequested; }

    // --- Start-up and project source
    void OpenProjectSource();
    void LoadProject(TMemoryStream& stream);
    void CloseGame();

    // --- Commands
    // Every command, whatever its source, comes here through the router, which reports its
    // errors.
    void RunCommand(uint32_t number, const TScriptParameter& parameter);
    // The play aids: undo, redo, gathering the edges, tidying up and the two view toggles.
    void RunPlayAid(uint32_t number);
    void tbxOpenFromProjectClick();
    void tbxSaveClick();
    void tbxExitClick();
    void tbxHelpContentClick();
    void tbxAboutClick();
    void TBXShowClick();
    void tbxAutoSolveClick();
    void tbxSoundClick();
    void tbxOnePieceSolveClick();
    void OpenDocument(const TScriptParameter& parameter);
    // Gives up the game in progress when the player agrees (it is not won and enters no hall of
    // fame) and sets up another, as at the start.
    void NewGame();
    void ShowControlsCard();
    // Turns the selection, or the piece under the pointer, a quarter.
    void TurnByKey(bool clockwise);
    // The command a key runs by default, unless a menu of the window gives the key to an item.
    [[nodiscard]] std::optional<uint32_t> AidCommandForKey(QKeyCombination key) const;
    // The item of the window's menus that has the key, or none.
    [[nodiscard]] QAction* MenuItemWithKey(const QKeySequence& key) const;
    // Runs the menu item or else the command of a key; false when the key runs neither.
    bool RunCommandKey(QKeyCombination key);

    // The progress text of the game in play, empty without one.
    [[nodiscard]] QString Progress() const;

    // --- Game end and saved games
    void WinFlow();
    void LoseFlow();
    void RestartGame();
    void StopGame();
    void StopAndClose();
    void OpenSavedGame(const QString& name);
    void StartSavedGame(TJigsawFile& savedGame);
    // The picture of this project, not the one in play, a saved game of version 4 from this
    // program names; none otherwise.
    [[nodiscard]] const TBMPData* OtherPictureOf(const TJigsawFile& file) const;

    // --- Keys
    void FormKeyDown(int key, TShiftState shift);

    // --- Menus
    void BuildPopupMenu(const TMenuTree& records);
    void BuildMenuBar(const TMenuTree& records);
    void SetMenuBarVisible(bool visible);

    // --- Set-up
    void SetUpGame(TJigsawFile* savedGame = nullptr);

    // --- Sounds
    [[nodiscard]] TShellSound& Sound() noexcept { return *FSound; }

    // --- Reading the window's state (for the game flows and their tests)
    [[nodiscard]] TJigsawProject2& Project() noexcept { return *FProject; }
    [[nodiscard]] TSpriteDraw* PlayField() const noexcept { return FPlayField.get(); }
    [[nodiscard]] TfrmSolution* frmSolution() const noexcept { return FfrmSolution; }
    // The skin the window wears: the project's, which choosing another one changes.
    [[nodiscard]] int32_t SkinIndex() const noexcept { return FProject ? FProject->SkinIndex : 0; }
    [[nodiscard]] TPlayFieldHost& Image321() noexcept { return *FImage321; }
    [[nodiscard]] TImageBack& ImageBack() noexcept { return *FImageBack; }
    [[nodiscard]] QWidget* pnlBanner() const noexcept { return FpnlBanner; }
    [[nodiscard]] TWindowStyle& WindowStyle() noexcept { return *FWindowStyle; }
    [[nodiscard]] QLabel* StatusPanel(TStatusPanel panel) const;
    [[nodiscard]] QMenuBar* TBXToolbar1() const;
    [[nodiscard]] QMenu* TBXPopup() const noexcept { return FTBXPopup; }
    [[nodiscard]] bool HasPopupMenu() const noexcept { return FHasPopupMenu; }
    // The rules of the games: picture, difficulty, solve counter.
    [[nodiscard]] TGameSession& Session() noexcept { return FSession; }
    [[nodiscard]] const TMemoryStream& ProjectBytes() const noexcept { return FProjectBytes; }

    // Shows an error that nobody handled, as the default report does, and goes on.
    void ReportError(const std::exception& error);
    // Runs `work`, reporting any error it raises.
    void Guarded(const std::function<void()>& work);

    // The project's position code for the window (below), the designed one without a project.
    [[nodiscard]] uint8_t WindowPosition() const noexcept {
        return FProject ? FProject->WindowPosition : 4;
    }
    // Where the window goes when it leaves the maximised state, by the toolkit's position codes
    // that projects carry: 0 where it was designed, 1 to 3 where the desktop puts it, 4 to 7
    // centred on the screen. Answers nothing for codes that leave it to the desktop.
    [[nodiscard]] static std::optional<QRect> RestoredGeometry(uint8_t positionCode,
                                                               const QRect& screen);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Creation
    void CreateComponents();
    QStatusBar* CreateStatusBar();
    void CreateDesignedMenu();
    void FormCreate();
    void Terminate();
    void ShowSplash();
    void HideSplash();
    bool FormCloseQuery();
    void FormDestroy();
    void TBXToolbar1VisibleChanged();
    QAction* AddCommandItem(QWidget* container, const QString& caption, uint32_t command);
    // Empties the menus built from the project before the project goes.
    void ClearProjectMenus();

    // The end of a game
    // The hall of fame from its file (empty without one), or none when the file cannot be read.
    std::optional<THighScore> ReadHallOfFame();
    // Enters a clean win's time when it qualifies, and writes the file again.
    void EnterHallOfFame(THighScore& scores);

    // Set-up
    void SetUpGameSteps(TJigsawFile* savedGame);
    // The picture of the game, decoded; the piece shapes stored for it, or none. False when
    // there is no picture to play.
    bool LoadPicture(const TJigsawFile* savedGame, const std::vector<uint32_t>*& shapes);
    std::unique_ptr<TJigsawSpriteCreator> MakeCreator(TJigsawFile* savedGame,
                                                      std::unique_ptr<TJigsawFile>& presetGame);
    void ConfigureCreator(TJigsawSpriteCreator& creator, const std::vector<TPieceEdges>* shapes);
    void MakePieces(TJigsawSpriteCreator& creator);
    void ApplyTheme();
    void ApplyWindowStyle();
    void SelectSkin();
    void ShowForTheCut();
    void HideForTheCut();
    void StopSetUpOnStreamError();
    // The clock starts from `startTicks`: the project's allowance, or a restored game's reading.
    // The play field takes the creator's pieces; the creator is spent. `decoded`, when not
    // empty, is the picture the game was cut from, for the first cut of a scaled view.
    void CreatePlayField(TJigsawSpriteCreator&& creator, int32_t startTicks, TBitmap32 decoded);

    // Mouse on the play area
    void Image321MouseDown(TMouseButton button, TShiftState shift, int x, int y);

    // The play field of the game in progress
    [[nodiscard]] bool HasPlayField() const noexcept;
    void FreePlayField();
    // Whether the clock of the game in play runs now: there is a game, it is neither won nor
    // lost, and no pause holds it. Everything that stops the clock for a while asks this, so
    // that none starts a clock that stood still.
    [[nodiscard]] bool ClockRuns() const noexcept;
    // Stops a running clock without drawing anything over the pieces; true when it did, and
    // only then may ResumePlayField start it again.
    bool PausePlayField();
    void ResumePlayField();
    // The clock stands still while the window is minimised, with the "Paused" board up, and
    // goes on when the window is shown again.
    void MinimisedChanged(bool minimised);
    void RepaintPlayField();
    void PassKeyToPlayField(int key);
    // The zoom commands: a step in or out or back to 100 % about the view's centre, or the
    // solved picture fitted to the view.
    void ZoomCommand(uint32_t command);
    // Shows the zoom for a moment: on the status bar, or in the title of a window without one.
    void ShowZoom(double zoom);
    void SelectAllPieces();
    // True when the press hit a piece.
    bool PassMouseDownToPlayField(TMouseButton button, TShiftState shift, int x, int y);
    void PiecesInRightPlace();
    // The piece counts on the status bar.
    void ShowPieceCounts();
    void ClockTick(int32_t counter);
    void CreateSolutionWindow();
    void DestroySolutionWindow();

    TShellContext FContext;
    IShellDialogs& FDialogs;

    // Components
    QLabel* FStatusPanels[kStatusPanelCount] = {};
    TImageBack* FImageBack = nullptr;
    QWidget* FpnlBanner = nullptr;
    TPlayFieldHost* FImage321 = nullptr;
    QMenu* FTBXPopup = nullptr;
    QTimer* FZoomShown = nullptr;  // ends the showing of the zoom
    QLabel* FZoomLabel = nullptr;  // the zoom on the play area, for a window without a title
    QAction* FTBXShow = nullptr;
    TfrmAbout* FSplash = nullptr;
    TfrmProgressInfo* FProgressInfo = nullptr;
    TfrmSolution* FfrmSolution = nullptr;
    bool FMenuBarFromProject = false;

    // Where the commands go; the script layer holds it weakly.
    std::shared_ptr<TCommandRouter> FCommands;

    // The menu looks, the window styles and skins, and the banners.
    std::unique_ptr<TWindowStyle> FWindowStyle;

    // The timers and idle event the play field runs on.
    std::unique_ptr<TEventLoopSeams> FLoop;

    // The channels, the music and the event sounds.
    std::unique_ptr<TShellSound> FSound;

    // State
    std::unique_ptr<TJigsawProject2> FProject;
    std::unique_ptr<TSpriteDraw> FPlayField;
    QImage FSolutionImage;
    TMemoryStream FProjectBytes;
    TGameSession FSession;
    bool FCloseWithoutAsking = false;
    bool FHasPopupMenu = false;
    std::unique_ptr<TBevelPoly> FBevelPoly;
    bool FTerminateRequested = false;
    // The size a maximised or full-screen window had when it was hidden for a restart or a
    // restore, which the window manager gives it back once it is shown again.
    QSize FSizeWhenHidden;
    Qt::WindowStates FStateWhenHidden;
    // The play field that was paused when the window was minimised; none while not minimised.
    TSpriteDraw* FPausedWhileMinimised = nullptr;
    // The hall of fame could not be read, and the player has been told.
    bool FHallOfFameReported = false;
    // The texts command 11 refused to open, each told to the player once.
    std::set<std::string> FDocumentsRefused;
    // The board the play field is given: the background picture's bytes and its style.
    TSpriteDrawParam FBoard;
};

}  // namespace jigsaw
