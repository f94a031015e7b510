#include "app/frmSolution.h"

#include "base/Numbers.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace jigsaw {

TfrmSolution::TfrmSolution(QWidget* owner)
    : TForm(owner, QCoreApplication::translate("Player", "Solution"), QSize(332, 265),
            TBorder::ToolWindow, TPlacement::MainWindowCentre) {
    // A tool window of the main window stays above it, and only above it: on top of every
    // window it would hide the game's questions, which open where it stands.
    setModal(false);
}

void TfrmSolution::SetSolutionSource(TSolutionSource source) {
    FSource = std::move(source);
    KeepProportions();
    update();
}

const QImage* TfrmSolution::Solution() const {
    if (!FSource || !isVisible()) return nullptr;
    const QImage* solution = FSource();
    if (!solution || solution->isNull() || solution->height() <= 0) return nullptr;
    return solution;
}

int TfrmSolution::ProportionalOuterWidth(const QImage& solution) const {
    int outerHeight = frameGeometry().height();
    return Round(static_cast<double>(solution.width()) * outerHeight / solution.height());
}

void TfrmSolution::KeepProportions() {
    const QImage* solution = Solution();
    if (!solution) return;
    int frameWidth = frameGeometry().width() - width();
    int clientWidth = std::max(1, ProportionalOuterWidth(*solution) - frameWidth);
    if (clientWidth != width()) resize(clientWidth, height());
}

void TfrmSolution::paintEvent(QPaintEvent*) {
    const QImage* solution = Solution();
    if (!solution) return;
    // The picture is stretched over the outer size, from the client's corner; what falls
    // outside the client area is cut off.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, ProportionalOuterWidth(*solution), frameGeometry().height()),
                      *solution);
}

void TfrmSolution::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    KeepProportions();
}

void TfrmSolution::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    KeepProportions();
}

}  // namespace jigsaw
