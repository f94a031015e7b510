// The skin's own controls on their own: the image button and the skin chooser.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AppTestSupport.h"
#include "app/ImgBtn.h"
#include "app/frmSelectSkin.h"
#include "graphics/Bmp.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

using test::ClickWhenModal;
using test::WhenModal;

// Gives one plain picture per button state. The colours the fixture passes differ only in the last
// digit, so reading a single pixel tells which picture is on show.
QImage Solid(QRgb colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Delivers the event straight to the widget, with no real pointer involved. sendEvent returns only
// after the widget has handled it, so the caller can check the result on the next line, and the
// event may live on the stack.
void Enter(QWidget& widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&widget, &event);
}

void Leave(QWidget& widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

class TImgBtnTest : public ::testing::Test {
  protected:
    // The pictures go in before the handlers are set, so nothing raised while the button is being
    // prepared can reach Events. Each test starts with an empty record.
    void SetUp() override {
        Button.resize(4, 4);
        Button.SetPic(Solid(0xFF000001));
        Button.SetPicUp(Solid(0xFF000002));
        Button.SetPicDown(Solid(0xFF000003));
        Button.OnChange = [this](TImgBtn&) { Events << "change"; };
        Button.OnMouseEnter = [this](const QMouseEvent*) { Events << "enter"; };
        Button.OnMouseLeave = [this](const QMouseEvent*) { Events << "leave"; };
        Button.OnMouseDown = [this](const QMouseEvent*) { Events << "down"; };
        Button.OnMouseUp = [this](const QMouseEvent*) { Events << "up"; };
    }
    [[nodiscard]] QRgb Shown() const { return Button.Picture().pixel(0, 0); }

    TImgBtn Button{nullptr};
    QStringList Events;
};

TEST_F(TImgBtnTest, ShowsHoverAndPressedPicturesAndRaisesItsEventsInOrder) {
    EXPECT_EQ(Shown(), 0xFF000001u);
    Enter(Button);
    EXPECT_EQ(Shown(), 0xFF000002u);
    QTest::mousePress(&Button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(Shown(), 0xFF000003u);
    QTest::mouseRelease(&Button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(Shown(), 0xFF000002u);
    Leave(Button);
    EXPECT_EQ(Shown(), 0xFF000001u);
    // Every step raises "change" before its own event, so a handler for enter, down, up or leave
    // already finds the new picture in place.
    EXPECT_EQ(Events.join(","), "change,enter,change,down,change,up,change,leave");

    // Pressed outside the pointer's hover, the picture stays; a right press is no press.
    Events.clear();
    QTest::mousePress(&Button, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_TRUE(Events.isEmpty());
    // The pointer has left by now, so the press raises "change" and "down" as usual while the
    // normal picture stays on show.
    QTest::mousePress(&Button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(Shown(), 0xFF000001u);
    EXPECT_EQ(Events.join(","), "change,down");
}

TEST_F(TImgBtnTest, WithoutSupportNothingChangesAndNothingIsRaised) {
    // Switched off only after the pictures are set, so the normal picture is still there to be
    // shown.
    Button.Supported = false;
    Enter(Button);
    QTest::mousePress(&Button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(&Button, Qt::LeftButton, {}, QPoint(1, 1));
    Leave(Button);
    EXPECT_EQ(Shown(), 0xFF000001u);
    EXPECT_TRUE(Events.isEmpty());
}

std::vector<uint8_t> SkinFile(QSize size, TColor32 left, TColor32 right) {
    TBitmap32 bitmap(size.width(), size.height());
    bitmap.Clear(left);
    // The right half starts at width / 2, at column 150 for the 300 wide picture.
    bitmap.FillRect({size.width() / 2, 0, size.width(), size.height()}, right);
    return EncodeBmp24(bitmap);
}

class TfrmSelectSkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One picture is larger than a thumbnail both ways, the other is narrower and taller, so
        // scaling is tried up as well as down.
        for (QSize size : {QSize(300, 200), QSize(64, 512)}) {
            TSkinRec skin = Project.NewSkin();
            skin.Bitmap = SkinFile(size, 0xFFFF0000, 0xFF0000FF);
            Project.Skins.push_back(std::move(skin));
        }
        Project.Skins.push_back(Project.NewSkin());  // without a picture
    }
    TJigsawProject2 Project;
};

TEST_F(TfrmSelectSkinTest, ListsEverySkinWithItsThumbnailAndOkTakesTheSelectedLine) {
    TfrmSelectSkin window(nullptr);
    EXPECT_EQ(window.windowTitle(), "Select Skin");
    window.SetProject(&Project);
    window.SetSelection(1);
    // Set up before ShowModal, because that call returns only when the dialog has been closed,
    // here by the click on btnOk.
    WhenModal([](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ListBox1");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Skin #1");
        EXPECT_EQ(list->item(2)->text(), "Skin #3");
        EXPECT_EQ(list->currentRow(), 1);
        list->setCurrentRow(2);
        modal->findChild<QPushButton*>("btnOk")->click();
    });
    EXPECT_EQ(window.ShowModal(), 1);
    EXPECT_EQ(window.Selection(), 2);

    // Thumbnails are exactly 128 x 128, stretched without keeping proportions.
    ASSERT_EQ(window.ImageList1().size(), 3u);
    for (const QImage& thumbnail : window.ImageList1())
        EXPECT_EQ(thumbnail.size(), QSize(128, 128));
    const QImage& wide = window.ImageList1()[0];
    EXPECT_EQ(wide.pixel(10, 10), 0xFFFF0000u);
    // The colour edge at 150 of 300 lands on column 64 of 128. With proportions kept the picture
    // would be only about 85 rows high, so rows 10 and 117 could not both show it.
    EXPECT_EQ(wide.pixel(117, 117), 0xFF0000FFu);
    // The large preview follows the line chosen in the list, here the last one, whose skin has no
    // picture.
    EXPECT_EQ(window.Image1()->pixmap().toImage().pixel(0, 0), window.ImageList1()[2].pixel(0, 0));
}

TEST_F(TfrmSelectSkinTest, CancelAndAnOkWithoutASelectedLineKeepTheSelection) {
    TfrmSelectSkin cancelled(nullptr);
    cancelled.SetProject(&Project);
    cancelled.SetSelection(1);
    WhenModal([](QWidget* modal) {
        modal->findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
        modal->findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(cancelled.ShowModal(), 2);
    EXPECT_EQ(cancelled.Selection(), 1);

    TfrmSelectSkin outside(nullptr);
    outside.SetProject(&Project);
    outside.SetSelection(7);
    ClickWhenModal("btnOk");
    EXPECT_EQ(outside.ShowModal(), 1);
    EXPECT_EQ(outside.Selection(), 7);
}

}  // namespace
}  // namespace jigsaw
