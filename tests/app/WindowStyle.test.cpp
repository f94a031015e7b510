// How a project dresses the main window: the menu looks, full screen, skins with their shape,
// play area, buttons and clock displays, the banners, the skin chooser and window dragging.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <limits>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/ImageBack.h"
#include "app/ImgBtn.h"
#include "app/PlayFieldHost.h"
#include "app/ShellBanners.h"
#include "app/WindowStyle.h"
#include "engine/SpriteDraw.h"
#include "graphics/Bmp.h"

namespace jigsaw::test {
namespace {

// Opaque and far from black, because black pixels are what gets cut out of the window. Tests
// compare only the low 24 bits, which leaves alpha out of it.
constexpr TColor32 kSkinColour = 0xFF8040C0;

// A skin picture of one colour whose top-left `corner` pixels are black, as a bitmap file.
std::vector<uint8_t> SkinBitmap(QSize size, QSize corner = {}, TColor32 colour = kSkinColour) {
    TBitmap32 bitmap(size.width(), size.height());
    bitmap.Clear(colour);
    // With the default corner the rectangle has no area, so no black is painted and the whole
    // picture counts as window.
    bitmap.FillRect({0, 0, corner.width(), corner.height()}, clBlack32);
    return EncodeBmp24(bitmap);
}

// Adds a skin that is ready to dress the window. The returned reference is good only until another
// skin is added, so callers use it at once or copy its ID.
TSkinRec& AddSkin(TJigsawProject2& project, QSize size, QRect field,
                  std::vector<uint32_t> buttons = {}, QSize corner = {}) {
    TSkinRec skin = project.NewSkin();
    skin.WindowStyle = wsSkinned;
    skin.Bitmap = SkinBitmap(size, corner);
    skin.ButtonIDs = std::move(buttons);
    skin.FieldLeft = field.left();
    skin.FieldTop = field.top();
    skin.FieldWidth = field.width();
    skin.FieldHeight = field.height();
    project.Skins.push_back(std::move(skin));
    return project.Skins.back();
}

// A pixel block of one colour, as a skin button stores it.
std::vector<uint8_t> Block(int pixels, uint32_t argb) {
    std::vector<uint8_t> block;
    // The lowest byte goes first: 0xFF112233 is stored as 33 22 11 FF, four bytes for each pixel.
    for (int i = 0; i < pixels; ++i)
        for (int shift = 0; shift < 32; shift += 8) block.push_back(uint8_t(argb >> shift));
    return block;
}

TSkinButtonRec& AddButton(TJigsawProject2& project, uint32_t id, QRect place, int32_t command) {
    TSkinButtonRec button = project.NewButton();
    button.ID = id;
    button.Left = place.left();
    button.Top = place.top();
    button.Width = place.width();
    button.Height = place.height();
    button.Command = command;
    // Each block must hold exactly as many pixels as the button covers: 12 by 10 makes 120 pixels,
    // or 480 bytes for each of the three states.
    const int pixels = place.width() * place.height();
    button.Normal = Block(pixels, 0xFF112233);
    button.Hover = Block(pixels, 0xFF445566);
    button.Pressed = Block(pixels, 0xFF778899);
    project.Buttons.push_back(std::move(button));
    return project.Buttons.back();
}

TClockDisplayRec& AddClock(TJigsawProject2& project, uint32_t skinID, QRect place,
                           bool transparent) {
    TClockDisplayRec clock;
    // Counted before the display is added, so the first one gets ID 1.
    clock.ID = uint32_t(project.ClockDisplays.size() + 1);
    clock.SkinID = skinID;
    clock.Left = place.left();
    clock.Top = place.top();
    clock.Width = place.width();
    clock.Height = place.height();
    clock.Transparent = transparent;
    clock.Color = 0x0000FF;  // red, as the system writes colours
    clock.Font = {"DejaVu Sans", FontHeightOfSize(12), 12, fsBold, 0xFFFFFF};
    project.ClockDisplays.push_back(clock);
    return project.ClockDisplays.back();
}

TBanner& AddBanner(TJigsawProject2& project, QColor colour, QSize size, const std::string& url,
                   int32_t command, int32_t interval) {
    TBanner& banner = project.Banners.Add();
    // The new banner is already in the list, so Count gives 1 for the first and the names start at
    // "Banner 1".
    banner.Name = "Banner " + std::to_string(project.Banners.Count());
    banner.URL = url;
    banner.Interval = interval;
    banner.TypeData = tdJPG;
    banner.Data = Picture(colour, size);
    banner.SetEventID(command);
    // Comes last, when the picture and its type are both in place. No caller sets the banner's
    // size by hand.
    banner.UpdateSize();
    return banner;
}

// Builds the smallest project these tests play: one picture and the wanted style. Skins, buttons,
// clocks and banners are added by each test before Play, since the window is dressed from what the
// project holds then.
std::unique_ptr<TJigsawProject2> StyledProject(uint16_t style) {
    auto project = NewProject();
    AddPictures(*project, 1);
    project->WindowStyle = style;
    return project;
}

// All helpers reach the window through Window, so they can be used only after Play. What they
// return belongs to that window and must not be kept past Window.reset() or a change of skin.
class TWindowStyleTest : public TShellTest {
  protected:
    TWindowStyle& Style() { return Window->WindowStyle(); }
    // The picture controls of the banners on show.
    std::vector<TBannerImage*> BannerControls() {
        std::vector<TBannerImage*> controls;
        TBannerImageManager& images = Style().Banners().Images();
        for (int i = 0; i < images.Count(); ++i)
            controls.push_back(TShellBanners::ControlOf(images.Items(i)));
        return controls;
    }
    // at() checks the index, so a missing button ends in an exception and not in a read past the
    // end.
    TImgBtn& Button(size_t index) { return *Style().ImageButtons().at(index)->Button; }
    QRect FieldGeometry() { return Window->Image321().geometry(); }
};

TEST_F(TWindowStyleTest, EachStyleGivesItsMenuLookBarsAndFrame) {
    const struct {
        uint16_t Style;
        const char* Theme;
        bool Bars, Frameless;
    } cases[] = {
        {wsDefault, "Default", true, false}, {wsOfficeXP, "OfficeXP", true, false},
        {wsStripes, "Stripes", true, false}, {wsSkinned, "OfficeXP", false, true},
        {0, "OfficeXP", true, false},        {77, "OfficeXP", true, false},
    };
    for (const auto& c : cases) {
        auto project = StyledProject(c.Style);
        TfrmMain& main = Play(*project);
        EXPECT_EQ(Style().Themes().Theme().toStdString(), c.Theme) << c.Style;
        EXPECT_EQ(main.TBXToolbar1()->styleSheet(), TMenuThemeSwitcher::StyleSheet(c.Theme));
        EXPECT_EQ(main.TBXPopup()->styleSheet(), TMenuThemeSwitcher::StyleSheet(c.Theme));
        EXPECT_EQ(!main.TBXToolbar1()->isHidden(), c.Bars) << c.Style;
        EXPECT_EQ(!main.statusBar()->isHidden(), c.Bars) << c.Style;
        EXPECT_EQ(main.windowFlags().testFlag(Qt::FramelessWindowHint), c.Frameless) << c.Style;
        EXPECT_EQ(main.StatusPanel(TStatusPanel::MenuHint)->text().isEmpty(), c.Bars) << c.Style;
        EXPECT_TRUE(main.mask().isEmpty()) << c.Style;  // no skin, no shape
        Window.reset();
    }
    // The three looks are three different style sheets.
    const QStringList themes = TMenuThemeSwitcher::Themes();
    ASSERT_EQ(themes.size(), 3);
    EXPECT_NE(TMenuThemeSwitcher::StyleSheet(themes[0]), TMenuThemeSwitcher::StyleSheet(themes[1]));
    EXPECT_NE(TMenuThemeSwitcher::StyleSheet(themes[1]), TMenuThemeSwitcher::StyleSheet(themes[2]));
    EXPECT_NE(TMenuThemeSwitcher::StyleSheet(themes[0]), TMenuThemeSwitcher::StyleSheet(themes[2]));
}

TEST_F(TWindowStyleTest, FullScreenCoversTheScreenWithTheClockLastOnTheMenuBar) {
    auto project = StyledProject(wsFullScreen);
    TfrmMain& main = Play(*project);
    const QRect screen = main.screen()->geometry();
    EXPECT_EQ(main.geometry(), screen);
    EXPECT_TRUE(main.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(main.statusBar()->isHidden());
    EXPECT_FALSE(main.TBXToolbar1()->isHidden());
    ASSERT_NE(Style().ClockMenuItem(), nullptr);
    EXPECT_EQ(main.TBXToolbar1()->actions().back(), Style().ClockMenuItem());
    // The play area takes the screen below the menu bar.
    EXPECT_EQ(main.Image321().width(), screen.width());
    // The control and the bitmap behind it have separate sizes. Both must follow the screen, or
    // the board would be drawn in the wrong width.
    EXPECT_EQ(main.Image321().Bitmap().Width(), screen.width());

    // 3725 seconds are one hour (3600), two minutes (120) and five seconds, hence "01:02:05".
    Tick(3725);
    EXPECT_EQ(Style().ClockMenuItem()->text(), "01:02:05");
    // A new game brings its own clock item; there is never a second one.
    main.RestartGame();
    const auto actions = main.TBXToolbar1()->actions();
    // Counted by object name over the whole menu bar, so an item left behind by the old game would
    // show up as a second hit.
    EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                            [](QAction* a) { return a->objectName() == "ClockMenuItem"; }),
              1);
    EXPECT_EQ(actions.back(), Style().ClockMenuItem());
}

TEST_F(TWindowStyleTest, ASkinShapesTheWindowPaintsItAndPlacesThePlayArea) {
    auto project = StyledProject(wsSkinned);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50}, {}, {4, 3});
    TfrmMain& main = Play(*project);
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_TRUE(Style().Shaped());
    // The black corner of 4 by 3 pixels is cut from the full rectangle. Two regions are equal when
    // their xor is empty, however each of them is split into rectangles.
    QRegion expected = QRegion(0, 0, 120, 90).subtracted(QRegion(0, 0, 4, 3));
    EXPECT_TRUE(main.mask().xored(expected).isEmpty());
    EXPECT_EQ(main.size(), QSize(120, 90));
    EXPECT_EQ(main.ImageBack().Bitmap().Width(), 120);
    // Row 80 lies below the play area, which ends at row 69, and outside the black corner, so the
    // skin's own colour must be there.
    EXPECT_EQ(main.ImageBack().Bitmap().Pixel(50, 80) & 0xFFFFFF, kSkinColour & 0xFFFFFF);
    EXPECT_EQ(FieldGeometry(), QRect(10, 20, 80, 50));
    EXPECT_EQ(main.Image321().Bitmap().Width(), 80);
    EXPECT_EQ(main.Image321().Bitmap().Height(), 50);
    EXPECT_FALSE(main.pnlBanner()->isVisible());
    Window.reset();

    // An all-black picture leaves the window its whole rectangle.
    auto black = StyledProject(wsSkinned);
    // Cutting out every black pixel would leave no window at all, so no mask is set. The window
    // still takes the picture's size.
    AddSkin(*black, {60, 40}, {0, 0, 60, 40}, {}, {60, 40});
    TfrmMain& unshaped = Play(*black);
    EXPECT_FALSE(Style().Shaped());
    EXPECT_TRUE(unshaped.mask().isEmpty());
    EXPECT_EQ(unshaped.size(), QSize(60, 40));
}

