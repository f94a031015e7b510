#include "app/frmEnterName.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "app/QtText.h"

namespace jigsaw {

TfrmEnterName::TfrmEnterName(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Enter Your Name"), QSize(349, 109),
            TBorder::DialogNoSystemMenu, TPlacement::MainWindowCentre) {
    QLabel* panel1 = AddPanel(this, "Panel1", QRect(0, 0, 349, 109), QString(), TBevel::None);
    QLabel* panel2 =
        AddPanel(panel1, "Panel2", QRect(1, 1, 347, 41),
                 QCoreApplication::translate("Player", "Best Top Ten"), TBevel::Lowered);
    SetBackground(panel2, Qt::white);
    panel2->setFont(PixelFont(QString(), 13, true));
    auto* label1 = new QLabel(QCoreApplication::translate("Player", "Name"), panel1);
    label1->setObjectName("Label1");
    label1->move(11, 65);
    FedName = new QLineEdit(panel1);
    FedName->setObjectName("edName");
    FedName->setGeometry(61, 62, 161, 21);
    AddButton(panel1, "btnOk", QCoreApplication::translate("Player", "Ok"), QRect(261, 62, 75, 25),
              mrOk);
    FedName->setFocus();
}

QString TfrmEnterName::PlayerName() const {
    return FedName->text();
}

}  // namespace jigsaw

namespace jigsaw {

void TfrmEnterName::done(int result) {
    const QStringList letters = LettersWithoutProjectText(PlayerName());
    if (letters.isEmpty()) {
        TForm::done(result);
        return;
    }
    QMessageBox::warning(
        this, windowTitle(),
        QCoreApplication::translate("Player",
                                    "The hall of fame cannot keep the letters %1 of this "
                                    "name. Please type it with other letters.")
            .arg(letters.join(", ")));
    FedName->setFocus();
}

}  // namespace jigsaw
