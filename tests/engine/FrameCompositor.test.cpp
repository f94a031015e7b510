// The frame compositor on its own, on small bitmaps with items that are plain blended
// rectangles: composing only the changed areas gives the pixels of the whole frame, and what it
// reports as changed bounds every pixel that changed.

#include "engine/FrameCompositor.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace jigsaw {
namespace {

// A board that is nowhere plain, so that a wrongly restored pixel shows.
TBitmap32 Board(int w, int h, int seed) {
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(uint8_t(x * 7 + seed), uint8_t(y * 11 + seed), uint8_t(x ^ y)));
    return b;
}

// An item is a rectangle at (X, Y) of the size and colour its State holds, blended at half
// opacity, so that the order of overlapping items matters.
TComposeItem Rectangle(uint64_t id, int x, int y, int w, int h, uint8_t shade) {
    TComposeItem item;
    item.Id = id;
    item.X = x;
    item.Y = y;
    item.State = uint32_t(w) | uint32_t(h) << 8 | uint32_t(shade) << 16;
    item.AreaCount = 1;
    item.Areas[0] = {x, y, x + w, y + h};
    return item;
}

void DrawRectangle(TBitmap32& frame, const TComposeItem& item) {
    const int w = int(item.State & 0xFF), h = int(item.State >> 8 & 0xFF);
    const uint8_t shade = uint8_t(item.State >> 16);
    frame.FillRectBlend({item.X, item.Y, item.X + w, item.Y + h},
                        Color32(shade, uint8_t(255 - shade), uint8_t(item.Id * 40), 128));
}

TEST(FrameCompositor, ChangedAreasGiveTheWholeFrameAndReportWhatChanged) {
    // Not a whole number of 32-pixel tiles either way; items reach past every edge.
    constexpr int kW = 150, kH = 90;
    std::mt19937 random(1218);
    auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    auto newItem = [&](uint64_t id) {
        return Rectangle(id, pick(-30, kW), pick(-30, kH), pick(1, 45), pick(1, 45),
                         uint8_t(pick(0, 255)));
    };
    std::vector<TComposeItem> items;
    for (uint64_t id = 0; id < 5; ++id) items.push_back(newItem(id));
    TBitmap32 board = Board(kW, kH, 0);

    TFrameCompositor changed, whole;
    changed.SetSize(kW, kH);
    whole.SetSize(kW, kH);
    TBitmap32 shown;
    int drawn = 0;
    auto count = [&](TBitmap32& frame, const TComposeItem& item) {
        ++drawn;
        DrawRectangle(frame, item);
    };
    for (int step = 0; step < 600; ++step) {
        const int op = pick(0, 9);
        const size_t k = items.empty() ? 0 : size_t(pick(0, int(items.size()) - 1));
        if (op <= 3 && !items.empty()) {  // one item moves a little
            TComposeItem& it = items[k];
            it = Rectangle(it.Id, it.X + pick(-6, 6), it.Y + pick(-6, 6), int(it.State & 0xFF),
                           int(it.State >> 8 & 0xFF), uint8_t(it.State >> 16));
        } else if (op == 4 && !items.empty()) {  // one changes its look in place
            TComposeItem& it = items[k];
            it = Rectangle(it.Id, it.X, it.Y, int(it.State & 0xFF), int(it.State >> 8 & 0xFF),
                           uint8_t(pick(0, 255)));
        } else if (op == 5 && items.size() > 1) {  // one comes to the top
            std::rotate(items.begin() + long(k), items.begin() + long(k) + 1, items.end());
        } else if (op == 6 && !items.empty()) {
            items.erase(items.begin() + long(k));
        } else if (op == 7 && items.size() < 12) {
            items.insert(items.begin() + long(k), newItem(uint64_t(100 + step)));
        } else if (op == 8 && step % 50 == 8) {  // a new board
            board = Board(kW, kH, step);
            changed.Invalidate();
        }  // else nothing changes
        changed.Compose(board, items, count);
        whole.Compose(board, items, DrawRectangle, TComposeMode::cmWholeFrame);
        ASSERT_TRUE(changed.Frame().SamePixels(whole.Frame())) << "step " << step;

        const TRect r = changed.TakeChanged();
        if (!shown.Empty())
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (r.Contains(x, y)) continue;
                    ASSERT_EQ(changed.Frame().Pixel(x, y), shown.Pixel(x, y))
                        << "step " << step << " at " << x << "," << y;
                }
        shown = changed.Frame();
    }
    // Most frames draw a few items, never all of them every time.
    EXPECT_LT(drawn, 600 * 5);
}

TEST(FrameCompositor, AnUnchangedFrameDrawsNothingAndReportsNothing) {
    TFrameCompositor c;
    c.SetSize(64, 40);
    const TBitmap32 board = Board(64, 40, 3);
    const std::vector<TComposeItem> items = {Rectangle(1, 5, 5, 20, 20, 9),
                                             Rectangle(2, 15, 10, 30, 12, 200)};
    int drawn = 0;
    auto count = [&](TBitmap32& frame, const TComposeItem& item) {
        ++drawn;
        DrawRectangle(frame, item);
    };
    c.Compose(board, items, count);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(c.TakeChanged(), (TRect{0, 0, 64, 40}));  // the first frame is drawn whole
    c.Compose(board, items, count);
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(c.TakeChanged().Empty());

    // A frame the caller drew itself counts as changed, and the next one is drawn whole.
    c.Frame().Clear(0xFF000000);
    c.FrameReplaced();
    EXPECT_EQ(c.TakeChanged(), (TRect{0, 0, 64, 40}));
    c.Compose(board, items, count);
    EXPECT_EQ(drawn, 4);
    TFrameCompositor plain;
    plain.SetSize(64, 40);
    plain.Compose(board, items, DrawRectangle);
    EXPECT_TRUE(c.Frame().SamePixels(plain.Frame()));
}

}  // namespace
}  // namespace jigsaw