// A skinned window has neither a status bar nor a title on show: the zoom appears on the play
// area for a moment instead.
TEST_F(TWindowStyleTest, ASkinnedWindowShowsTheZoomOnItsPlayArea) {
    auto project = StyledProject(wsSkinned);
    AddSkin(*project, {400, 300}, {10, 20, 360, 260});
    TfrmMain& main = Play(*project);
    ASSERT_TRUE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    main.RunCommand(cmZoomIn, TScriptParameter());
    const auto* shown = main.Image321().findChild<QLabel*>("ZoomShown");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->text(), "Zoom 125 %");
    EXPECT_TRUE(main.Image321().rect().contains(shown->geometry()));
}

TEST_F(TWindowStyleTest, TheMenuBarShownOnASkinSitsAboveItsPictureWhichStaysInPlace) {
    auto project = StyledProject(wsSkinned);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50}, {}, {4, 3});
    TfrmMain& main = Play(*project);
    // The window was maximised before its project came; a skin is never maximised.
    EXPECT_EQ(main.windowState(), Qt::WindowNoState);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.windowState(), Qt::WindowNoState);
    const QPoint skinOnScreen = main.ImageBack().mapToGlobal(QPoint(0, 0));
    const QRegion skinShape = main.mask();

    QTest::keyClick(&main, Qt::Key_F11);
    QCoreApplication::processEvents();
    ASSERT_TRUE(main.TBXToolbar1()->isVisible());
    const int bar = main.TBXToolbar1()->height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(main.size(), QSize(120, 90 + bar));
    EXPECT_EQ(main.ImageBack().geometry().size(), QSize(120, 90));
    EXPECT_EQ(main.ImageBack().mapToGlobal(QPoint(0, 0)), skinOnScreen);
    EXPECT_TRUE(main.mask()
                    .xored(skinShape.translated(0, bar).united(QRect(0, 0, 120, bar)))
                    .isEmpty());

    QTest::keyClick(&main, Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.size(), QSize(120, 90));
    EXPECT_EQ(main.ImageBack().mapToGlobal(QPoint(0, 0)), skinOnScreen);
    EXPECT_TRUE(main.mask().xored(skinShape).isEmpty());
}

