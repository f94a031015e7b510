#include "app/frmHallOfFame.h"

#include "app/FormatClock.h"
#include "base/Windows1252.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace jigsaw {
namespace {

// The rows are not evenly spaced (42 to 76 is 34 pixels, 76 to 112 is 36), so each top is listed
// rather than calculated.
constexpr int LabelTops[10] = {42, 76, 112, 146, 184, 216, 252, 284, 320, 352};
constexpr int EditTops[10] = {40, 74, 108, 142, 178, 212, 246, 280, 312, 346};
constexpr int TimeTops[10] = {42, 78, 112, 147, 184, 217, 250, 284, 317, 348};

}  // namespace

TfrmHallOfFame::TfrmHallOfFame(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Hall Of Fame"), QSize(350, 413),
            TBorder::Dialog, TPlacement::ScreenCentre),
      FHeading(AddPanel(this, "pnlBestTopTen", QRect(0, 0, 350, 31),
                        QCoreApplication::translate("Player", "Best Top Ten (Easy)"),
                        TBevel::Lowered)) {
    SetBackground(FHeading, Qt::white);
    FHeading->setFont(PixelFont(QString(), 13, true));
    QPalette text = FHeading->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    FHeading->setPalette(text);
    for (int i = 0; i < 10; ++i) {
        QString number = QString::number(i + 1);
        auto* label = new QLabel(number, this);
        label->setObjectName("Label" + number);
        label->move(58, LabelTops[i]);
        FNames[i] = new QLineEdit(this);
        FNames[i]->setObjectName("Edit" + number);
        FNames[i]->setGeometry(i < 7 ? 94 : 92, EditTops[i], 121, 21);
        FNames[i]->setEnabled(false);
        KeepTextLegibleWhenDisabled(FNames[i]);
        FTimes[i] = new QLabel(this);
        FTimes[i]->setObjectName("lblTime" + number);
        FTimes[i]->setGeometry(230, TimeTops[i], 100, 16);
    }
    AddButton(this, "btnOk", QCoreApplication::translate("Player", "Ok"), QRect(138, 382, 75, 25),
              mrOk);
}

void TfrmHallOfFame::SetHeading(const QString& text) {
    FHeading->setText(text);
}

void TfrmHallOfFame::FillRows(const std::vector<THighScoreData>& table) {
    for (std::size_t i = 0; i < FNames.size(); ++i) {
        // Each row is written on every call, so nothing stays from an earlier fill: with three
        // entries, i = 3 to 9 get a default entry. Entries after the tenth are ignored.
        THighScoreData entry = i < table.size() ? table[i] : THighScoreData{};
        FNames[i]->setText(QString::fromStdString(Windows1252ToUtf8(entry.PlayerName)));
        // Only -1 means an empty place; a time of 0 is still formatted as a clock.
        FTimes[i]->setText(entry.Time == -1 ? QString() : FormatClock(entry.Time));
    }
}

}  // namespace jigsaw
