// The Qt side of the shell: the play area widget, the event loop's timers and idle event, the
// dialogs' implementation and the text conversions.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>
#include <tuple>
#include <vector>

#include "AppTestSupport.h"
#include "app/HiDpi.h"
#include "app/PlayFieldHost.h"
#include "app/QtPlayFieldSeams.h"
#include "app/QtShellDialogs.h"
#include "app/QtText.h"

namespace jigsaw {
namespace {

// Runs the event loop until `done` or a few seconds have passed.
bool SpinUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met during the last round counts even when the time is up.
    return done();
}

TEST(QtFileFilter, PairsOfTextAndPatternsBecomeQtFilters) {
    const struct {
        QString In, Out;
    } cases[] = {
        {"Jigsaw Saved Data (*.jsw)|*.jsw", "Jigsaw Saved Data (*.jsw)"},
        {"Pictures|*.jpg;*.jpeg|All|*.*", "Pictures (*.jpg *.jpeg);;All (*.*)"},
        {"", ""},
    };
    // A text that already names its patterns is not given them twice, a bare one gets them in
    // brackets. Semicolons between patterns become spaces, and pairs are joined by two semicolons.
    for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.In).toStdString(), c.Out.toStdString());
}

TEST(VirtualKeyOf, QtKeysBecomeTheKeyboardsVirtualKeyNumbers) {
    const struct {
        int Qt;
        Qt::KeyboardModifiers Modifiers;
        int Key;
    } cases[] = {
        {Qt::Key_Escape, {}, 27},   {Qt::Key_A, Qt::ControlModifier, 65},
        {Qt::Key_Left, {}, 37},     {Qt::Key_Down, {}, 40},
        {Qt::Key_F11, {}, 122},     {Qt::Key_1, Qt::KeypadModifier, 97},
        {Qt::Key_1, {}, 49},        {Qt::Key_Return, {}, 13},
        {Qt::Key_Backspace, {}, 8}, {Qt::Key_Tab, {}, 9},
        {Qt::Key_Shift, {}, 16},    {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},      {Qt::Key_Pause, {}, 19},
        {Qt::Key_Space, {}, 32},    {Qt::Key_PageUp, {}, 33},
        {Qt::Key_PageDown, {}, 34}, {Qt::Key_End, {}, 35},
        {Qt::Key_Home, {}, 36},     {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},    {Qt::Key_Insert, {}, 45},
        {Qt::Key_Delete, {}, 46},   {Qt::Key_0, Qt::KeypadModifier, 96},
        {Qt::Key_Z, {}, 90},        {Qt::Key_F1, {}, 112},
        {Qt::Key_unknown, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.Qt, c.Modifiers), c.Key) << c.Qt;
    EXPECT_EQ(ShiftStateOf(Qt::ControlModifier | Qt::ShiftModifier), ssCtrl | ssShift);
}

TEST(TPlayFieldHost, ShowsTheFrameItIsHandedAndKeepsTheLastOneAndTextIsDrawn) {
    TPlayFieldHost host(nullptr);
    host.resize(40, 30);
    host.SizeBitmapToControl();
    host.FillBitmap(clAppWorkSpace32);
    EXPECT_EQ(host.Width(), 40);
    EXPECT_EQ(host.Height(), 30);
    // Grabbing paints the widget anew, so this reads what the player would see and not the bitmap
    // behind it.
    auto shownPixel = [&](int x, int y) { return host.grab().toImage().pixel(x, y); };
    EXPECT_EQ(shownPixel(5, 5), clAppWorkSpace32);
    // The frame is shown from where it lies, without a copy.
    TBitmap32 frame(40, 30);
    frame.Clear(0xFF112233);
    // The rectangle does not limit what is shown: pixel (39, 29) lies outside it and has the
    // frame's colour all the same.
    host.Present(frame, {10, 5, 20, 15});
    EXPECT_EQ(&host.Bitmap(), &frame);
    EXPECT_EQ(shownPixel(39, 29), 0xFF112233u);
    // A play field going away leaves its last frame on show.
    auto gone = std::make_unique<TBitmap32>(frame);
    gone->Clear(0xFF445566);
    host.CopyToHost(*gone);
    host.ReleaseFrame(frame);  // not on show: nothing taken
    EXPECT_EQ(frame.Width(), 40);
    // The frame on show is taken over by the host, which leaves the caller's bitmap empty.
    // Destroying it before the next pixel is read proves that the host no longer depends on it.
    host.ReleaseFrame(*gone);
    EXPECT_TRUE(gone->Empty());
    gone.reset();
    EXPECT_EQ(shownPixel(0, 0), 0xFF445566u);
    // Filling ends the showing of the kept frame: the host has no bitmap afterwards and paints the
    // plain colour.
    host.FillBitmap(0xFF010203);
    EXPECT_TRUE(host.Bitmap().Empty());
    EXPECT_EQ(shownPixel(0, 0), 0xFF010203u);

    const TSize extent = host.TextExtent("Paused", 36);
    EXPECT_GT(extent.Width, extent.Height);
    TBitmap32 target(200, 80);
    target.Clear(clBlack32);
    host.TextOut(target, 0, 0, "Paused", 36, 0xFFFFFF00);
    // Only pixels of exactly the text colour count, not the blended ones at the edges of letters.
    // The limit of 50 is low so that it holds for different fonts.
    int yellow = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) yellow += target.Pixel(x, y) == 0xFFFFFF00 ? 1 : 0;
    EXPECT_GT(yellow, 50);
}