TEST_F(TWindowStyleTest, OnlyASkinnedSkinDressesTheWindow) {
    auto project = StyledProject(wsSkinned);
    // The project asks for a skinned window but the skin itself does not. Both must say so before
    // picture and shape are used; otherwise the play area fills the window.
    AddSkin(*project, {120, 90}, {10, 20, 80, 50}).WindowStyle = wsDefault;
    TfrmMain& main = Play(*project);
    EXPECT_TRUE(main.mask().isEmpty());
    EXPECT_TRUE(main.ImageBack().Bitmap().Empty());
    EXPECT_TRUE(main.ImageBack().FieldFills());
}

TEST_F(TWindowStyleTest, ASkinWithoutAPlayAreaLeavesThePlayAreaWhereItWas) {
    auto project = StyledProject(wsSkinned);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50});
    // A width of 0 means that the skin has no play area, even though its left, top and height are
    // set.
    AddSkin(*project, {140, 100}, {30, 30, 0, 40});
    TfrmMain& main = Play(*project);
    // Queues the answer the chooser will give, so the command runs through without a real dialog.
    Dialogs.SkinChoices = {1};
    main.RunCommand(cmSelectSkin, TScriptParameter());
    EXPECT_EQ(main.SkinIndex(), 1);
    EXPECT_EQ(main.size(), QSize(140, 100));
    // The window has taken the second skin's size, while the play area keeps the place the first
    // skin gave it.
    EXPECT_EQ(FieldGeometry(), QRect(10, 20, 80, 50));
}

