#include "app/QtShellDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>

#include "app/Application.h"
#include "app/QtText.h"
#include "app/Win.h"
#include "app/frmAbout.h"
#include "app/frmChooseBitmap.h"
#include "app/frmControls.h"
#include "app/frmEnterName.h"
#include "app/frmHallOfFame.h"
#include "app/frmNextBitmap.h"
#include "app/frmPlayAgain.h"
#include "app/frmSelectSkin.h"
#include "app/frmWin.h"
#include "project/JigsawProject2.h"

namespace jigsaw {

namespace {

// Title is read for each box, so a changed title shows in the next one.
QString BoxTitle() {
    return FromProjectText(Application().Title);
}

// Gives the keyboard back to the main window when a modal window closes. A window manager
// does that by itself; without one the keys would go nowhere until the player clicks.
class TGiveFocusBack {
  public:
    explicit TGiveFocusBack(QWidget* owner) : FOwner(owner) {}
    ~TGiveFocusBack() {
        // The QPointer is null if the owner was destroyed while the dialog was up, and a hidden
        // owner is left alone.
        if (FOwner != nullptr && FOwner->isVisible()) FOwner->activateWindow();
    }
    TGiveFocusBack(const TGiveFocusBack&) = delete;
    TGiveFocusBack& operator=(const TGiveFocusBack&) = delete;

