/*
 * Checks the window that shows the finished picture: how it stacks over its owner, how its width
 * follows its height, and how it paints. The fixture gives the form a callback that returns a
 * plain red picture of 800 by 600, or null when no game is on. Each test then shows or resizes the
 * form and lets events run before it measures or grabs it.
 */
#include "AppTestSupport.h"

#include "app/frmSolution.h"

#include "base/Numbers.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

class frmSolutionTest : public ::testing::Test {
  protected:
    frmSolutionTest() : FPicture(800, 600, QImage::Format_RGB32) {
        FPicture.fill(QColor(200, 40, 40));
        FForm.SetSolutionSource(
            [this]() -> const QImage* { return FHasGame ? &FPicture : nullptr; });
    }

    // Proportions hold for the outer frame, borders included: a frame 300 high must be 800 * 300 /
    // 600 = 400 wide.
    [[nodiscard]] int ExpectedOuterWidth() const {
        return Round(800.0 * FForm.frameGeometry().height() / 600.0);
    }

    // Picture and flag are declared before the form, so they outlive the form whose callback reads
    // them.
    QImage FPicture;
    bool FHasGame = true;
    TfrmSolution FForm{nullptr};
};

// A tool window of its owner: above the main window, never above the questions the game asks.
TEST(frmSolution, StaysAboveItsOwnerOnly) {
    QWidget owner;
    TfrmSolution form(&owner);
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_EQ(form.parentWidget(), &owner);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form.isModal());
}

TEST_F(frmSolutionTest, ResizingVerticallyKeepsThePicturesProportions) {
    FForm.show();
    test::ProcessEvents();
    EXPECT_EQ(FForm.frameGeometry().width(), ExpectedOuterWidth());
    for (int height : {400, 150, 301}) {
        FForm.resize(FForm.width(), height);
        test::ProcessEvents();
        EXPECT_EQ(FForm.height(), height);
        EXPECT_EQ(FForm.frameGeometry().width(), ExpectedOuterWidth()) << height;
    }
}

TEST_F(frmSolutionTest, ShowsTheWholePictureStretched) {
    FForm.show();
    FForm.resize(FForm.width(), 300);
    test::ProcessEvents();
    QImage shown = FForm.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(200, 40, 40));
}

TEST_F(frmSolutionTest, BetweenGamesItKeepsItsSizeAndDrawsNothing) {
    FHasGame = false;
    FForm.show();
    // At a height of 400 the picture's proportions would ask for a width of about 533, so keeping
    // 332 shows that no adjustment took place.
    FForm.resize(332, 400);
    test::ProcessEvents();
    EXPECT_EQ(FForm.size(), QSize(332, 400));
    QImage shown = FForm.grab().toImage();
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(200, 40, 40));
}

}  // namespace
}  // namespace jigsaw
