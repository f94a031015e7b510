/*
 * Gives the window tests one QApplication for the whole run, a way to answer modal windows,
 * solid-colour JPEG bytes and a way to drain the event queue. An answer is armed before the test
 * calls exec(): a poller that owns itself waits on a timer, which fires once the event loop runs,
 * and hands the active modal window to the callback. Clicking a button by name is built on that
 * poller.
 */
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace jigsaw::test {
namespace {

// Every window test needs one application object for the whole run.
class TQtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast SetUp().
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        FApplication = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApplication.reset(); }

  private:
    std::unique_ptr<QApplication> FApplication;
};

[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

// Polls for a modal window from the event loop that exec() runs; deletes itself when done.
class TModalAnswer : public QObject {
  public:
    explicit TModalAnswer(std::function<void(QWidget*)> answer) : FAnswer(std::move(answer)) {
        FClock.start();
        connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start(0);
    }

  private:
    void Poll() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer stops before the answer runs, because an answer that spins the event loop
            // would otherwise be polled into a second call.
            FTimer.stop();
            FAnswer(modal);
            deleteLater();
        } else if (FClock.elapsed() > 5000) {
            FTimer.stop();
            ADD_FAILURE() << "no modal window appeared";
            deleteLater();
        }
    }

    std::function<void(QWidget*)> FAnswer;
    QTimer FTimer;
    QElapsedTimer FClock;
};

}  // namespace

void WhenModal(std::function<void(QWidget*)> answer) {
    new TModalAnswer(std::move(answer));
}

void ClickWhenModal(const char* buttonName) {
    WhenModal([buttonName](QWidget* modal) {
        auto* button = modal->findChild<QPushButton*>(buttonName);
        if (button) {
            button->click();
            return;
        }
        ADD_FAILURE() << "no button " << buttonName;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
    });
}

std::vector<uint8_t> SolidJpeg(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void ProcessEvents() {
    QApplication::processEvents();
    // processEvents() does not deliver deferred deletes by itself, so objects passed to
    // deleteLater() are destroyed here explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace jigsaw::test
