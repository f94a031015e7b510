/*
 * Fills the ten-row table without showing the form and reads the widgets back by object name. Rows
 * past the entries given must be blank, and times in seconds become hours, minutes and seconds.
 */
#include "AppTestSupport.h"

#include "app/frmHallOfFame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace jigsaw {
namespace {

TEST(frmHallOfFame, ThreeEntriesShowThreeNamesAndTimesAndSevenEmptyRows) {
    TfrmHallOfFame form(nullptr);
    form.SetHeading("Best Top Ten (Normal)");
    form.FillRows({{"Ann", 65}, {"", 3725}, {"Cy", 360000}});
    EXPECT_EQ(form.findChild<QLabel*>("pnlBestTopTen")->text(), "Best Top Ten (Normal)");
    const char* names[] = {"Ann", "", "Cy"};
    // 3725 is 1 hour, 2 minutes and 5 seconds; 360000 is 100 hours, so the hours may outgrow two
    // digits.
    const char* times[] = {"00:01:05", "01:02:05", "100:00:00"};
    for (int row = 1; row <= 10; ++row) {
        auto* name = form.findChild<QLineEdit*>(QString("Edit%1").arg(row));
        auto* time = form.findChild<QLabel*>(QString("lblTime%1").arg(row));
        ASSERT_TRUE(name && time) << row;
        EXPECT_FALSE(name->isEnabled());
        EXPECT_EQ(name->text(), row <= 3 ? names[row - 1] : "") << row;
        EXPECT_EQ(time->text(), row <= 3 ? times[row - 1] : "") << row;
    }
}

TEST(frmHallOfFame, AnEmptyPlaceInsideTheTableShowsNoTime) {
    TfrmHallOfFame form(nullptr);
    // The time of -1 marks the place as empty, not the missing name: above, a nameless entry keeps
    // its time.
    form.FillRows({{"Ann", 10}, {"", -1}});
    EXPECT_EQ(form.findChild<QLabel*>("lblTime1")->text(), "00:00:10");
    EXPECT_EQ(form.findChild<QLabel*>("lblTime2")->text(), "");
}

}  // namespace
}  // namespace jigsaw
