#pragma once

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "app/Application.h"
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
class TQtIdleHook;
class TQtTimerFactory;
class TSoundHost;
class TSpriteDraw;
class TVxMediaPlayerCollection;
class TWaveMix;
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
};

// The command handler that menu items, banners, skin buttons and the play field's own buttons
// end in. Commands 1 to 11; any other number, or no main window yet, does nothing.
void ExecuteCommand(void* sender, uint32_t number, const TScriptParameter& parameter);
// Makes ExecuteCommand the handler that scripts call.
void InstallCommandHandler();

enum TCommand : uint32_t {
    cmOpenSavedGame = 1,
    cmSaveGame = 2,
    cmExit = 3,
    cmHelpContents = 4,
    cmAbout = 5,
    cmShowSolution = 6,
    cmAutoSolve = 7,
    cmSound = 8,
    cmSelectSkin = 9,
    cmOnePieceSolve = 10,
    cmOpenDocument = 11,
};

// The main window: finds and loads the project, sets up and runs a game, ends it, saves and
// restores it, and offers the commands.
class TfrmMain : public QMainWindow {
  public:
    // Creates the window and everything it owns, then reads the project and sets up the first
    // game (the creation sequence). Errors are reported and leave the window without a game.
    explicit TfrmMain(TShellContext context);
    ~TfrmMain() override;

    // The one main window, or none.
    [[nodiscard]] static TfrmMain* Instance() noexcept;

    // True once the program was asked to end (no project source, a project that cannot be
    // played); the event loop then ends at its first turn.
    [[nodiscard]] bool TerminateRequested() const noexcept { return FTerminateRequested; }

    // --- Start-up and project source
    void OpenProjectSource();
    void LoadProject(TMemoryStream& stream);
    void CloseGame();

    // --- Commands
    void RunCommand(uint32_t number, const TScriptParameter& parameter);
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

    // --- Game end and saved games
    void WinFlow();
    void LoseFlow();
    void RestartGame();
    void StopGame();
    void StopAndClose();
    void OpenSavedGame(const QString& name);
    void StartSavedGame(TJigsawFile& savedGame);

    // --- Keys
    void FormKeyDown(int key, TShiftState shift);

    // --- Menus
    void BuildPopupMenu(const TMenuTree& records);
    void BuildMenuBar(const TMenuTree& records);
    void SetMenuBarVisible(bool visible);

    // --- Set-up
    void SetUpGame(TJigsawFile* savedGame = nullptr);

    // --- Sounds
    [[nodiscard]] int FindEventSound(int event) const;
    void PlayChannel(int channel);
    void PlayEvent(int event) { PlayChannel(FindEventSound(event)); }
    void StartBackgroundMusic();
    void StopBackgroundMusic();
    void StopWaveSounds();
    void RebuildSoundChannels();

    // --- Reading the window's state (for the game flows and their tests)
    [[nodiscard]] TJigsawProject2& Project() noexcept { return *FProject; }
    [[nodiscard]] TSpriteDraw* PlayField() const noexcept { return FPlayField.get(); }
    [[nodiscard]] TfrmSolution* frmSolution() const noexcept { return FfrmSolution; }
    [[nodiscard]] int32_t SkinIndex() const noexcept { return FSkinIndex; }
    [[nodiscard]] TPlayFieldHost& Image321() noexcept { return *FImage321; }
    [[nodiscard]] TImageBack& ImageBack() noexcept { return *FImageBack; }
    [[nodiscard]] QWidget* pnlBanner() const noexcept { return FpnlBanner; }
    [[nodiscard]] TWindowStyle& WindowStyle() noexcept { return *FWindowStyle; }
    [[nodiscard]] QLabel* StatusPanel(int index) const;
    [[nodiscard]] QMenuBar* TBXToolbar1() const;
    [[nodiscard]] QMenu* TBXPopup() const noexcept { return FTBXPopup; }
    [[nodiscard]] bool HasPopupMenu() const noexcept { return FHasPopupMenu; }
    [[nodiscard]] bool SoundOn() const noexcept { return FSoundOn; }
    // The rules of the games: picture, difficulty, solve counter.
    [[nodiscard]] TGameSession& Session() noexcept { return FSession; }
    [[nodiscard]] TVxMediaPlayerCollection& MediaPlayers() noexcept { return *FMediaPlayerCollect; }
    [[nodiscard]] const TMemoryStream& ProjectBytes() const noexcept { return FProjectBytes; }

