#include "toolkit/idle_refill.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class IdleRefillTest : public ToolkitTest {
  protected:
    // A skeleton on a stage whose refill runs every frame.
    IdleRefill& start(std::vector<std::string> gestures, std::string voicePrefix = {}) {
        engine::Layer* stage = openStage();
        refill_.skeleton =
            skeleton::SkeletonAnimation::createWithJsonFile("chat.json", "chat.atlas", 1.0f);
        stage->addChild(refill_.skeleton);
        refill_.gestures = std::move(gestures);
        refill_.voicePrefix = std::move(voicePrefix);
        stage->schedule([this](float) { refill_.refill(); }, 0.0f, "randoAnimation");
        return refill_;
    }
    std::string currentName() const {
        const skeleton::TrackEntry* entry = refill_.skeleton->getCurrent(1);
        return entry == nullptr ? std::string() : entry->getAnimationName();
    }
    IdleRefill refill_;
};

TEST_F(IdleRefillTest, EmptyTrackGetsAGestureThenItsIdlesAndAgainOnceTheyEnd) {
    start({"Wave"});
    driver_->frames(2);
    EXPECT_EQ(currentName(), "Wave");
    // Wave 0.8 s, Idle 1 s, Idle_EB 1 s.
    driver_->advance(1.0f);
    EXPECT_EQ(currentName(), "Idle");
    driver_->advance(1.0f);
    EXPECT_EQ(currentName(), "Idle_EB");
    driver_->advance(1.0f);
    EXPECT_EQ(currentName(), "Wave");
}

TEST_F(IdleRefillTest, RefillsTheFrameAfterTheLipSyncClearsTheTracks) {
    IdleRefill& refill = start({"Wave"});
    driver_->frames(2);
    refill.skeleton->setAnimation(1, "Chat_Girl", true);
    driver_->advance(2.0f);
    EXPECT_EQ(currentName(), "Chat_Girl");
    refill.skeleton->clearTracks();
    driver_->frames(2);
    EXPECT_EQ(currentName(), "Wave");
}

TEST_F(IdleRefillTest, EmptyGestureListDoesNothing) {
    start({}, "bath View_");
    driver_->advance(1.0f);
    EXPECT_EQ(refill_.skeleton->getCurrent(1), nullptr);
}

TEST_F(IdleRefillTest, GestureVoicesPlayOnlyWhereTheFileExists) {
    fixtures_->file("bath View__Wave.mp3", "ID3");
    start({"Wave"}, "bath View_");
    driver_->advance(3.5f);
    // Two rounds of Wave so far, each voiced once (also in the frame where the guard's delay
    // runs out just before the gesture does); the idles have no files and stay silent.
    EXPECT_EQ(played("bath View__Wave.mp3"), 2);
    EXPECT_EQ(played("bath View__Idle.mp3"), 0);
    EXPECT_EQ(played("bath View__Idle_EB.mp3"), 0);
    EXPECT_EQ(refill_.lastVoicedAnimation, "Wave");
}

}  // namespace
}  // namespace toolkittest