TEST_F(TWindowStyleTest, SkinButtonsShowTheirPicturesAndRunTheirCommandOnThePress) {
    auto project = StyledProject(wsSkinned);
    AddButton(*project, 7, {5, 60, 12, 10}, cmAbout);
    AddButton(*project, 8, {30, 60, 12, 10}, 11);  // needs a text, so no button runs it
    AddButton(*project, 9, {60, 60, 12, 10}, cmAbout);
    // Listed twice, it is shown twice; an identifier that is negative as a signed number never.
    AddButton(*project, 0x80000001u, {90, 60, 12, 10}, cmAbout);
    AddSkin(*project, {120, 90}, {0, 0, 120, 50}, {7, 8, 7, 0x80000001u});
    TfrmMain& main = Play(*project);
    ASSERT_EQ(Style().ImageButtons().size(), 3u);
    // The skin lists 7, 8, 7, yet both buttons for 7 come before 8, so the result does not follow
    // the order of the skin's list. Button 9 belongs to the project but is not listed, so it is
    // not shown.
    EXPECT_EQ(Style().ImageButtons()[0]->ID, 7u);
    EXPECT_EQ(Style().ImageButtons()[1]->ID, 7u);
    EXPECT_EQ(Style().ImageButtons()[2]->ID, 8u);
    EXPECT_EQ(Button(0).geometry(), QRect(5, 60, 12, 10));
    EXPECT_EQ(Button(1).geometry(), Button(0).geometry());
    EXPECT_EQ(Button(0).Picture().pixel(3, 3), 0xFF112233u);
    EXPECT_EQ(Button(0).PicUp().pixel(3, 3), 0xFF445566u);
    EXPECT_EQ(Button(0).PicDown().pixel(3, 3), 0xFF778899u);

    QTest::mousePress(&Button(2), Qt::LeftButton);
    QTest::mouseRelease(&Button(2), Qt::LeftButton);
    EXPECT_FALSE(Dialogs.Asked("About"));
    QTest::mousePress(&Button(0), Qt::RightButton);
    EXPECT_FALSE(Dialogs.Asked("About"));
    // The command runs on the press. The release that follows must not run it again, so the count
    // stays at 1.
    QTest::mousePress(&Button(0), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Count("About"), 1);
    QTest::mouseRelease(&Button(0), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Count("About"), 1);
    (void)main;
}

