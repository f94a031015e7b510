// The fixed design of every secondary window: captions, sizes, frames, controls and the modal
// results of their buttons.

#include "AppTestSupport.h"

#include "app/Win.h"
#include "app/frmAbout.h"
#include "app/frmChooseBitmap.h"
#include "app/frmEnterName.h"
#include "app/frmHallOfFame.h"
#include "app/frmNextBitmap.h"
#include "app/frmPlayAgain.h"
#include "app/frmProgressInfo.h"
#include "app/frmSolution.h"
#include "app/frmWin.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace jigsaw {
namespace {

using TFactory = std::function<std::unique_ptr<TForm>()>;

// Gives a factory instead of a form, because the test parameters are built while tests are being
// registered. At that time the QApplication does not exist yet, and a QWidget cannot be
// constructed without one. Each test calls the factory when it runs and so gets a fresh form.
template <class T>
TFactory Make() {
    return [] { return std::make_unique<T>(nullptr); };
}

// One row per window: how to build it and what it must look like before anything is set on it.
struct TDesign {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* form;
    TFactory make;
    const char* caption;
    QSize clientSize;
    TBorder border;
    TPlacement placement;
};

class DesignTest : public ::testing::TestWithParam<TDesign> {};

// Checks a form as its constructor leaves it. It is never shown, so nothing here depends on a
// window manager.
TEST_P(DesignTest, CaptionSizeFrameAndPlacement) {
    const TDesign& design = GetParam();
    std::unique_ptr<TForm> form = design.make();
    EXPECT_EQ(form->windowTitle(), design.caption);
    // size() leaves out the window frame, so it can be compared directly with the client size.
    EXPECT_EQ(form->size(), design.clientSize);
    EXPECT_EQ(form->Border(), design.border);
    EXPECT_EQ(form->Placement(), design.placement);
    // The close box follows from the border: Dialog and ToolWindow have one, while None and the
    // two borders without a system menu do not.
    bool closeBox = design.border == TBorder::Dialog || design.border == TBorder::ToolWindow;
    EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowCloseButtonHint), closeBox);
    // Only the solution window may be resized by the player.
    bool fixed = form->minimumSize() == form->maximumSize();
    // Equal minimum and maximum sizes are what makes a window fixed. ToolWindowNoSystemMenu counts
    // as fixed too, so the progress window may not be resized although the solution window may.
    EXPECT_EQ(fixed, design.border != TBorder::ToolWindow);
}

// LoseResult is built from TfrmWin and WinResult from TWin. They are different classes that share
// the caption "Win", so the row name tells them apart in a report. A new window needs a row here
// and, for its controls and buttons, rows in the two tables below.
INSTANTIATE_TEST_SUITE_P(Windows, DesignTest,
                         ::testing::Values(TDesign{"ProgressInfo",
                                                   Make<TfrmProgressInfo>(),
                                                   "Creating pieces data...",
                                                   {336, 78},
                                                   TBorder::ToolWindowNoSystemMenu,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"About",
                                                   Make<TfrmAbout>(),
                                                   "About",
                                                   {320, 160},
                                                   TBorder::None,
                                                   TPlacement::ScreenCentre},
                                           TDesign{"ChooseBitmap",
                                                   Make<TfrmChooseBitmap>(),
                                                   "Choose Image To Play",
                                                   {431, 283},
                                                   TBorder::DialogNoSystemMenu,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"LoseResult",
                                                   Make<TfrmWin>(),
                                                   "Win",
                                                   {317, 133},
                                                   TBorder::Dialog,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"WinResult",
                                                   Make<TWin>(),
                                                   "Win",
                                                   {442, 223},
                                                   TBorder::Dialog,
                                                   TPlacement::ScreenCentre},
                                           TDesign{"HallOfFame",
                                                   Make<TfrmHallOfFame>(),
                                                   "Hall Of Fame",
                                                   {350, 413},
                                                   TBorder::Dialog,
                                                   TPlacement::ScreenCentre},
                                           TDesign{"EnterName",
                                                   Make<TfrmEnterName>(),
                                                   "Enter Your Name",
                                                   {349, 109},
                                                   TBorder::DialogNoSystemMenu,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"PlayAgain",
                                                   Make<TfrmPlayAgain>(),
                                                   "Play It Again",
                                                   {380, 100},
                                                   TBorder::DialogNoSystemMenu,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"NextBitmap",
                                                   Make<TfrmNextBitmap>(),
                                                   "Next Bitmap",
                                                   {404, 86},
                                                   TBorder::Dialog,
                                                   TPlacement::MainWindowCentre},
                                           TDesign{"Solution",
                                                   Make<TfrmSolution>(),
                                                   "Solution",
                                                   {332, 265},
                                                   TBorder::ToolWindow,
                                                   TPlacement::MainWindowCentre}),
                         [](const auto& info) { return std::string(info.param.form); });

