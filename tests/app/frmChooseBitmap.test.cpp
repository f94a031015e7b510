/*
 * Runs the picture chooser modally with small one-coloured JPEGs, so the colour of the preview
 * tells which picture is selected. Each test hands over its pictures first, then registers a
 * callback that works the list and clicks Play, and last calls ShowModal. The answer is a position
 * in the full list that was handed over, not a row of the list box, which leaves some pictures
 * out.
 */
#include "AppTestSupport.h"

#include "app/frmChooseBitmap.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace jigsaw {
namespace {

QColor PreviewColour(const TfrmChooseBitmap& form) {
    QImage preview = form.Image1()->pixmap().toImage();
    // An empty preview gives an invalid colour, which the decoding test checks for with isValid().
    if (preview.isNull()) return QColor();
    return preview.pixelColor(preview.width() / 2, preview.height() / 2);
}

// JPEG is lossy, so a decoded channel may be slightly off; a difference of up to 11 per channel
// still counts as the same colour.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

TBMPData Picture(uint32_t id, const char* name, std::vector<uint8_t> data) {
    TBMPData picture;
    picture.ID = id;
    picture.Name = name;
    picture.Data = std::move(data);
    return picture;
}

std::vector<TBMPData> Pictures() {
    // A puzzle picture, a background, identifier 0 (which counts as a puzzle picture) and one
    // that is neither; the third name is in the project's code page ("Fjörd").
    return {Picture(0x00001234, "Lake", test::SolidJpeg({80, 60}, Qt::red)),
            Picture(0x12340000, "Felt", test::SolidJpeg({80, 60}, Qt::green)),
            Picture(0x00000000, "Fj\xF6rd", test::SolidJpeg({80, 60}, Qt::blue)),
            Picture(0x00012345, "Hidden", test::SolidJpeg({80, 60}, Qt::yellow))};
}

TEST(frmChooseBitmap, ListsOnlyPuzzlePicturesInProjectOrder) {
    TfrmChooseBitmap form(nullptr);
    form.SetPictures(Pictures());
    test::WhenModal([&](QWidget* modal) {
        QListWidget* list = form.ListBox1();
        // Two of the four remain: 0x00001234 and 0 have an upper half of zero. 0x12340000 has only
        // its upper half set, and 0x00012345 has both halves set, so neither is listed.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Lake");
        EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("Fj\u00F6rd"));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(Near(PreviewColour(form), Qt::red));
        modal->findChild<QPushButton*>("btnPlay")->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.ChosenPosition(), 0);
}

TEST(frmChooseBitmap, ThePreviewFollowsTheSelectionAndPlayAnswersItsPosition) {
    TfrmChooseBitmap form(nullptr);
    form.SetPictures(Pictures());
    test::WhenModal([&](QWidget* modal) {
        form.ListBox1()->setCurrentRow(1);
        EXPECT_TRUE(Near(PreviewColour(form), Qt::blue));
        modal->findChild<QPushButton*>("btnPlay")->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Row 1 is the picture at position 2, because the background at position 1 takes no row.
    EXPECT_EQ(form.ChosenPosition(), 2);
}

TEST(frmChooseBitmap, WithNoPuzzlePictureThereIsNothingToChoose) {
    TfrmChooseBitmap form(nullptr);
    form.SetPictures({Picture(0x00010000, "Felt", test::SolidJpeg({80, 60}, Qt::green))});
    // The position reads 0 before the dialog has run. With an empty list Play still answers mrOk,
    // so -1 is what tells the caller that nothing was chosen.
    EXPECT_EQ(form.ChosenPosition(), 0);
    test::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(form.ListBox1()->count(), 0);
        modal->findChild<QPushButton*>("btnPlay")->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.ChosenPosition(), -1);
}

TEST(frmChooseBitmap, APictureThatDoesNotDecodeLeavesThePreviewEmpty) {
    TfrmChooseBitmap form(nullptr);
    std::vector<uint8_t> truncated = test::SolidJpeg({8, 8}, Qt::red);
    // The first third keeps the start of a JPEG but not enough to decode. The broken picture still
    // gets its row, so the good one stays at row and position 1.
    truncated.resize(truncated.size() / 3);
    form.SetPictures(
        {Picture(1, "Broken", truncated), Picture(2, "Good", test::SolidJpeg({8, 8}, Qt::red))});
    test::WhenModal([&](QWidget* modal) {
        EXPECT_FALSE(PreviewColour(form).isValid());
        form.ListBox1()->setCurrentRow(1);
        EXPECT_TRUE(Near(PreviewColour(form), Qt::red));
        modal->findChild<QPushButton*>("btnPlay")->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.ChosenPosition(), 1);
}

}  // namespace
}  // namespace jigsaw