// A skin button tells what it does when the pointer rests on it; one that runs nothing is silent.
TEST_F(TWindowStyleTest, SkinButtonsNameTheirCommandInATip) {
    auto project = StyledProject(wsSkinned);
    const QStringList names = {"Open saved game",
                               "Save game",
                               "Exit",
                               "Help contents",
                               "About",
                               "Show or hide the solution",
                               "Automatic solve",
                               "Sound on or off",
                               "Select skin",
                               "One-piece solve",
                               "",
                               ""};
    std::vector<uint32_t> ids;
    for (int32_t command = 1; command <= 12; ++command) {
        const uint32_t id = 100 + uint32_t(command);
        AddButton(*project, id, {command * 8, 60, 6, 6}, command == 12 ? 0 : command);
        ids.push_back(id);
    }
    AddSkin(*project, {120, 90}, {0, 0, 120, 50}, ids);
    Play(*project);
    ASSERT_EQ(Style().ImageButtons().size(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(Button(i).toolTip(), names[qsizetype(i)]) << i;
}

TEST_F(TWindowStyleTest, ASkinAskingForFarMoreControlsThanAWindowHoldsIsDamagedData) {
    const std::function<void(TJigsawProject2&, TSkinRec&)> damages[] = {
        [](TJigsawProject2& p, TSkinRec& skin) {
            AddButton(p, 3, {0, 0, 4, 4}, cmAbout);
            skin.ButtonIDs.assign(kMostSkinControls + 1, 3);
        },
        [](TJigsawProject2& p, TSkinRec& skin) {
            AddClock(p, skin.ID, {0, 0, 9000, 9000}, false);
        },
        [](TJigsawProject2&, TSkinRec& skin) {
            skin.FieldWidth = skin.FieldHeight = std::numeric_limits<int32_t>::max();
        },
        [](TJigsawProject2& p, TSkinRec& skin) {
            TBanner& banner = AddBanner(p, Qt::red, {8, 8}, "", 0, 700);
            for (size_t i = 0; i <= kMostSkinControls; ++i) {
                TBannerContainer& place = p.BannerContainers.Add();
                place.SkinID = skin.ID;
                place.AddBanner(&banner);
            }
        },
    };
    for (const auto& damage : damages) {
        auto project = StyledProject(wsSkinned);
        damage(*project, AddSkin(*project, {60, 40}, {0, 0, 60, 40}));
        Dialogs.Log.clear();
        TfrmMain& main = Play(*project);
        EXPECT_TRUE(Dialogs.Asked("Error|Project doesn't contain valid data."));
        EXPECT_TRUE(main.TerminateRequested());
        EXPECT_LE(Style().ImageButtons().size(), kMostSkinControls);
        Window.reset();
    }
}

TEST_F(TWindowStyleTest, ClockDisplaysShowTheClockAndKeepTheirSizeAcrossSkins) {
    auto project = StyledProject(wsSkinned);
    const uint32_t first = AddSkin(*project, {160, 120}, {0, 60, 160, 60}).ID;
    const uint32_t second = AddSkin(*project, {180, 130}, {0, 60, 180, 70}).ID;
    AddClock(*project, first, {10, 10, 100, 30}, false);
    AddClock(*project, second, {20, 5, 90, 40}, true);
    AddClock(*project, 12345, {0, 0, 10, 10}, false);  // of no skin
    TfrmMain& main = Play(*project);
    ASSERT_EQ(Style().ClockDisplays().Items().size(), 1u);
    const TClockDisplay& display = Style().ClockDisplays().Items()[0];
    EXPECT_EQ(display.Background.Width(), 104);
    EXPECT_EQ(display.Background.Height(), 34);

    // "00:00:00" in white on the display's red.
    const TBitmap32& back = main.ImageBack().Bitmap();
    auto count = [&](TColor32 colour) {
        int n = 0;
        for (int y = 10; y < 44; ++y)
            for (int x = 10; x < 114; ++x) n += (back.Pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    };
    EXPECT_GT(count(0xFF0000), 2000);
    EXPECT_GT(count(0xFFFFFF), 20);
    const TBitmap32 atStart = back;
    Tick(1);
    EXPECT_FALSE(back.SamePixels(atStart));
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "00:00:01");

    for (int skin : {1, 0, 1, 0}) {
        Dialogs.SkinChoices = {skin};
        main.RunCommand(cmSelectSkin, TScriptParameter());
    }
    ASSERT_EQ(Style().ClockDisplays().Items().size(), 1u);
    EXPECT_EQ(Style().ClockDisplays().Items()[0].Background.Width(), 104);
    EXPECT_EQ(Style().ClockDisplays().Items()[0].Background.Height(), 34);
    EXPECT_EQ(main.Project().ClockDisplays[0].Width, 100);
    // The transparent display of the other skin is drawn over that skin's own picture.
    Dialogs.SkinChoices = {1};
    main.RunCommand(cmSelectSkin, TScriptParameter());
    const TClockDisplay& clear = Style().ClockDisplays().Items()[0];
    EXPECT_EQ(clear.Background.Pixel(0, 0) & 0xFFFFFF, kSkinColour & 0xFFFFFF);
    EXPECT_EQ(clear.Background.Width(), 94);
}

// A restored game shows its clock reading on the skin and the status bar at once, not only
// from the clock's next tick.
TEST_F(TWindowStyleTest, ARestoredGameShowsItsClockAtOnce) {
    auto project = StyledProject(wsSkinned);
    const uint32_t skin = AddSkin(*project, {160, 120}, {0, 60, 160, 60}).ID;
    AddClock(*project, skin, {10, 10, 100, 30}, false);
    TfrmMain& main = Play(*project);
    const TBitmap32& back = main.ImageBack().Bitmap();
    const auto display = [&] {
        std::vector<TColor32> pixels;
        for (int y = 10; y < 44; ++y)
            for (int x = 10; x < 114; ++x) pixels.push_back(back.Pixel(x, y));
        return pixels;
    };
    Tick(75);
    ASSERT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "00:01:15");
    const std::vector<TColor32> atSave = display();
    const std::string file = PathOf("clock.jsw");
    Dialogs.SaveNames = {QString::fromStdString(file)};
    main.RunCommand(cmSaveGame, TScriptParameter());
    Tick(5);
    ASSERT_NE(display(), atSave);

    Dialogs.OpenNames = {QString::fromStdString(file)};
    main.RunCommand(cmOpenSavedGame, TScriptParameter());
    ASSERT_NE(main.PlayField(), nullptr);
    EXPECT_EQ(Field().Ticks(), 75);
    EXPECT_EQ(display(), atSave);
    EXPECT_EQ(main.StatusPanel(TStatusPanel::Clock)->text(), "00:01:15");
}

TEST_F(TWindowStyleTest, BannersTurnInTheStripWithTheirHintCursorAndClick) {
    auto project = StyledProject(wsOfficeXP);
    AddBanner(*project, Qt::red, {120, 30}, "http://example.org/a", cmAbout, 700);
    AddBanner(*project, Qt::blue, {100, 50}, "", 0, 700);
    TfrmMain& main = Play(*project);
    EXPECT_FALSE(main.pnlBanner()->isHidden());
    // The strip takes its height from the taller banner, 50 plus 4, although the first one on show
    // is only 30 high. So it does not jump when the banners turn.
    EXPECT_EQ(main.pnlBanner()->height(), 54);
    const std::vector<TBannerImage*> controls = BannerControls();
    // Both banners share one control, which takes on the size, hint and cursor of whichever is on
    // show.
    ASSERT_EQ(controls.size(), 1u);
    TBannerImage& control = *controls[0];
    EXPECT_EQ(control.parentWidget(), main.pnlBanner());
    EXPECT_EQ(control.size(), QSize(120, 30));
    EXPECT_EQ(control.toolTip(), "Visit http://example.org/a");
    EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&control, Qt::LeftButton);
    EXPECT_EQ(Dialogs.Count("About"), 1);

    // Fires the timer that waits 700 milliseconds. The result must be true, or no such timer was
    // running and the checks below would mean nothing.
    ASSERT_TRUE(Clock.Fire(700));
    EXPECT_EQ(control.size(), QSize(100, 50));
    EXPECT_EQ(control.toolTip(), "");
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&control, Qt::LeftButton);
    // The blue banner has command 0, so clicking it leaves the count where the red one put it.
    EXPECT_EQ(Dialogs.Count("About"), 1);
    ASSERT_TRUE(Clock.Fire(700));
    EXPECT_EQ(control.toolTip(), "Visit http://example.org/a");
}

