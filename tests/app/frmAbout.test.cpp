/*
 * Drives one form through its two roles: a splash shown without a modal loop, and an about box run
 * by ShowModal. A Prepare call comes first each time and settles tag, border and size, and whether
 * Image1 or Label1 is seen. The splash ignores what closes the about box, so the tests send the
 * same click and Escape to both and compare visibility afterwards.
 */
#include "AppTestSupport.h"

#include "app/frmAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace jigsaw {
namespace {

TEST(frmAbout, TheSplashShowsItsPictureAndCannotBeDismissed) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    TfrmAbout splash(nullptr);
    splash.PrepareSplash(picture);
    EXPECT_EQ(splash.Tag(), 1);
    EXPECT_EQ(splash.Border(), TBorder::None);
    EXPECT_EQ(splash.size(), QSize(200, 100));
    splash.show();
    test::ProcessEvents();
    EXPECT_TRUE(splash.Image1()->isVisible());
    EXPECT_FALSE(splash.Label1()->isVisible());
    EXPECT_EQ(splash.Image1()->size(), QSize(200, 100));
    // Three attempts to dismiss it: a click, Escape and a plain close(). Events are run before the
    // check so that a close that was merely queued would show too.
    QTest::mouseClick(splash.Image1(), Qt::LeftButton);
    QTest::keyClick(&splash, Qt::Key_Escape);
    splash.close();
    test::ProcessEvents();
    EXPECT_TRUE(splash.isVisible());
}

TEST(frmAbout, TheAboutPictureClosesOnAClickOrEscape) {
    const std::function<void(TfrmAbout&)> dismissals[] = {
        [](TfrmAbout& about) { QTest::mouseClick(about.Image1(), Qt::LeftButton); },
        [](TfrmAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); },
    };
    for (const auto& dismiss : dismissals) {
        TfrmAbout about(nullptr);
        about.PrepareAbout(test::SolidJpeg({240, 120}, Qt::darkRed));
        EXPECT_EQ(about.Tag(), 0);
        EXPECT_EQ(about.Border(), TBorder::None);
        EXPECT_EQ(about.size(), QSize(240, 120));
        // The callback has to be registered before ShowModal, which returns once the dialog has
        // been dismissed from inside the callback.
        test::WhenModal([&](QWidget*) {
            EXPECT_TRUE(about.Image1()->isVisible());
            EXPECT_FALSE(about.Label1()->isVisible());
            dismiss(about);
        });
        about.ShowModal();
        EXPECT_FALSE(about.isVisible());
    }
}

TEST(frmAbout, WithoutAUsablePictureTheTitleShowsOnABorderedDialog) {
    // Two kinds of unusable data, no bytes at all and ten bytes that are not a JPEG, must end in
    // the same 320 by 160 fallback.
    const std::vector<uint8_t> pictures[] = {{},
                                             {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'}};
    for (const std::vector<uint8_t>& picture : pictures) {
        TfrmAbout about(nullptr);
        about.PrepareAbout(picture);
        EXPECT_EQ(about.Border(), TBorder::Dialog);
        EXPECT_EQ(about.size(), QSize(320, 160));
        test::WhenModal([&](QWidget*) {
            EXPECT_TRUE(about.Label1()->isVisible());
            EXPECT_EQ(about.Label1()->text(), "Drovanlix Jigsaw v1.3");
            EXPECT_FALSE(about.Image1()->isVisible());
            QTest::keyClick(&about, Qt::Key_Escape);
        });
        about.ShowModal();
        EXPECT_FALSE(about.isVisible());
    }
}

}  // namespace
}  // namespace jigsaw
