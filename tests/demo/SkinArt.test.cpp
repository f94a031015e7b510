// The skinned demo's pictures and its manifest: the window's outline is in the picture, and
// the manifest puts the play area, buttons, clocks and banners where the pictures draw them.

#include "SkinArt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>

namespace jigsaw::demo {
namespace {

// The checks here are EXPECT because ASSERT cannot be used in a function that returns a value. A
// file that cannot be read or parsed marks the test as failed and yields an empty object, and the
// caller's ASSERT on the number of skins then ends the test.
QJsonObject SkinnedManifest() {
    QFile file(JIGSAW_DEMO_SOURCE_DIR "/skinned.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// The mask drops the alpha byte, so an opaque and a transparent black count alike. The match is
// exact: a pixel of (1, 0, 0) is not black.
bool Black(const QImage& image, QPoint p) {
    return (image.pixel(p) & 0xFFFFFF) == 0;
}

// Layout is held by reference, so it has to outlive the case; the painter is kept as a function
// because the test paints the skin twice.
struct TSkinCase {
    const TSkinLayout& Layout;
    std::function<QImage()> Paint;
    QPoint Knob;  // a point of the outline that juts out of the rectangle inside it
};

TEST(SkinArt, SkinsAreStableAndBlackExactlyOutsideTheirOutline) {
    const TSkinCase cases[] = {{WalnutLayout(), PaintWalnutSkin, {415, 12}},
                               {SeaGlassLayout(), PaintSeaGlassSkin, {400, 20}}};
    for (const TSkinCase& c : cases) {
        const QImage skin = c.Paint();
        ASSERT_EQ(skin.size(), c.Layout.Size) << c.Layout.Name;
        // A second painting must give the same pixels, which would fail if the painter drew on a
        // random or changing source.
        EXPECT_EQ(skin, c.Paint()) << c.Layout.Name;
        const int w = skin.width(), h = skin.height();
        for (QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_TRUE(Black(skin, corner)) << c.Layout.Name;
        EXPECT_FALSE(Black(skin, c.Knob)) << c.Layout.Name;
        // Everything the player uses lies inside the outline.
        EXPECT_FALSE(Black(skin, c.Layout.Field.center())) << c.Layout.Name;
        EXPECT_FALSE(Black(skin, c.Layout.Clock.center())) << c.Layout.Name;
        // The last pixel of a W by H area at the banner's corner is (W - 1, H - 1); adding W and H
        // would test a point just outside it.
        EXPECT_FALSE(Black(skin, c.Layout.Banner + QPoint(BannerWidth - 1, BannerHeight - 1)));
        for (const TSkinButtonPlace& button : c.Layout.Buttons) {
            for (QPoint corner : {QPoint(0, 0), QPoint(ButtonSide - 1, ButtonSide - 1)})
                EXPECT_FALSE(Black(skin, button.TopLeft + corner)) << button.Name;
            // The pixel block of a button holds four bytes for each pixel, with no header or row
            // padding.
            const QImage pressed = PaintSkinButton(skin, c.Layout, 0, bsPressed);
            EXPECT_EQ(PixelBlock(pressed).size(), size_t(ButtonSide * ButtonSide * 4));
        }
    }
}

TEST(SkinArt, TheManifestPlacesEverythingWhereTheSkinsDrawIt) {
    const QJsonObject manifest = SkinnedManifest();
    EXPECT_EQ(manifest["WindowStyle"].toInt(), 19);
    // Skins name their buttons by ID, so the buttons are indexed first. Of two buttons with one ID
    // the later would win, and an ID without a button makes at() below throw, which fails the
    // test.
    std::map<int, QJsonObject> buttons;
    for (const QJsonValue& b : manifest["Buttons"].toArray())
        buttons[b["ID"].toInt()] = b.toObject();
    const QJsonArray skins = manifest["Skins"].toArray();
    const TSkinLayout* layouts[] = {&WalnutLayout(), &SeaGlassLayout()};
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(skins.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TSkinLayout& layout = *layouts[i];
        const QJsonObject skin = skins[i].toObject();
        EXPECT_EQ(skin["BitmapFile"].toString(), QString(layout.Name) + ".bmp");
        EXPECT_EQ(QRect(skin["FieldLeft"].toInt(), skin["FieldTop"].toInt(),
                        skin["FieldWidth"].toInt(), skin["FieldHeight"].toInt()),
                  layout.Field);
        const QJsonArray ids = skin["ButtonIDs"].toArray();
        ASSERT_EQ(ids.size(), qsizetype(layout.Buttons.size()));
        for (size_t b = 0; b < layout.Buttons.size(); ++b) {
            const QJsonObject button = buttons.at(ids[qsizetype(b)].toInt());
            EXPECT_EQ(QPoint(button["Left"].toInt(), button["Top"].toInt()),
                      layout.Buttons[b].TopLeft);
            EXPECT_EQ(button["Command"].toInt(), layout.Buttons[b].Command);
            EXPECT_EQ(button["NormalFile"].toString(),
                      QString("%1-%2-normal.px").arg(layout.Name, layout.Buttons[b].Name));
        }
        const int skinID = skin["ID"].toInt();
        // Clocks and banner containers of both skins share one list each and are told apart by
        // SkinID. The counts matter: without them a skin with no clock would pass, as its loop
        // would compare nothing.
        int clocks = 0, containers = 0;
        for (const QJsonValue& value : manifest["ClockDisplays"].toArray()) {
            if (value["SkinID"].toInt() != skinID) continue;
            ++clocks;
            EXPECT_EQ(QRect(value["Left"].toInt(), value["Top"].toInt(), value["Width"].toInt(),
                            value["Height"].toInt()),
                      layout.Clock);
        }
        for (const QJsonValue& value : manifest["BannerContainers"].toArray()) {
            if (value["SkinID"].toInt() != skinID) continue;
            ++containers;
            EXPECT_EQ(QPoint(value["Left"].toInt(), value["Top"].toInt()), layout.Banner);
            EXPECT_EQ(value["Banners"].toArray().size(), 2);
        }
        EXPECT_EQ(clocks, 1) << layout.Name;
        EXPECT_EQ(containers, 1) << layout.Name;
    }
}

}  // namespace
}  // namespace jigsaw::demo