// One row per control, found by its object name within a freshly built form.
struct TControl {
    const char* form;
    TFactory make;
    const char* name;
    // An empty string is not the same as nullptr: it demands that the control shows no text, as
    // for the edName box.
    const char* text;  // nullptr: not checked
    // Measured from the control's parent, as Qt does, so a control inside a panel is placed from
    // the panel's corner and not the window's. A row with {} has zero width and height and skips
    // the check.
    QRect geometry;    // empty: not checked
};

// Reads the text through whichever class the widget turns out to be, since QWidget itself has no
// text. A widget of any other kind gives an empty string, which is why list boxes and progress
// bars have nullptr as their text.
QString TextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return QString();
}

class ControlTest : public ::testing::TestWithParam<TControl> {};

TEST_P(ControlTest, NameTextAndPosition) {
    const TControl& control = GetParam();
    std::unique_ptr<TForm> form = control.make();
    // The search goes through all levels of children, so a control is found however deeply it is
    // nested in panels.
    auto* widget = form->findChild<QWidget*>(control.name);
    // A missing control ends the test here, because the checks below would use the null pointer.
    ASSERT_NE(widget, nullptr) << control.name;
    if (control.text) {
        EXPECT_EQ(TextOf(widget), control.text);
    }
    if (!control.geometry.isEmpty()) {
        EXPECT_EQ(widget->geometry(), control.geometry);
    }
}