  private:
    QPointer<QWidget> FOwner;
};

bool AskYesNo(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    TGiveFocusBack focus(owner);
    QMessageBox box(icon, BoxTitle(), text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Anything but Yes counts as no, including closing the box with Escape.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Each turn takes one pair, and the bound i + 1 keeps a last text without patterns out of the
    // loop. "Games|*.a;*.b|All|*.*" has four parts, so i is 0 and then 2, giving "Games (*.a
    // *.b);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // "Games (*.a)" with the pattern "*.a" is kept, since adding the patterns would show them
        // twice.
        if (text.contains('(' + patterns + ')'))
            filters << text;
        else
            filters << text + " (" + patterns + ")";
    }
    // An odd count leaves one part without a partner. "Games|*.a|Other" has three parts, so
    // "Other" is added as it stands. An empty filter or a trailing bar leaves an empty last part,
    // which is dropped.
    if (parts.size() % 2 == 1 && !parts.back().isEmpty()) filters << parts.back();
    return filters.join(";;");
}

void TQtShellDialogs::ShowError(const QString& text) {
    TGiveFocusBack focus(FOwner);
    QMessageBox box(QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok, FOwner);
    box.exec();
}

bool TQtShellDialogs::Confirm(const QString& text) {
    return AskYesNo(FOwner, QMessageBox::Question, text);
}

bool TQtShellDialogs::AskInformation(const QString& text) {
    return AskYesNo(FOwner, QMessageBox::Information, text);
}

void TQtShellDialogs::ShowErrorReport(const QString& text) {
    TGiveFocusBack focus(FOwner);
    QMessageBox box(QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok, FOwner);
    box.exec();
}

QString TQtShellDialogs::SavedGameFolder() const {
    // The remembered folder may have been removed since the last pick, so it is checked on each
    // call.
    if (!FLastFolder.isEmpty() && QDir(FLastFolder).exists()) return FLastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

std::optional<QString> TQtShellDialogs::Picked(QFileDialog& dialog) {
    // Accepting without a file is treated like cancelling, and in both cases FLastFolder keeps its
    // value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog.selectedFiles().front();
    FLastFolder = QFileInfo(name).absolutePath();
    return name;
}

std::optional<QString> TQtShellDialogs::OpenFileName(const QString& title, const QString& filter) {
    TGiveFocusBack focus(FOwner);
    QFileDialog dialog(FOwner, title, SavedGameFolder(), QtFileFilter(filter));
    dialog.setObjectName("OpenDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Picked(dialog);
}

std::optional<QString> TQtShellDialogs::SaveFileName(const QString& title, const QString& filter,
                                                     const QString& defaultSuffix) {
    TGiveFocusBack focus(FOwner);
    QFileDialog dialog(FOwner, title, SavedGameFolder(), QtFileFilter(filter));
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the player type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is added only to a name typed without one.
    dialog.setDefaultSuffix(defaultSuffix);
    // Qt's dialog asks before it overwrites a file.
    return Picked(dialog);
}

int TQtShellDialogs::ChooseBitmap(const TJigsawProject2& project) {
    TGiveFocusBack focus(FOwner);
    TfrmChooseBitmap window(FOwner);
    window.SetPictures(project.Pictures);
    window.ShowModal();
    // The modal result is not looked at: the answer is the position the window holds once closed,
    // however the player left it.
    return window.ChosenPosition();
}

void TQtShellDialogs::ShowAbout(const TJigsawProject2* project, const TAboutPlacement& placement) {
    TGiveFocusBack focus(FOwner);
    TfrmAbout window(FOwner);
    // Without a project the window gets an empty picture.
    window.PrepareAbout(project != nullptr ? project->AboutPicture : std::vector<uint8_t>());
    if (placement.SkinSize) {
        const QSize client = window.size();
        // Half the difference in size centres the window on the skin, and the main window's corner
        // shifts it to where the skin is. For a skin of 800 by 600, a window of 400 by 300 and a
        // corner at (100, 50), the offset is (200, 150) and the window goes to (300, 200). A
        // window larger than the skin gets a negative offset and overhangs it on both sides.
        window.PlaceAt(QPoint((placement.SkinSize->width() - client.width()) / 2,
                              (placement.SkinSize->height() - client.height()) / 2) +
                       placement.MainWindowTopLeft);
    }
    window.ShowModal();
}

void TQtShellDialogs::ShowControls() {
    TGiveFocusBack focus(FOwner);
    TfrmControls window(FOwner);
    window.exec();
}

void TQtShellDialogs::ShowWinResult(const TWinResultText& result) {
    TGiveFocusBack focus(FOwner);
    TWin window(FOwner);
    window.SetResultText(result.Text, result.PointSize);
    window.FillHallOfFame(result.HallOfFame);
    window.SetTimeText(result.Time);
    // ShowModal returns only after the window has closed, so the texts and the table have to be
    // set before it.
    window.ShowModal();
}

void TQtShellDialogs::ShowLoseResult(const QString& caption, const QString& text,
                                     const QString& time) {
    TGiveFocusBack focus(FOwner);
    TfrmWin window(FOwner);
    window.setWindowTitle(caption);
    window.SetResultText(text);
    window.SetTimeText(time);
    window.ShowModal();
}

int TQtShellDialogs::PlayAgain() {
    TGiveFocusBack focus(FOwner);
    TfrmPlayAgain window(FOwner);
    return window.ShowModal();
}

int TQtShellDialogs::NextBitmap() {
    TGiveFocusBack focus(FOwner);
    TfrmNextBitmap window(FOwner);
    return window.ShowModal();
}

QString TQtShellDialogs::EnterName() {
    TGiveFocusBack focus(FOwner);
    TfrmEnterName window(FOwner);
    window.ShowModal();
    // The name is read whatever the modal result was, so leaving the window another way still
    // returns what it holds.
    return window.PlayerName();
}

void TQtShellDialogs::ShowHallOfFame(const QString& heading,
                                     const std::vector<THighScoreData>& table) {
    TGiveFocusBack focus(FOwner);
    TfrmHallOfFame window(FOwner);
    window.SetHeading(heading);
    window.FillRows(table);
    window.ShowModal();
}

std::optional<int32_t> TQtShellDialogs::SelectSkin(const TJigsawProject2& project,
                                                   int32_t selection) {
    TGiveFocusBack focus(FOwner);
    TfrmSelectSkin window(FOwner);
    // The window is given a pointer to the caller's project, which outlives it because the window
    // is destroyed on return.
    window.SetProject(&project);
    window.SetSelection(selection);
    // A selection changed in the window but not confirmed is dropped, and nullopt keeps that apart
    // from confirming the old one.
    if (window.ShowModal() != mrOk) return std::nullopt;
    return window.Selection();
}

}  // namespace jigsaw
