/*
 * Provides the base of the application's dialogs and small helpers for filling and colouring them.
 * The border kind steers much of the behaviour: it selects the window flags, decides whether the
 * size is fixed and whether a close request is honoured. A form centres itself whenever it is
 * shown, unless PlaceAt has given it a position. Buttons made by AddButton end the dialog with
 * their own result, which ShowModal returns.
 */
#include "app/Form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace jigsaw {

TForm::TForm(QWidget* owner, const QString& caption, QSize clientSize, TBorder border,
             TPlacement placement)
    : QDialog(owner), FBorder(border), FPlacement(placement) {
    setWindowTitle(caption);
    // The windows were laid out for a font 11 pixels high; the desktop's own family is used.
    setFont(PixelFont(QString(), 11, false));
    // Has to come before ApplyWindowFlags, which freezes the current size for most borders.
    resize(clientSize);
    ApplyWindowFlags();
}

// Showing the window again also runs showEvent, so a form not placed by PlaceAt is centred anew.
void TForm::SetBorder(TBorder border) {
    bool wasVisible = isVisible();
    FBorder = border;
    ApplyWindowFlags();
    // Changing the flags of a shown window hides it; put it back as it was.
    if (wasVisible) show();
}

// Must agree with the borders that get WindowCloseButtonHint in ApplyWindowFlags, because reject
// relies on it.
bool TForm::HasCloseBox() const {
    return FBorder == TBorder::Dialog || FBorder == TBorder::ToolWindow;
}

void TForm::ApplyWindowFlags() {
    // Stay-on-top is the one flag carried over; the rest are rebuilt from the border.
    Qt::WindowFlags flags = windowFlags() & Qt::WindowStaysOnTopHint;
    switch (FBorder) {
        case TBorder::None:
            flags |= Qt::Dialog | Qt::FramelessWindowHint;
            break;
        case TBorder::Dialog:
            flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            break;
        case TBorder::DialogNoSystemMenu:
            flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            break;
        case TBorder::ToolWindow:
            flags |= Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint;
            break;
        case TBorder::ToolWindowNoSystemMenu:
            flags |= Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            break;
    }
    setWindowFlags(flags);
    // Only the sizeable tool window may be resized by the player; the others keep their design.
    if (FBorder == TBorder::ToolWindow) {
        // Lifts the limits that setFixedSize left behind if the form had another border before.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

// A fixed window has equal minimum and maximum sizes, so a plain resize would have no effect on
// it.
void TForm::SetClientSize(QSize clientSize) {
    if (FBorder == TBorder::ToolWindow)
        resize(clientSize);
    else
        setFixedSize(clientSize);
}

void TForm::PlaceAt(QPoint topLeft) {
    // Never reset, so later shows keep the caller's position too.
    FPlacedByCaller = true;
    move(topLeft);
}

int TForm::ShowModal() {
    return exec();
}

void TForm::reject() {
    // The close box answers Cancel, as it does for any modal window; a window without one
    // stays open.
    if (HasCloseBox()) done(mrCancel);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Escape into reject and close the form; accepting the key here also keeps
    // it from travelling on to the parent.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FPlacedByCaller) return;
    QRect area;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (FPlacement == TPlacement::MainWindowCentre && owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        area = screen->availableGeometry();
    }
    // The frame, title bar included, is centred: 400 by 300 in an area of 1920 by 1080 at the
    // origin lands at (760, 390).
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

QPushButton* TForm::AddButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry, int modalResult, std::function<void()> onClick) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // As on every desktop, Enter presses the focused button (and, in a text box, the first one).
    button->setAutoDefault(true);
    // onClick may be empty. It runs while the dialog is still open, and the dialog closes
    // afterwards whatever it did.
    connect(button, &QPushButton::clicked, this, [this, modalResult, onClick] {
        if (onClick) onClick();
        done(modalResult);
    });
    return button;
}

QLabel* AddPanel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
                 TBevel bevel) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAlignment(Qt::AlignCenter);
    if (bevel == TBevel::Lowered) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
    }
    return panel;
}

// Window and Base are both set because widgets such as text boxes paint with Base; without
// autoFillBackground a plain child widget would not paint the colour.
void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void KeepTextLegibleWhenDisabled(QWidget* widget) {
    QPalette palette = widget->palette();
    // Only the disabled group changes, so enabled text keeps its colour.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(48, 48, 48));
    widget->setPalette(palette);
}

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace jigsaw