// Most forms appear in several rows, so the test name joins form and control, as in
// "About_Label1", to stay unique. The same control name may be used in different forms: btnOk
// occurs in four of them.
INSTANTIATE_TEST_SUITE_P(
    Windows, ControlTest,
    ::testing::Values(
        TControl{
            "ProgressInfo", Make<TfrmProgressInfo>(), "ProgressBar1", nullptr, {16, 24, 305, 25}},
        TControl{"About", Make<TfrmAbout>(), "Label1", "Drovanlix Jigsaw v1.3", {83, 65, 226, 24}},
        TControl{"About", Make<TfrmAbout>(), "Image1", nullptr, {0, 0, 320, 160}},
        TControl{"ChooseBitmap", Make<TfrmChooseBitmap>(), "Label1", "Bitmap List", {}},
        TControl{"ChooseBitmap", Make<TfrmChooseBitmap>(), "Label2", "Preview", {}},
        TControl{"ChooseBitmap", Make<TfrmChooseBitmap>(), "ListBox1", nullptr, {11, 30, 121, 187}},
        TControl{"ChooseBitmap", Make<TfrmChooseBitmap>(), "btnPlay", "Play", {35, 236, 75, 25}},
        TControl{"ChooseBitmap", Make<TfrmChooseBitmap>(), "Panel1", nullptr, {157, 28, 263, 241}},
        TControl{"LoseResult", Make<TfrmWin>(), "Panel1", "You Win!", {0, 0, 317, 71}},
        TControl{"LoseResult", Make<TfrmWin>(), "Panel2", "Time Elapsed:", {0, 71, 317, 20}},
        TControl{"LoseResult", Make<TfrmWin>(), "btnOk", "Ok", {126, 100, 75, 25}},
        TControl{"WinResult", Make<TWin>(), "Panel2", nullptr, {6, 6, 429, 181}},
        TControl{"WinResult", Make<TWin>(), "Image1", nullptr, {1, 1, 100, 177}},
        TControl{"WinResult", Make<TWin>(), "Panel4", nullptr, {101, 1, 325, 177}},
        TControl{"WinResult", Make<TWin>(), "Panel6", "", {1, 1, 323, 41}},
        TControl{"WinResult", Make<TWin>(), "btnOk", "OK", {360, 192, 75, 20}},
        TControl{"WinResult", Make<TWin>(), "Panel5", "Time", {6, 192, 185, 20}},
        TControl{"HallOfFame",
                 Make<TfrmHallOfFame>(),
                 "pnlBestTopTen",
                 "Best Top Ten (Easy)",
                 {0, 0, 350, 31}},
        TControl{"HallOfFame", Make<TfrmHallOfFame>(), "Edit1", "", {94, 40, 121, 21}},
        TControl{"HallOfFame", Make<TfrmHallOfFame>(), "Edit8", "", {92, 280, 121, 21}},
        TControl{"HallOfFame", Make<TfrmHallOfFame>(), "Label10", "10", {}},
        TControl{"HallOfFame", Make<TfrmHallOfFame>(), "btnOk", "Ok", {138, 382, 75, 25}},
        TControl{"EnterName", Make<TfrmEnterName>(), "Panel2", "Best Top Ten", {1, 1, 347, 41}},
        TControl{"EnterName", Make<TfrmEnterName>(), "Label1", "Name", {}},
        TControl{"EnterName", Make<TfrmEnterName>(), "edName", "", {61, 62, 161, 21}},
        TControl{"EnterName", Make<TfrmEnterName>(), "btnOk", "Ok", {261, 62, 75, 25}},
        TControl{"PlayAgain",
                 Make<TfrmPlayAgain>(),
                 "Panel1",
                 "We challenge you to try it again!",
                 {0, 0, 380, 51}},
        TControl{
            "PlayAgain", Make<TfrmPlayAgain>(), "btnTryAgain", "Try Again!", {110, 60, 75, 25}},
        TControl{"PlayAgain", Make<TfrmPlayAgain>(), "btnStop", "Stop", {190, 60, 75, 25}},
        TControl{"NextBitmap",
                 Make<TfrmNextBitmap>(),
                 "Panel1",
                 "Continue With Next Bitmap?",
                 {0, 0, 404, 41}},
        TControl{"NextBitmap",
                 Make<TfrmNextBitmap>(),
                 "btnPlaynext",
                 "Yes, Play Next Bitmap",
                 {10, 50, 122, 25}},
        TControl{"NextBitmap",
                 Make<TfrmNextBitmap>(),
                 "btnPlayCurrent",
                 "No, Play Current Bitmap",
                 {140, 50, 122, 25}},
        TControl{
            "NextBitmap", Make<TfrmNextBitmap>(), "btnStop", "No, Stop Game", {270, 50, 122, 25}}),
    [](const auto& info) { return std::string(info.param.form) + "_" + info.param.name; });

// One row per button: pressing it must close the form with this modal result.
struct TButtonResult {
    const char* form;
    TFactory make;
    const char* button;
    int result;
};

class ButtonResultTest : public ::testing::TestWithParam<TButtonResult> {};