TEST_F(TWindowStyleTest, ABannerThatDoesNotDecodeIsPassedOverWithoutAWord) {
    auto project = StyledProject(wsDefault);
    AddBanner(*project, Qt::red, {120, 30}, "http://example.org/a", cmAbout, 700);
    // Its interval differs from the others, so the timer that runs next tells whose interval was
    // used.
    AddBanner(*project, Qt::blue, {100, 50}, "http://example.org/b", cmAbout, 900);
    AddBanner(*project, Qt::green, {80, 40}, "http://example.org/c", cmAbout, 700);
    TfrmMain& main = Play(*project);
    // Cut short only after the start, and in the project the window holds, so the banner is
    // already part of the rotation when it stops decoding.
    main.Project().Banners.Items(1)->Data.resize(20);
    TBannerImage& control = *BannerControls().at(0);
    // The cache key changes when a control gets a different pixmap, so an equal key means the red
    // picture was left alone.
    const qint64 shown = control.pixmap().cacheKey();
    ASSERT_TRUE(Clock.Fire(700));
    EXPECT_EQ(control.pixmap().cacheKey(), shown);
    EXPECT_EQ(control.toolTip(), "Visit http://example.org/a");
    // The rotation goes on to the next one after the damaged banner's own interval.
    ASSERT_TRUE(Clock.Fire(900));
    EXPECT_EQ(control.toolTip(), "Visit http://example.org/c");
    EXPECT_FALSE(Dialogs.Asked("Report"));
    EXPECT_FALSE(Dialogs.Asked("Error"));
}

TEST_F(TWindowStyleTest, OnASkinTheContainersOfThatSkinShowAtTheirPlaces) {
    auto project = StyledProject(wsSkinned);
    const uint32_t skin = AddSkin(*project, {200, 150}, {0, 0, 200, 80}).ID;
    // This reference is still used after the blue banner is added, so the list must keep its
    // banners where they are when it grows.
    TBanner& red = AddBanner(*project, Qt::red, {60, 20}, "http://example.org/a", cmAbout, 700);
    TBanner& blue = AddBanner(*project, Qt::blue, {50, 20}, "", 0, 700);
    TBannerContainer& mine = project->BannerContainers.Add();
    mine.SkinID = skin;
    mine.Left = 12;
    mine.Top = 100;
    mine.AddBanner(&red);
    mine.AddBanner(&blue);
    TBannerContainer& other = project->BannerContainers.Add();
    // No skin has this ID, so the container must not add a second control to the window.
    other.SkinID = skin + 1;
    other.AddBanner(&blue);
    TfrmMain& main = Play(*project);
    EXPECT_TRUE(main.pnlBanner()->isHidden());
    const std::vector<TBannerImage*> controls = BannerControls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->parentWidget(), &main.ImageBack());
    EXPECT_EQ(controls[0]->geometry(), QRect(12, 100, 60, 20));
    ASSERT_TRUE(Clock.Fire(700));
    // Only the size follows the banner, from 60 to 50 wide. The left and top come from the
    // container and stay.
    EXPECT_EQ(controls[0]->geometry(), QRect(12, 100, 50, 20));
}

TEST_F(TWindowStyleTest, WithoutBannersTheStripIsHiddenAndANewGameStartsTheRotationAgain) {
    auto plain = StyledProject(wsDefault);
    TfrmMain& none = Play(*plain);
    EXPECT_TRUE(none.pnlBanner()->isHidden());
    EXPECT_EQ(Style().Banners().Switchers().Count(), 0);
    Window.reset();

    auto project = StyledProject(wsDefault);
    AddBanner(*project, Qt::red, {120, 30}, "http://example.org/a", cmAbout, 700);
    AddBanner(*project, Qt::blue, {100, 50}, "", 0, 700);
    TfrmMain& main = Play(*project);
    // Moves on to the second banner first. Otherwise index 0 after the restart would prove
    // nothing.
    ASSERT_TRUE(Clock.Fire(700));
    main.RestartGame();
    // The old project and its banners are gone; the rotation starts from the first banner.
    ASSERT_EQ(Style().Banners().Switchers().Count(), 1);
    EXPECT_EQ(Style().Banners().Switchers().Items(0)->BannerIndex(), 0);
    ASSERT_TRUE(Clock.Fire(700));
    EXPECT_EQ(BannerControls().at(0)->size(), QSize(100, 50));
}