    // Shows an error that nobody handled, as the default report does, and goes on.
    void ReportError(const std::exception& error);
    // Runs `work`, reporting any error it raises.
    void Guarded(const std::function<void()>& work);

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
    void CreateSound();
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
    void StopSetUpOnStreamError();
    // The clock starts from `startTicks`: the project's allowance, or a restored game's reading.
    void CreatePlayField(const TJigsawSpriteCreator& creator, int32_t startTicks);

    // Mouse on the play area
    void Image321MouseDown(TMouseButton button, TShiftState shift, int x, int y);

    // The play field of the game in progress
    [[nodiscard]] bool HasPlayField() const noexcept;
    void FreePlayField();
    // Stops the clock without drawing anything over the pieces, and starts it again.
    void PausePlayField();
    void ResumePlayField();
    // The clock stands still while the window is minimised, with the "Paused" board up, and
    // goes on when the window is shown again.
    void MinimisedChanged(bool minimised);
    void RepaintPlayField();
    void PassKeyToPlayField(int key);
    void SelectAllPieces();
    // True when the press hit a piece.
    bool PassMouseDownToPlayField(TMouseButton button, TShiftState shift, int x, int y);
    void PiecesInRightPlace();
    // Status panels 0 and 1: the pieces still out of place and all pieces of the game in play;
    // empty without a game.
    void ShowPieceCounts();
    void ClockTick(int32_t counter);
    void CreateSolutionWindow();
    void DestroySolutionWindow();

    TShellContext FContext;
    IShellDialogs& FDialogs;

    // Components
    QLabel* FStatusPanels[6] = {};
    TImageBack* FImageBack = nullptr;
    QWidget* FpnlBanner = nullptr;
    TPlayFieldHost* FImage321 = nullptr;
    QMenu* FTBXPopup = nullptr;
    QAction* FTBXShow = nullptr;
    TfrmAbout* FSplash = nullptr;
    TfrmProgressInfo* FProgressInfo = nullptr;
    TfrmSolution* FfrmSolution = nullptr;
    bool FMenuBarFromProject = false;

    // The menu looks, the window styles and skins, and the banners.
    std::unique_ptr<TWindowStyle> FWindowStyle;

    // The event loop's timers and idle event, when the context lends none.
    std::unique_ptr<TQtTimerFactory> FOwnTimers;
    std::unique_ptr<TQtIdleHook> FOwnIdle;
    ITimerFactory* FTimers = nullptr;
    IIdleHook* FIdle = nullptr;

    // Sound
    std::unique_ptr<TSoundHost> FSoundHost;
    std::unique_ptr<TWaveMix> FWaveMix1;
    std::unique_ptr<TVxMediaPlayerCollection> FMediaPlayerCollect;

    // State
    std::unique_ptr<TJigsawProject2> FProject;
    std::unique_ptr<TSpriteDraw> FPlayField;
    QImage FSolutionImage;
    TMemoryStream FProjectBytes;
    TGameSession FSession;
    uint8_t FMagnet = 7;
    bool FSoundOn = true;
    bool FEventSoundsAvailable = false;
    int32_t FTimeTrialSeconds = 0;
    bool FCloseWithoutAsking = false;
    int32_t FSkinIndex = 0;
    bool FHasPopupMenu = false;
    uint8_t FWindowPosition = 4;
    std::unique_ptr<TBevelPoly> FBevelPoly;
    bool FTerminateRequested = false;
    // The play field that was paused when the window was minimised; none while not minimised.
    TSpriteDraw* FPausedWhileMinimised = nullptr;
    // The hall of fame could not be read, and the player has been told.
    bool FHallOfFameReported = false;
    // Why sounds could not be loaded or played, each told to the player once.
    std::set<std::string> FSoundErrorsReported;
    // The texts command 11 refused to open, each told to the player once.
    std::set<std::string> FDocumentsRefused;
    // Why sounds could not be loaded, told once the game they were loaded for is up.
    std::vector<std::string> FSoundLoadErrors;
    void ReportSoundError(const std::string& message);
    // The board the play field is given: the background picture's bytes and its style.
    TSpriteDrawParam FBoard;
};

}  // namespace jigsaw
