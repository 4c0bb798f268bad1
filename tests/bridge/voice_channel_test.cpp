/*
 * Tests the single voice channel: one spoken line at a time, with TagVocal holding the effect id
 * of the latest. PlayVocal stops the voice before it and starts the new one, either at once or
 * after a delay that lives on a scene and dies with it. startIdleVocal puts a repeating reminder
 * on a node, and that reminder uses the same channel. The tests step time by hand and read the
 * sound engine's event log to see what started and stopped, and in which order.
 */
#include "bridge/demo_class.h"
#include "bridge_fixture.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using audio::AudioEventKind;
using bridgetest::BridgeTest;

// A set, so it serves both to test one reminder for membership and to compare everything played
// with the full choice.
const std::set<std::string> kReminders = {"Hey come back where are you.mp3", "Hey come back.mp3",
                                          "Hey where are you.mp3"};

class VoiceChannelTest : public bridgetest::BridgeTest {
  protected:
    // The base set-up goes first because it resets the process; the scene must belong to the fresh
    // director. The frame lets the scene start running before a test asks for a voice.
    void SetUp() override {
        BridgeTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frame();
    }

    // Files of the effects started, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& event : sound()->events()) {
            if (event.kind == AudioEventKind::EffectPlay) {
                out.push_back(event.file);
            }
        }
        return out;
    }
    // Ids of the effects stopped, in order, to be compared with values of TagVocal saved earlier.
    std::vector<unsigned> stopped() const {
        std::vector<unsigned> out;
        for (const auto& event : sound()->events()) {
            if (event.kind == AudioEventKind::EffectStop) {
                out.push_back(event.id);
            }
        }
        return out;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(VoiceChannelTest, EachVoiceCutsOffTheOneBefore) {
    demoClass::PlayVocal("first.mp3", 0.0f);
    // Saved now, because the next PlayVocal puts its own id in TagVocal.
    const unsigned first = TagVocal;
    demoClass::PlayVocal("second.mp3", 0.0f);
    EXPECT_NE(TagVocal, first);
    EXPECT_EQ(stopped(), std::vector<unsigned>{first});
    EXPECT_EQ(sound()->playingEffects().size(), 1u);
    EXPECT_TRUE(sound()->isEffectPlaying(TagVocal));
    EXPECT_EQ(played(), (std::vector<std::string>{"first.mp3", "second.mp3"}));
    const auto& last = sound()->events().back();
    EXPECT_FALSE(last.loop);
    EXPECT_EQ(last.pitch, 1.0f);
    EXPECT_EQ(last.pan, 0.0f);
    EXPECT_EQ(last.gain, 1.0f);
}

// With no scene to wait on, or no real delay, the voice plays in the call itself.
TEST_F(BridgeTest, AVoiceWithNoSceneOrNoRealDelayPlaysAtOnce) {
    demoClass::PlayVocal("no scene.mp3", 2.0f);
    EXPECT_NE(TagVocal, 0u);
    EXPECT_TRUE(sound()->isEffectPlaying(TagVocal));

    director()->runWithScene(engine::Scene::create());
    frame();
    // NaN compares false with every number, so a test such as delay <= 0 would let it through as a
    // real wait; like -1 it has to play at once.
    for (float delay : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const unsigned before = TagVocal;
        demoClass::PlayVocal("now.mp3", delay);
        EXPECT_NE(TagVocal, before) << delay;
        EXPECT_FALSE(sound()->isEffectPlaying(before)) << delay;
    }
    // No action on the scene means that neither voice was left waiting there.
    EXPECT_EQ(director()->getRunningScene()->getNumberOfRunningActions(), 0);
}

TEST_F(VoiceChannelTest, ADelayedVoicePlaysAfterItsDelayOnTheRunningScene) {
    demoClass::PlayVocal("Choose the size of the tub.mp3", 1.5f);
    // The checks at 1.4 s and 1.6 s bracket the delay of 1.5 s and leave room for rounding to
    // whole frames.
    advance(1.4f);
    EXPECT_TRUE(played().empty());
    advance(0.2f);
    EXPECT_EQ(played(), std::vector<std::string>{"Choose the size of the tub.mp3"});
}

TEST_F(VoiceChannelTest, ADelayedVoiceIsLostWhenItsSceneIsReplacedFirst) {
    demoClass::PlayVocal("lost.mp3", 1.0f);
    advance(0.5f);
    // The scene goes at 0.5 s, half way through the wait, and takes the waiting voice with it; the
    // 2 s that follow run well past the moment it was due.
    director()->replaceScene(engine::Scene::create());
    advance(2.0f);
    EXPECT_TRUE(played().empty());
}

TEST_F(VoiceChannelTest, ADelayedVoiceAskedForDuringATransitionPlaysInTheIncomingScene) {
    engine::Scene* incoming = engine::Scene::create();
    director()->replaceScene(engine::TransitionFade::create(1.0f, incoming));
    frame();
    ASSERT_TRUE(director()->isInTransition());
    // The fade ends after about 1 s, but the wait of 3.5 s counts from this call. At 1.5 s the
    // incoming scene runs in silence, and at 1.5 + 2.1 = 3.6 s the voice has played. A wait begun
    // anew when the fade ended would last until about 4.5 s.
    demoClass::PlayVocal("Switch on the popcorn maker.mp3", 3.5f);
    advance(1.5f);
    ASSERT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(played().empty());
    advance(2.1f);
    EXPECT_EQ(played(), std::vector<std::string>{"Switch on the popcorn maker.mp3"});
}

TEST_F(VoiceChannelTest, AVoiceAskedForDuringATransitionIsStillLostWithItsScene) {
    director()->replaceScene(engine::TransitionFade::create(0.5f, engine::Scene::create()));
    frame();
    ASSERT_TRUE(director()->isInTransition());
    demoClass::PlayVocal("lost.mp3", 2.0f);
    // By now the 0.5 s fade is over and its incoming scene holds the wait. Replacing that scene 1
    // s before the voice is due loses it.
    advance(1.0f);
    director()->replaceScene(engine::Scene::create());
    advance(2.0f);
    EXPECT_TRUE(played().empty());
}

TEST_F(VoiceChannelTest, TheReminderCallsEvery35SecondsAndCutsVoicesBothWays) {
    engine::Node* carrier = engine::Node::create();
    scene->addChild(carrier, 0, 1);
    demoClass::PlayVocal("voice.mp3", 0.0f);
    const unsigned voice = TagVocal;
    demoClass::startIdleVocal(carrier);

    // The reminder is due at 35 s, so there is still one voice at 34.9 s and a second at 35.1 s.
    advance(34.9f);
    EXPECT_EQ(played().size(), 1u);
    advance(0.2f);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_TRUE(kReminders.contains(played()[1]));
    EXPECT_EQ(stopped(), std::vector<unsigned>{voice});
    const unsigned reminder = TagVocal;

    demoClass::PlayVocal("next.mp3", 0.0f);
    EXPECT_EQ(stopped(), (std::vector<unsigned>{voice, reminder}));

    // This reaches 70.1 s, just past the second reminder. The four effects are then voice,
    // reminder, next and reminder.
    advance(35.0f);
    ASSERT_EQ(played().size(), 4u);
    EXPECT_TRUE(kReminders.contains(played()[3]));

    // Stopping the carrier's actions is how a touch stops the reminder.
    carrier->stopAllActions();
    // 80 s would hold two more reminders if the repeat were still alive.
    advance(80.0f);
    EXPECT_EQ(played().size(), 4u);
}

TEST_F(VoiceChannelTest, TheReminderPicksEachOfItsThreeVoices) {
    engine::Node* carrier = engine::Node::create();
    scene->addChild(carrier, 0, 1);
    demoClass::startIdleVocal(carrier);
    // 1050.1 s holds 30 periods of 35 s, and the extra 0.1 s makes sure the last one has fired.
    // Thirty picks leave ample room for each of the three voices to turn up.
    advance(35.0f * 30 + 0.1f);
    const auto voices = played();
    EXPECT_EQ(voices.size(), 30u);
    EXPECT_EQ(std::set<std::string>(voices.begin(), voices.end()), kReminders);
}

TEST_F(VoiceChannelTest, NoReminderStartsWhileTheWellDonePopupShowsButARunningOneGoesOn) {
    engine::Node* late = engine::Node::create();
    engine::Node* running = engine::Node::create();
    scene->addChild(late, 0, 1);
    scene->addChild(running, 0, 2);
    demoClass::startIdleVocal(running);
    // Set between the two starts: the flag is looked at when a reminder is started and not when
    // one fires. The late node therefore gets no action, while the running one still calls at 35
    // s, giving one voice in all.
    IsWellDonePopup = true;
    demoClass::startIdleVocal(late);
    EXPECT_EQ(late->getNumberOfRunningActions(), 0);
    advance(35.1f);
    EXPECT_EQ(played().size(), 1u);
}

}  // namespace