TEST_F(TWindowStyleTest, ChoosingASkinDressesTheWindowAndLaysTheBoardOutAnew) {
    auto project = StyledProject(wsSkinned);
    AddButton(*project, 1, {0, 0, 8, 8}, cmSelectSkin);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50}, {1});
    AddSkin(*project, {200, 150}, {20, 30, 150, 100}, {1, 1});
    TfrmMain& main = Play(*project);
    ASSERT_NE(main.PlayField(), nullptr);
    const TImgBtn* before = &Button(0);

    // The first answer is a cancelled chooser, the second picks the skin already in use. Neither
    // may rebuild anything, which shows in the button still being the same object.
    for (std::optional<int32_t> answer : {std::optional<int32_t>(), std::optional<int32_t>(0)}) {
        Dialogs.SkinChoices = {answer};
        main.RunCommand(cmSelectSkin, TScriptParameter());
        EXPECT_EQ(main.SkinIndex(), 0);
        EXPECT_EQ(&Button(0), before);
    }
    // The number in the log is the skin in use, which the chooser is given as its starting
    // selection.
    EXPECT_EQ(Dialogs.Log.back(), "SelectSkin|0");

    Dialogs.SkinChoices = {1};
    main.RunCommand(cmSelectSkin, TScriptParameter());
    EXPECT_EQ(main.SkinIndex(), 1);
    EXPECT_EQ(main.Project().SkinIndex, 1);
    EXPECT_EQ(main.size(), QSize(200, 150));
    EXPECT_EQ(FieldGeometry(), QRect(20, 30, 150, 100));
    // The new skin lists button 1 twice, so there are two buttons where there was one.
    EXPECT_EQ(Style().ImageButtons().size(), 2u);
    // The board must be laid out again in the new play area of 150 by 100, not just moved or
    // stretched on the screen.
    EXPECT_EQ(main.PlayField()->BoardLayer().Width(), 150);
    EXPECT_EQ(main.PlayField()->BoardLayer().Height(), 100);
    // A skin's own button may choose the skin: the buttons it replaces, itself among them, go
    // once its press has returned.
    Dialogs.SkinChoices = {0};
    QTest::mousePress(&Button(1), Qt::LeftButton);
    // Runs the work the press put off. From here on the old skin's buttons are gone, so Button(1)
    // must not be used any more.
    ProcessEvents();
    EXPECT_EQ(main.SkinIndex(), 0);
    ASSERT_EQ(Style().ImageButtons().size(), 1u);
    // This button was made for the new skin and never saw a press, so it must cope with a release
    // on its own.
    QTest::mouseRelease(&Button(0), Qt::LeftButton);
    // The next game starts with the project's own skin again.
    Dialogs.SkinChoices = {1};
    // Leaves skin 0 on purpose, so that the restart has something to set back.
    main.RunCommand(cmSelectSkin, TScriptParameter());
    // The window system answers the new skin's size before the player gets to the next game.
    ProcessEvents();
    main.RestartGame();
    EXPECT_EQ(main.SkinIndex(), 0);
    EXPECT_EQ(main.size(), QSize(120, 90));
}

// A damaged skin chosen in the chooser is reported and changes nothing: the project's skin
// index, the banners, the window's picture, shape, size, play area, buttons and clock displays
// stay those of the skin the game had.
TEST_F(TWindowStyleTest, ADamagedSkinChosenDuringAGameLeavesEverythingAsItWas) {
    const std::function<void(TJigsawProject2&, TSkinRec&)> damages[] = {
        [](TJigsawProject2&, TSkinRec& skin) { skin.Bitmap.resize(20); },  // a cut-off picture
        [](TJigsawProject2&, TSkinRec& skin) {
            skin.Bitmap.assign(skin.Bitmap.size(), 0x5A);  // no bitmap at all
        },
        [](TJigsawProject2& p, TSkinRec& skin) {
            TSkinButtonRec& button = AddButton(p, 7, {0, 0, 4, 4}, cmAbout);
            button.Width = button.Height = 30000;  // far beyond its pixel blocks
            skin.ButtonIDs = {7};
        },
        [](TJigsawProject2& p, TSkinRec& skin) {
            AddClock(p, skin.ID, {0, 0, 9000, 9000}, false);
        },
        [](TJigsawProject2& p, TSkinRec& skin) {
            TBanner& banner = AddBanner(p, Qt::red, {8, 8}, "", 0, 700);
            for (size_t i = 0; i <= kMostSkinControls; ++i) {
                TBannerContainer& place = p.BannerContainers.Add();
                place.SkinID = skin.ID;
                place.AddBanner(&banner);
            }
        },
    };
    int damage = 0;
    for (const auto& damageSkin : damages) {
        SCOPED_TRACE(damage++);
        auto project = StyledProject(wsSkinned);
        AddButton(*project, 1, {0, 0, 8, 8}, cmSelectSkin);
        const uint32_t good = AddSkin(*project, {120, 90}, {10, 20, 80, 50}, {1}, {3, 3}).ID;
        AddClock(*project, good, {60, 4, 50, 12}, false);
        TBanner& banner = AddBanner(*project, Qt::blue, {40, 10}, "", 0, 700);
        TBannerContainer& place = project->BannerContainers.Add();
        place.SkinID = good;
        place.Left = 5;
        place.Top = 70;
        place.AddBanner(&banner);
        damageSkin(*project, AddSkin(*project, {200, 150}, {20, 30, 150, 100}, {1, 1}));
        TfrmMain& main = Play(*project);
        ASSERT_NE(main.PlayField(), nullptr);
        const QSize size = main.size();
        const QRegion mask = main.mask();
        const TBitmap32 picture = main.ImageBack().Bitmap();
        const TImgBtn* button = &Button(0);
        const std::vector<TBannerImage*> banners = BannerControls();
        ASSERT_EQ(banners.size(), 1u);
        const QRect bannerPlace = banners[0]->geometry();

        Dialogs.Log.clear();
        Dialogs.SkinChoices = {1};
        main.Guarded([&] { main.RunCommand(cmSelectSkin, TScriptParameter()); });
        ProcessEvents();
        EXPECT_TRUE(Dialogs.Asked("Report|"));
        EXPECT_FALSE(main.TerminateRequested());
        EXPECT_EQ(main.SkinIndex(), 0);
        EXPECT_EQ(main.Project().SkinIndex, 0);
        EXPECT_EQ(BannerControls(), banners);
        EXPECT_EQ(banners[0]->geometry(), bannerPlace);
        EXPECT_EQ(Style().Banners().Switchers().Count(), 1);
        EXPECT_EQ(main.size(), size);
        EXPECT_TRUE(main.mask().xored(mask).isEmpty());
        EXPECT_TRUE(main.ImageBack().Bitmap().SamePixels(picture));
        EXPECT_EQ(FieldGeometry(), QRect(10, 20, 80, 50));
        ASSERT_EQ(Style().ImageButtons().size(), 1u);
        EXPECT_EQ(&Button(0), button);
        ASSERT_EQ(Style().ClockDisplays().Items().size(), 1u);
        EXPECT_EQ(Style().ClockDisplays().Items()[0].Width, 50);
        ASSERT_NE(main.PlayField(), nullptr);
        EXPECT_EQ(main.PlayField()->BoardLayer().Width(), 80);

        // The good skin is still there to choose.
        Dialogs.SkinChoices = {0};
        main.Guarded([&] { main.RunCommand(cmSelectSkin, TScriptParameter()); });
        EXPECT_EQ(main.SkinIndex(), 0);
        Window.reset();
    }
}

