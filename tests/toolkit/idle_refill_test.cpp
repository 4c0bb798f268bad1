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

// What each queue kind puts behind an empty track: names in order, and whether the last loops.
TEST_F(IdleRefillTest, EachQueueKindQueuesItsOwnRun) {
    using Queue = IdleRefill::Queue;
    const struct {
        Queue queue;
        std::vector<std::string> names;
        bool lastLoops;
    } cases[] = {
        {Queue::GestureThenIdles, {"Wave", "Idle", "Idle_EB"}, false},
        {Queue::IdleThenLoopingIdleEB, {"Idle", "Idle_EB"}, true},
        {Queue::GestureThenIdleThenLoopingIdleEB, {"Wave", "Idle", "Idle_EB"}, true},
        {Queue::GestureOnly, {"Wave"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        refill_ = IdleRefill{};
        refill_.queue = c.queue;
        IdleRefill& refill = start({"Wave"});
        refill.skeleton->unscheduleAllCallbacks();
        refill.refill();
        std::vector<std::string> names;
        bool lastLoops = false;
        for (const skeleton::TrackEntry* entry = refill.skeleton->getCurrent(1); entry != nullptr;
             entry = entry->getNext()) {
            names.push_back(entry->getAnimationName());
            lastLoops = entry->getLoop();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(lastLoops, c.lastLoops);
    }
}

TEST_F(IdleRefillTest, AnAlternateListServesWhileItsTestHolds) {
    bool riding = false;
    refill_.queue = IdleRefill::Queue::GestureOnly;
    refill_.alternateGestures = {"Idle_EB"};
    refill_.useAlternate = [&riding] { return riding; };
    start({"Wave"});
    driver_->frames(2);
    EXPECT_EQ(currentName(), "Wave");
    riding = true;
    driver_->advance(0.8f + 2 * Frame);
    EXPECT_EQ(currentName(), "Idle_EB");
}

// The movie hall: prefix and name joined without a separator, the voice of the last gesture
// left to play on when the next begins, and two characters sharing one voice id.
TEST_F(IdleRefillTest, VoicesMayJoinWithoutASeparatorPlayOnAndShareOneId) {
    fixtures_->file("MV1_Wave.mp3", "ID3");
    fixtures_->file("MV1_Idle.mp3", "ID3");
    unsigned int sharedId = 0;
    refill_.voiceSeparator = "";
    refill_.stopVoiceOnNameChange = false;
    refill_.sharedVoiceId = &sharedId;
    start({"Wave"}, "MV1_");
    driver_->frames(2);
    EXPECT_EQ(played("MV1_Wave.mp3"), 1);
    EXPECT_NE(sharedId, 0u);
    EXPECT_EQ(refill_.animationVoiceId, 0u);
    const unsigned int waveId = sharedId;
    driver_->advance(0.8f + 2 * Frame);
    EXPECT_EQ(played("MV1_Idle.mp3"), 1);
    // The new voice stops the one the shared id holds right before it plays, not at the change.
    int stopsOfWave = 0;
    for (const audio::AudioEvent& event : audioEvents()) {
        stopsOfWave += event.kind == audio::AudioEventKind::EffectStop && event.id == waveId;
    }
    EXPECT_EQ(stopsOfWave, 1);
}

}  // namespace
}  // namespace toolkittest