// A mouse event as the window system delivers it to the host.
void SendMouse(QWidget& to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // sendEvent delivers at once and does not take the event over, so it can live on the stack and
    // the handlers have run when this returns.
    QMouseEvent event(type, QPointF(at), to.mapToGlobal(QPointF(at)), button, held, {});
    QApplication::sendEvent(&to, &event);
}

TEST(TPlayFieldHost, ABoardLargerThanTheControlScrollsAndInputLandsOnBoardPixels) {
    TPlayFieldHost host(nullptr);
    host.resize(300, 200);
    // Qt holds back the resize events of a hidden widget, and the scrolling below depends on the
    // host taking in its new size.
    host.show();
    host.SizeBitmapToControl();
    std::vector<std::tuple<TMouseButton, int, int>> presses;
    host.OnMouseDown = [&](TMouseButton b, TShiftState, int x, int y) {
        presses.emplace_back(b, x, y);
    };
    std::vector<std::pair<int, int>> moves;
    host.OnMouseMove = [&](TSender, TShiftState, int x, int y) { moves.emplace_back(x, y); };

    // As large as the board: nothing to scroll, and the middle button goes to the game.
    SendMouse(host, QEvent::MouseButtonPress, {40, 30}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(host, QEvent::MouseButtonRelease, {40, 30}, Qt::MiddleButton, {});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses.back(), std::make_tuple(TMouseButton::mbMiddle, 40, 30));

    // Made smaller: the board keeps its size and scrolls.
    host.resize(120, 90);
    EXPECT_EQ(host.Width(), 300);
    EXPECT_EQ(host.Height(), 200);
    // A position far past the end is cut back to the last one that still fills the view. Without
    // scroll bars that would be 180 across and 110 down.
    host.SetScrollPosition({1000, 1000});
    const QPoint end = host.ScrollPosition();
    EXPECT_GT(end.x(), 300 - 120);  // the vertical bar takes room from the view
    EXPECT_LT(end.x(), 300);
    EXPECT_GT(end.y(), 200 - 90);
    host.SetScrollPosition({50, 40});
    // Scrolled to (50, 40), a press at (10, 12) in the view is board pixel (60, 52). BoardToGlobal
    // below goes the other way and has to land on the same spot of the screen.
    SendMouse(host, QEvent::MouseButtonPress, {10, 12}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(host, QEvent::MouseMove, {11, 13}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(presses.back(), std::make_tuple(TMouseButton::mbLeft, 60, 52));
    EXPECT_EQ(moves.back(), std::make_pair(61, 53));
    EXPECT_EQ(host.BoardToGlobal(60, 52), host.mapToGlobal(QPoint(10, 12)));

    // The middle button drags the board along and reaches nobody else.
    const size_t pressed = presses.size(), moved = moves.size();
    // Dragging moves the board with the mouse, so the position changes the opposite way. From (50,
    // 40), 20 left and 10 up gives (70, 50); then (90, 90), 30 right and down of the press, gives
    // (20, 10).
    SendMouse(host, QEvent::MouseButtonPress, {60, 60}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(host, QEvent::MouseMove, {40, 50}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(host.ScrollPosition(), QPoint(70, 50));
    SendMouse(host, QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(host.ScrollPosition(), QPoint(20, 10));
    SendMouse(host, QEvent::MouseButtonRelease, {90, 90}, Qt::MiddleButton, {});
    EXPECT_EQ(presses.size(), pressed);
    EXPECT_EQ(moves.size(), moved);

    // Sized again for a new game, the board fits and shows from its corner.
    host.SizeBitmapToControl();
    // SizeBitmapToControl takes the control's present size for the board, 120 wide instead of 300,
    // which leaves nothing to scroll.
    EXPECT_EQ(host.Width(), 120);
    EXPECT_EQ(host.ScrollPosition(), QPoint(0, 0));
}

TEST(HiDpi, PicturesAreSmoothlyScaledToTheScreensPixelsAndDistancesGrow) {
    // Black on the left, white on the right: enlarged smoothly, the seam gets greys.
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < 8; ++y)
        for (int x = 5; x < 10; ++x) picture.setPixel(x, y, 0xFFFFFFFF);
    const QPixmap sharp = DevicePixmap(picture, 2.0);
    EXPECT_EQ(sharp.size(), QSize(20, 16));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    const QImage seam = sharp.toImage();
    int greys = 0;
    for (int x = 0; x < 20; ++x)
        greys += qRed(seam.pixel(x, 4)) > 0 && qRed(seam.pixel(x, 4)) < 255;
    EXPECT_GT(greys, 0);
    EXPECT_EQ(DevicePixmap(picture, 1.0).size(), QSize(10, 8));
    // A huge picture is left as it is rather than enlarged into gigabytes.
    const QImage huge(2100, 2000, QImage::Format_RGB32);
    EXPECT_EQ(DevicePixmap(huge, 2.0).size(), QSize(2100, 2000));
}

TEST(TQtTimerFactory, TimersTickFromTheEventLoopAndMayGoFromTheirOwnTick) {
    TQtTimerFactory factory;
    std::unique_ptr<ITimer> timer = factory.CreateTimer();
    EXPECT_FALSE(timer->Enabled());
    int ticks = 0;
    timer->SetInterval(5);
    timer->SetOnTimer([&] {
        // The third tick destroys the timer while its own callback is still running, so the lambda
        // must touch nothing after the reset.
        if (++ticks == 3) timer.reset();
    });
    timer->SetEnabled(true);
    EXPECT_TRUE(SpinUntil([&] { return timer == nullptr; }));
    EXPECT_EQ(ticks, 3);
    // Runs the event loop once more, so anything still pending for the destroyed timer comes up
    // inside this test.
    test::ProcessEvents();
}

TEST(TQtIdleHook, TheHandlerRunsWhileItAsksAndWaitsForTheNextEventOtherwise) {
    TQtIdleHook idle;
    int calls = 0;
    // The first four calls ask for another and the fifth asks to wait, so the handler reaches five
    // without any event from the test.
    idle.InstallIdleHandler(
        [&] { return ++calls < 5 ? TIdleResult::irCallAgain : TIdleResult::irWait; });
    EXPECT_TRUE(SpinUntil([&] { return calls >= 5; }));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const int waited = calls;
    // Up to two calls more than five are allowed, since stray events of the event loop may wake
    // the handler too.
    EXPECT_LE(waited, 7);  // no more calls without events to wake it
    // The event loop takes ownership of a posted event and deletes it, so it has to come from new.
    QApplication::postEvent(qApp, new QEvent(QEvent::User));
    EXPECT_TRUE(SpinUntil([&] { return calls > waited; }));
    idle.RemoveIdleHandler();
    EXPECT_FALSE(idle.Installed());
}

TEST(QtText, ProjectTextsAreWindows1252) {
    // The accented letter is the single byte E9 in Windows-1252 but two bytes in UTF-8, so a
    // mix-up of the two would show here.
    EXPECT_EQ(FromProjectText("Caf\xe9"), QString::fromUtf8("Café"));
    EXPECT_EQ(ToProjectText(QString::fromUtf8("Café")), "Caf\xe9");
    // A character outside the code page becomes one question mark, and the text before it is kept.
    EXPECT_EQ(ToProjectText(QString::fromUtf8("Ann 李")), "Ann ?");
}

TEST(TQtShellDialogs, QuestionsAndTheSaveDialogAnswerWhatThePlayerDid) {
    TQtShellDialogs dialogs;
    // The answer has to be set up first, because the call that opens the box returns only when the
    // box has been closed.
    test::WhenModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Play again?");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(dialogs.Confirm("Play again?"));
    test::WhenModal([](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(dialogs.AskInformation("Project contains saved game data. Play saved game?"));

    QTemporaryDir dir;
    test::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save Jigsaw Data");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Jigsaw Saved Data (*.jsw)"});
        dialog->setDirectory(dir.path());
        // This is the object name of the input line in Qt's own file dialog, so the test depends
        // on that dialog being used and not the desktop's.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("mine");
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<QString> name =
        dialogs.SaveFileName("Save Jigsaw Data", "Jigsaw Saved Data (*.jsw)|*.jsw", "jsw");
    ASSERT_TRUE(name.has_value());
    // Only "mine" was typed; the ending comes from the default suffix.
    EXPECT_EQ(*name, dir.path() + "/mine.jsw");

    test::WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(dialogs.OpenFileName("Open Jigsaw Saved Data", "Jigsaw Saved Data (*.jsw)|*.jsw"));
}

// The environment of one test, given back afterwards.
class TScopedEnvironment {
  public:
    void Set(const char* name, const QByteArray& value) {
        // The old value is read before it is replaced. qgetenv gives an empty value for an unset
        // variable as well, hence the separate flag. The name is kept as a pointer, so it must
        // outlive this object, as a literal does.
        FSaved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~TScopedEnvironment() {
        // Goes backwards, so a variable set twice ends with the value it had before the first Set.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it)
            if (it->WasSet)
                qputenv(it->Name, it->Value);
            else
                qunsetenv(it->Name);
    }

  private:
    struct TSaved {
        const char* Name;
        QByteArray Value;
        bool WasSet;
    };
    std::vector<TSaved> FSaved;
};

TEST(TQtShellDialogs, SavedGamesStartInTheDocumentsFolderThenWhereTheLastOneWent) {
    QTemporaryDir home;
    // Declared after the folder and so destroyed before it: the variables are given back while the
    // folder they point to still exists.
    TScopedEnvironment environment;
    // Both variables are needed: Qt finds the documents folder from the home folder and from the
    // desktop's settings in the configuration folder, which could otherwise be those of the user
    // running the tests.
    environment.Set("HOME", home.path().toLocal8Bit());
    environment.Set("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    // Opens one dialog and returns the folder it started in. An empty pick cancels it, any other
    // is chosen and accepted.
    const auto startsIn = [](TQtShellDialogs& dialogs, bool save, const QString& pick) {
        QString folder;
        test::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            folder = dialog->directory().absolutePath();
            if (pick.isEmpty()) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            dialog->setDirectory(QFileInfo(pick).absolutePath());
            dialog->selectFile(pick);
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto name = save ? dialogs.SaveFileName("Save Jigsaw Data", "*.jsw", "jsw")
                               : dialogs.OpenFileName("Open Jigsaw Saved Data", "*.jsw");
        EXPECT_EQ(name.has_value(), !pick.isEmpty());
        return folder;
    };

    // Without a documents folder the dialogs fall back on the home folder.
    TQtShellDialogs withoutDocuments;
    EXPECT_EQ(startsIn(withoutDocuments, true, {}), home.path());

    // Made only now, after the fallback was checked, and with the games folder inside it, because
    // the dialog is sent there below.
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents/games"));
    TQtShellDialogs dialogs;
    EXPECT_EQ(startsIn(dialogs, true, {}), home.path() + "/Documents");
    // The cancelled save dialog before this one must not have changed the starting folder.
    EXPECT_EQ(startsIn(dialogs, false, {}), home.path() + "/Documents");
    const QString saved = home.path() + "/Documents/games/mine.jsw";
    startsIn(dialogs, true, saved);
    // The folder is shared by both dialogs: the save accepted in games decides where opening
    // starts.
    EXPECT_EQ(startsIn(dialogs, false, {}), home.path() + "/Documents/games");
}

}  // namespace
}  // namespace jigsaw