TEST(BoardOfBackgroundIndex, TakesTheBackgroundPictureWithItsStyleOnly) {
    auto project = NewProject();
    AddPictures(*project, 1, 5);
    AddBackground(*project, 0x30000);
    project->BackgroundStyles.push_back({0x30000, 2, 0, 0});
    // The project holds one background, and index 1 finds it, so 0, -1 and 2 all miss. A miss
    // gives style 0 as well: the stored style 2 belongs to that one picture and must not be used
    // without it.
    const struct {
        int32_t Index;
        bool Picture;
        int32_t Style;
    } cases[] = {{1, true, 2}, {0, false, 0}, {2, false, 0}, {-1, false, 0}};
    for (const auto& c : cases) {
        project->BackgroundIndex = c.Index;
        const TSpriteDrawParam board = BoardOfBackgroundIndex(*project);
        EXPECT_EQ(board.BackgroundStream.has_value(), c.Picture) << c.Index;
        EXPECT_EQ(board.BackgroundStyle, c.Style) << c.Index;
    }
}

TEST_F(TWindowStyleTest, DraggingTheBackgroundMovesTheWindow) {
    auto project = StyledProject(wsSkinned);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50});
    TfrmMain& main = Play(*project);
    main.move(100, 100);
    TImageBack& back = main.ImageBack();
    // A point of the skin outside the play area, which covers columns 10 to 89 and rows 20 to 69.
    // The press therefore lands on the background.
    const QPoint press(4, 80);
    // Worked out before the drag, while the window is still at its first place. The same local
    // point has another screen position once the window moves.
    const QPoint global = back.mapToGlobal(press);
    QMouseEvent down(QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&back, &down);
    const QPoint to = global + QPoint(37, -21);
    // A move names no button that caused it; the held left button stands in the list of pressed
    // ones, and that is what keeps the drag going.
    QMouseEvent move(QEvent::MouseMove, back.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&back, &move);
    // The window moves by the same distance as the pointer: 100 + 37 is 137 and 100 - 21 is 79.
    EXPECT_EQ(main.pos(), QPoint(137, 79));
    // Without the left button held a move drags nothing.
    const QPoint away = to + QPoint(50, 50);
    QMouseEvent hover(QEvent::MouseMove, back.mapFromGlobal(away), away, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&back, &hover);
    EXPECT_EQ(main.pos(), QPoint(137, 79));
}

}  // namespace
}  // namespace jigsaw::test

namespace jigsaw::test {
namespace {

// A command that fails says so once and goes no further, whether a script or a skin button
// asked for it; the game goes on in the skin it had.
TEST_F(TWindowStyleTest, AFailingCommandIsReportedOnceWhateverAskedForIt) {
    auto project = StyledProject(wsSkinned);
    AddButton(*project, 1, {0, 0, 8, 8}, cmSelectSkin);
    AddSkin(*project, {120, 90}, {10, 20, 80, 50}, {1}, {3, 3});
    AddSkin(*project, {200, 150}, {20, 30, 150, 100}, {1, 1}).Bitmap.resize(20);
    TfrmMain& main = Play(*project);
    ASSERT_NE(main.PlayField(), nullptr);
    const std::function<void()> sources[] = {
        [] { ExecuteCommand(nullptr, cmSelectSkin, TScriptParameter()); },
        [this] { QTest::mousePress(&Button(0), Qt::LeftButton); },
    };
    int source = 0;
    for (const auto& ask : sources) {
        SCOPED_TRACE(source++);
        Dialogs.Log.clear();
        Dialogs.SkinChoices = {1};
        ask();
        ProcessEvents();
        EXPECT_EQ(Dialogs.Count("Report|"), 1);
        EXPECT_EQ(main.SkinIndex(), 0);
        ASSERT_NE(main.PlayField(), nullptr);
    }
}

}  // namespace
}  // namespace jigsaw::test
