#include "toolkit/praise.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class PraiseTest : public ToolkitTest {
  protected:
    Praise& start(int level) {
        engine::Layer* stage = openStage();
        praise_ = praiseFor(level);
        praise_.guard = engine::Node::create();
        stage->addChild(praise_.guard);
        return praise_;
    }
    int praised() const {
        int count = 0;
        for (const audio::AudioEvent& event : audioEvents()) {
            count += event.kind == audio::AudioEventKind::EffectPlay ? 1 : 0;
        }
        return count;
    }
    // A seed whose first draw, modulo n, gives `value`.
    static std::uint64_t seedDrawing(long n, long value) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::setRandomSeed(seed);
            if (engine::random() % n == value) {
                return seed;
            }
        }
    }
    Praise praise_;
};

TEST_F(PraiseTest, GuardDropsASecondMoveWithinItsTime) {
    Praise& praise = start(12);
    const int before = praised();
    praise.Appreciation();
    driver_->advance(1.0f);
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 1);
    driver_->advance(4.1f);
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 2);
}

TEST_F(PraiseTest, SilentDrawStillArmsTheGuard) {
    Praise& praise = start(8);
    const int before = praised();
    engine::setRandomSeed(seedDrawing(15, 9));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    driver_->advance(1.0f);
    // This draw would say "Boy_Awesome job.mp3", but the guard is still armed.
    engine::setRandomSeed(seedDrawing(15, 0));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    driver_->advance(2.1f);
    engine::setRandomSeed(seedDrawing(15, 0));
    praise.Appreciation();
    EXPECT_EQ(played("Boy_Awesome job.mp3"), 1);
}

TEST_F(PraiseTest, ChanceTestLetsOnlyOddDrawsThrough) {
    Praise& praise = start(4);
    const int before = praised();
    engine::setRandomSeed(seedDrawing(2, 0));
    praise.Appreciation();
    EXPECT_EQ(praised(), before);
    EXPECT_EQ(praise.guard->getNumberOfRunningActions(), 0u);
    engine::setRandomSeed(seedDrawing(2, 1));
    praise.Appreciation();
    EXPECT_EQ(praised(), before + 1);
}

TEST(PraiseTables, HoldEachLevelsRangeAndGuard) {
    const struct {
        int level;
        size_t n;
        float guard;
        bool stopsLast;
    } rows[] = {{4, 5, 3, false},   {7, 9, 2, false},   {8, 15, 3, true},
                {11, 5, 10, false}, {12, 10, 5, false}, {13, 10, 5, true}};
    for (const auto& row : rows) {
        const Praise praise = praiseFor(row.level);
        EXPECT_EQ(praise.voices.size(), row.n) << row.level;
        EXPECT_FLOAT_EQ(praise.guardSeconds, row.guard) << row.level;
        EXPECT_EQ(praise.stopsLastVoice, row.stopsLast) << row.level;
    }
    EXPECT_EQ(praiseFor(8).voices[10], "Boy_Wow.mp3");
    EXPECT_TRUE(praiseFor(8).voices[9].empty());
    EXPECT_EQ(praiseFor(7).voices[6], "perfect.mp3");
    EXPECT_TRUE(praiseFor(1).voices.empty());
}

}  // namespace
}  // namespace toolkittest
