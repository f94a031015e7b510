// Banner rotation on a clock the test ticks by hand.

#include <gtest/gtest.h>

#include <stdexcept>

#include "banners/BannerSwitcher.h"
#include "engine/ManualClock.h"

namespace jigsaw {
namespace {

using test::TManualClock;
using test::TManualTimer;

// A container of banners with the given intervals.
struct TBannerSet {
    // The container is given plain pointers while Owned keeps the banners alive. Moving a
    // unique_ptr into the vector does not move the banner itself, so the pointers stay good.
    explicit TBannerSet(std::initializer_list<int> intervals) {
        for (int interval : intervals) {
            auto banner = std::make_unique<TBanner>();
            banner->Interval = interval;
            Container.AddBanner(banner.get());
            Owned.push_back(std::move(banner));
        }
    }
    std::vector<std::unique_ptr<TBanner>> Owned;
    TBannerContainer Container;
};

class BannerSwitcherTest : public ::testing::Test {
  protected:
    // Returns a switcher that is not yet started. Its handler notes the index at each switch, so
    // Shown records the order for all switchers made here.
    TBannerSwitcher& Make(TBannerContainer* container) {
        TBannerSwitcher& switcher = Switchers.Add();
        switcher.Banners = container;
        switcher.OnSwitchBanner = [this](TBannerSwitcher& sender) {
            Shown.push_back(sender.BannerIndex());
        };
        return switcher;
    }
    // The first live timer, which suits tests with a single switcher; at() throws when there is
    // none.
    [[nodiscard]] TManualTimer& Timer() { return *Timers.Live.at(0); }

    // The clock comes before the manager that is built on it, so it is also destroyed after it.
    TManualClock Timers;
    TBannerSwitcherManager Switchers{Timers};
    std::vector<int> Shown;
};

TEST_F(BannerSwitcherTest, EachBannerStaysForItsOwnIntervalAndTheRotationStartsOver) {
    TBannerSet set{1000, 2000, 1500};
    TBannerSwitcher& switcher = Make(&set.Container);
    switcher.Start();
    std::vector<int> intervals;
    for (int tick = 0; tick < 4; ++tick) {
        ASSERT_TRUE(switcher.Running());
        // The interval is read before the tick, so it belongs to the banner now on show. Start
        // already shows banner 0, which is why four ticks leave five entries in Shown.
        intervals.push_back(Timer().Interval());
        ASSERT_TRUE(Timer().Fire());
    }
    EXPECT_EQ(intervals, (std::vector<int>{1000, 2000, 1500, 1000}));
    EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(BannerSwitcherTest, ABannerWithoutIntervalStopsTheRotationOnItself) {
    TBannerSet set{1000, 0, 1000};
    TBannerSwitcher& switcher = Make(&set.Container);
    switcher.Start();
    // This tick leads to banner 1, whose interval is 0: it is shown, and then the rotation stops,
    // so the next Fire returns false.
    ASSERT_TRUE(Timer().Fire());
    EXPECT_EQ(switcher.BannerIndex(), 1);
    EXPECT_FALSE(switcher.Running());
    EXPECT_FALSE(Timer().Fire());
    EXPECT_EQ(Shown, (std::vector<int>{0, 1}));
}

TEST_F(BannerSwitcherTest, ALoneBannerIsShownOnceWhateverItsInterval) {
    TBannerSet set{1000};
    TBannerSwitcher& switcher = Make(&set.Container);
    switcher.Start();
    EXPECT_FALSE(switcher.Running());
    EXPECT_FALSE(Timer().Fire());
    EXPECT_EQ(Shown, (std::vector<int>{0}));
}

TEST_F(BannerSwitcherTest, NoContainerOrAnEmptyOneShowsNothing) {
    TBannerSet empty{};
    for (TBannerContainer* container :
         {&empty.Container, static_cast<TBannerContainer*>(nullptr)}) {
        TBannerSwitcher& switcher = Make(container);
        switcher.Start();
        EXPECT_FALSE(switcher.Running());
        // Asking for the next banner by hand must not set an empty rotation going either.
        switcher.Next();
        EXPECT_FALSE(switcher.Running());
    }
    EXPECT_TRUE(Shown.empty());

    // A container that loses its banners while shown stops at the next tick.
    TBannerSet set{500, 500};
    TBannerSwitcher& switcher = Make(&set.Container);
    switcher.Start();
    set.Container.Clear();
    // The switchers from the loop still exist, so the newest timer is taken instead of the first.
    // Its tick finds no banner, stops the rotation and does not call the handler, so Shown keeps
    // its single 0.
    ASSERT_TRUE(Timers.Live.back()->Fire());
    EXPECT_FALSE(switcher.Running());
    EXPECT_EQ(Shown, (std::vector<int>{0}));
}

TEST_F(BannerSwitcherTest, WithoutAHandlerTheIndexStillAdvances) {
    TBannerSet set{100, 100, 100};
    // Taken straight from the manager, as Make would attach a handler.
    TBannerSwitcher& switcher = Switchers.Add();
    switcher.Banners = &set.Container;
    switcher.Start();
    std::vector<int> indexes;
    for (int tick = 0; tick < 4; ++tick) {
        ASSERT_TRUE(Timer().Fire());
        indexes.push_back(switcher.BannerIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(BannerSwitcherTest, AHandlerErrorStopsThatRotationOnly) {
    TBannerSet set{100, 100};
    TBannerSwitcher& failing = Make(&set.Container);
    TBannerSwitcher& other = Make(&set.Container);
    failing.Start();
    other.Start();
    // The throwing handler is set after Start, because Start itself calls the handler for the
    // first banner. The error travels through Fire to the caller, and the second switcher keeps
    // its own timer running.
    failing.OnSwitchBanner = [](TBannerSwitcher&) { throw std::runtime_error("broken"); };
    EXPECT_THROW(Timers.Live.at(0)->Fire(), std::runtime_error);
    EXPECT_FALSE(failing.Running());
    EXPECT_TRUE(other.Running());
    EXPECT_TRUE(Timers.Live.at(1)->Fire());
}

TEST_F(BannerSwitcherTest, AHandlerMayFreeEverySwitcher) {
    TBannerSet set{100, 100};
    TBannerSwitcher& switcher = Make(&set.Container);
    switcher.Start();
    // The handler destroys the switcher that is calling it, so a switcher must not touch its own
    // members once the handler has returned. The reference `switcher` is dead after the tick as
    // well; the checks below use only the manager and the clock.
    switcher.OnSwitchBanner = [this](TBannerSwitcher&) { Switchers.Clear(); };
    ASSERT_TRUE(Timer().Fire());
    EXPECT_EQ(Switchers.Count(), 0);
    EXPECT_TRUE(Timers.Live.empty());
}

TEST(BannerImageManager, OwnsTheControlsItsFactoryMakes) {
    // Counts its living instances through a reference to `live`, which is declared before the
    // manager and so outlives every control.
    struct TCounted final : IBannerImage {
        explicit TCounted(int& live) : Live(live) { ++Live; }
        ~TCounted() override { --Live; }
        int& Live;
    };
    int live = 0;
    TBannerImageManager images([&live] { return std::make_unique<TCounted>(live); });
    IBannerImage& first = images.Add();
    images.Add();
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(images.Items(0), &first);
    // An index past the end gives null, not an error.
    EXPECT_EQ(images.Items(2), nullptr);
    EXPECT_EQ(live, 2);
    // Clear destroys the controls, so `first` must not be used from here on.
    images.Clear();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(images.Count(), 0);
}

}  // namespace
}  // namespace jigsaw
