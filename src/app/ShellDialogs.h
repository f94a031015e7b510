#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

#include "persist/HighScore.h"

namespace jigsaw {

class TJigsawProject2;

// What the win result window shows.
struct TWinResultText {
    QString Text;        // "You Win!", "Auto solve complete." or "You win but you cheat 3X"
    int PointSize = 18;  // 18 for a clean win, 14 otherwise
    QString Time;        // "Time Elapsed: 00:01:05"
    // The hall-of-fame table of the game's difficulty; empty when there is no file.
    std::vector<THighScoreData> HallOfFame;
};

// Where the About window goes: centred on the skin's area when a skin is in use, else by its
// own placement rule.
struct TAboutPlacement {
    std::optional<QSize> SkinSize;
    QPoint MainWindowTopLeft;
};

// Every question, message and modal window the main window puts before the player. The main
// window only talks to the player through this interface, so that tests can answer in its
// place; the game's own implementation shows the real windows.
class IShellDialogs {
  public:
    virtual ~IShellDialogs() = default;

    // The window the dialogs belong to, once it exists.
    virtual void SetOwner(QWidget* /*owner*/) {}

    // An error box with OK.
    virtual void ShowError(const QString& text) = 0;
    // A confirmation box with Yes and No; true for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // An information box with Yes and No; true for Yes.
    virtual bool AskInformation(const QString& text) = 0;
    // The report of an error that nobody handled: a message box with the error's text, after
    // which the program goes on.
    virtual void ShowErrorReport(const QString& text) = 0;

    // The file dialogs; nothing when the player cancels. `filter` is in the "Text|*.ext" form
    // of project files.
    virtual std::optional<QString> OpenFileName(const QString& title, const QString& filter) = 0;
    virtual std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                                const QString& defaultSuffix) = 0;

    // "Choose Image To Play": the position in the project's Pictures of the picture chosen.
    virtual int ChooseBitmap(const TJigsawProject2& project) = 0;
    // The About window: the project's About picture, or the built-in box without one.
    virtual void ShowAbout(const TJigsawProject2* project, const TAboutPlacement& placement) = 0;
    // The card of the mouse and key controls.
    virtual void ShowControls() {}
    // The win result window.
    virtual void ShowWinResult(const TWinResultText& result) = 0;
    // The result window of a lost game, with its three texts.
    virtual void ShowLoseResult(const QString& caption, const QString& text,
                                const QString& time) = 0;
    // "Play It Again": the modal result, 1 for "Try Again!".
    virtual int PlayAgain() = 0;
    // "Next Bitmap": the modal result, 1 next picture, 6 same picture, 2 stop.
    virtual int NextBitmap() = 0;
    // "Enter Your Name": the name as typed.
    virtual QString EnterName() = 0;
    // "Hall Of Fame" with its heading and the first ten entries of one table.
    virtual void ShowHallOfFame(const QString& heading,
                                const std::vector<THighScoreData>& table) = 0;
    // "Select Skin" over the project's skins, starting on `selection`: the selection the player
    // confirmed with "Ok", or nothing when the window was left otherwise.
    virtual std::optional<int32_t> SelectSkin(const TJigsawProject2& project,
                                              int32_t selection) = 0;
};

}  // namespace jigsaw
