#pragma once

#include <QString>

#include "app/ShellDialogs.h"

class QFileDialog;
class QWidget;

namespace jigsaw {

// A filter of the "Text|*.a;*.b|Text|*.c" form (text and patterns in pairs) in Qt's form,
// "Text (*.a *.b);;Text (*.c)". A text that already names its patterns is kept as it is.
[[nodiscard]] QString QtFileFilter(const QString& filter);

// The game's own dialogs: message boxes, the desktop's file dialogs and the game's windows,
// all modal to the main window.
class TQtShellDialogs final : public IShellDialogs {
  public:
    // The windows are owned by `owner` while they are up; set it once the main window exists.
    void SetOwner(QWidget* owner) override { FOwner = owner; }

    void ShowError(const QString& text) override;
    bool Confirm(const QString& text) override;
    bool AskInformation(const QString& text) override;
    void ShowErrorReport(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& title, const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                        const QString& defaultSuffix) override;
    int ChooseBitmap(const TJigsawProject2& project) override;
    void ShowAbout(const TJigsawProject2* project, const TAboutPlacement& placement) override;
    void ShowControls() override;
    void ShowWinResult(const TWinResultText& result) override;
    void ShowLoseResult(const QString& caption, const QString& text, const QString& time) override;
    int PlayAgain() override;
    int NextBitmap() override;
    QString EnterName() override;
    void ShowHallOfFame(const QString& heading, const std::vector<THighScoreData>& table) override;
    std::optional<int32_t> SelectSkin(const TJigsawProject2& project, int32_t selection) override;

  private:
    // Saved games are the player's documents, wherever the game was started: the file dialogs
    // open in the documents folder (the home folder when there is none), and later in the
    // folder of the file last picked.
    [[nodiscard]] QString SavedGameFolder() const;
    std::optional<QString> Picked(QFileDialog& dialog);

    QWidget* FOwner = nullptr;
    QString FLastFolder;
};

}  // namespace jigsaw