// ShowModal() does not return until the form is closed, so the click has to be armed before the
// call. If the button were missing, the helper would record a failure and close the dialog, and
// the test would not hang.
TEST_P(ButtonResultTest, ClosesWithItsModalResult) {
    const TButtonResult& c = GetParam();
    std::unique_ptr<TForm> form = c.make();
    test::ClickWhenModal(c.button);
    EXPECT_EQ(form->ShowModal(), c.result);
    // Closing only hides the form. The object is still alive here and can be asked for its values,
    // as the name prompt tests do.
    EXPECT_FALSE(form->isVisible());
}

// A caller tells the buttons apart by these results alone. The next-picture question needs three:
// mrOk for the next picture, mrYes for the current one and mrCancel to stop. A form with a single
// button answers mrOk.
INSTANTIATE_TEST_SUITE_P(
    Windows, ButtonResultTest,
    ::testing::Values(TButtonResult{"ChooseBitmap", Make<TfrmChooseBitmap>(), "btnPlay", mrOk},
                      TButtonResult{"LoseResult", Make<TfrmWin>(), "btnOk", mrOk},
                      TButtonResult{"WinResult", Make<TWin>(), "btnOk", mrOk},
                      TButtonResult{"HallOfFame", Make<TfrmHallOfFame>(), "btnOk", mrOk},
                      TButtonResult{"EnterName", Make<TfrmEnterName>(), "btnOk", mrOk},
                      TButtonResult{"PlayAgain", Make<TfrmPlayAgain>(), "btnTryAgain", mrOk},
                      TButtonResult{"PlayAgain", Make<TfrmPlayAgain>(), "btnStop", mrCancel},
                      TButtonResult{"NextBitmap", Make<TfrmNextBitmap>(), "btnPlaynext", mrOk},
                      TButtonResult{"NextBitmap", Make<TfrmNextBitmap>(), "btnPlayCurrent", mrYes},
                      TButtonResult{"NextBitmap", Make<TfrmNextBitmap>(), "btnStop", mrCancel}),
    [](const auto& info) { return std::string(info.param.form) + "_" + info.param.button; });

// The close box gives the same result as btnStop, so a caller need not treat it as a fourth
// answer.
TEST(Dialogs, TheCloseBoxOfTheNextPictureQuestionAnswersStop) {
    TfrmNextBitmap form(nullptr);
    // close() sends the same close event as a click on the close box.
    test::WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

// This form has the border DialogNoSystemMenu, so the player has to choose one of its buttons.
// Both ways around them are tried, and the form must still be up before btnStop ends it.
TEST(Dialogs, WindowsWithoutACloseBoxIgnoreCloseRequestsAndEscape) {
    TfrmPlayAgain form(nullptr);
    test::WhenModal([](QWidget* modal) {
        modal->close();
        QTest::keyClick(modal, Qt::Key_Escape);
        // EXPECT and not ASSERT, because an ASSERT would leave the lambda before the click below
        // and ShowModal() would never return.
        EXPECT_TRUE(modal->isVisible());
        modal->findChild<QPushButton*>("btnStop")->click();
    });
    // mrCancel is also what a dialog closed by other means could give, so the visibility check
    // above is what proves that the close request and Escape were ignored.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

// This form does have a close box, unlike the one above, and yet Escape must not dismiss it. The
// final click on btnOk is needed to let ShowModal() return.
TEST(Dialogs, EscapeDoesNotCloseTheLossResult) {
    TfrmWin form(nullptr);
    test::WhenModal([](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        EXPECT_TRUE(modal->isVisible());
        modal->findChild<QPushButton*>("btnOk")->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

// An empty name is accepted like any other: Ok still gives mrOk and the caller receives the empty
// string, so any default name is the caller's business.
TEST(Dialogs, TheNamePromptAnswersTheNameAsTyped) {
    for (QString typed : {QString("Ann"), QString()}) {
        TfrmEnterName form(nullptr);
        test::WhenModal([typed](QWidget* modal) {
            // The keys are sent straight to the name box. For the empty string no key is sent at
            // all, so that round checks the box as the form opened it.
            QTest::keyClicks(modal->findChild<QLineEdit*>("edName"), typed);
            modal->findChild<QPushButton*>("btnOk")->click();
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        // Read after the form has closed, which works because the form lives on this test's stack.
        EXPECT_EQ(form.PlayerName(), typed);
    }
}

// The hall of fame keeps Windows-1252: a name with other letters is refused with a message that
// names them, and the prompt stays until the name can be kept.
TEST(Dialogs, TheNamePromptRefusesLettersTheHallOfFameCannotKeep) {
    TfrmEnterName form(nullptr);
    QStringList messages;
    bool stayed = false;
    test::WhenModal([&](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>("edName");
        auto* ok = modal->findChild<QPushButton*>("btnOk");
        for (const QString& name : {QString::fromUtf8("北京 Ann 北"), QString::fromUtf8("Zoë 😀")}) {
            test::WhenModal([&](QWidget* message) {
                if (auto* box = qobject_cast<QMessageBox*>(message)) messages << box->text();
                message->close();
            });
            box->setText(name);
            ok->click();
        }
        stayed = modal->isVisible();
        box->setText(QString::fromUtf8("Zoë Ångström"));
        ok->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8("The hall of fame cannot keep the letters 北, 京 of "
                                             "this name. Please type it with other letters."),
                           QString::fromUtf8("The hall of fame cannot keep the letters 😀 of "
                                             "this name. Please type it with other letters.")}));
    EXPECT_EQ(form.PlayerName(), QString::fromUtf8("Zoë Ångström"));
}

// Enter presses the focused button, and in the name box the dialog's button, as on any desktop.
TEST(Dialogs, EnterPressesTheFocusedButton) {
    TfrmEnterName name(nullptr);
    test::WhenModal([](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>("edName");
        box->setFocus();
        QTest::keyClicks(box, "Ann");
        // Return is pressed in the edit box and no button is touched, so mrOk below can only come
        // from the dialog passing the key on to its Ok button.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(name.ShowModal(), mrOk);
    EXPECT_EQ(name.PlayerName(), "Ann");

    TfrmNextBitmap next(nullptr);
    test::WhenModal([](QWidget* modal) {
        // This button is chosen because its result, mrYes, differs from those of the other two. If
        // Return went to another button instead of the focused one, the result would be mrOk or
        // mrCancel and the check would fail.
        auto* current = modal->findChild<QPushButton*>("btnPlayCurrent");
        current->setFocus();
        QTest::keyClick(current, Qt::Key_Return);
    });
    EXPECT_EQ(next.ShowModal(), mrYes);
}

// TfrmWin starts with winning texts, the caption "Win" and "You Win!" in Panel1, so one form
// serves both outcomes. For a loss the caller replaces all three texts, and the labels must show
// them at once, without the form being shown.
TEST(Dialogs, TheLossResultTakesItsTexts) {
    TfrmWin form(nullptr);
    form.setWindowTitle("Lose");
    form.SetResultText("You Lose!");
    form.SetTimeText("Your estimated time to solve: 00:05:00");
    EXPECT_EQ(form.findChild<QLabel*>("Panel1")->text(), "You Lose!");
    auto* time = form.findChild<QLabel*>("Panel2");
    EXPECT_EQ(time->text(), "Your estimated time to solve: 00:05:00");
    // The time line stays aligned to the right after its text is replaced.
    EXPECT_TRUE(time->alignment().testFlag(Qt::AlignRight));
}

// The range is already set when the form is built, so progress can be given to the bar as a
// percentage from 0 to 100.
TEST(Dialogs, TheProgressBarRunsFromZeroToAHundredUntilReset) {
    TfrmProgressInfo form(nullptr);
    EXPECT_EQ(form.ProgressBar1()->minimum(), 0);
    EXPECT_EQ(form.ProgressBar1()->maximum(), 100);
}

}  // namespace
}  // namespace jigsaw
