/*
 * Runs the title screen from the end of the splash and checks its timed sounds, its switches, its
 * characters and the ways out of it. The fixture waits for Mainscreen to become the running layer
 * and clears the logs, so times and counts start at the title's set-up. Voice and music start by
 * themselves at 1 s and the host calls follow at 1.5 s, unless play is tapped first. The music and
 * effects flags are shared globals that outlast a single title screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_engine.h"
#include "screenkit/more_app_btn_common.h"
#include "screenkit/round_fade_transition.h"
#include "shell/mainscreen.h"
#include "state/globals.h"
#include "support/driver.h"

namespace {

using quilltest::Driver;

// Launch, then run the splash out: the title's set-up happens on the frame the splash hands
// over, so times below count from there.
class TitleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Asks repeatedly for the layer instead of stepping a fixed time, so the tests begin on
        // the frame of the hand-over whatever the exact length of the splash.
        ASSERT_TRUE(driver.runUntil([this] { return driver.layerAs<Mainscreen>() != nullptr; }, 2));
        title = driver.layerAs<Mainscreen>();
        driver.clearSounds();
        driver.clearHostCalls();
    }

    void tapNode(engine::Node* node) { driver.tap(driver.worldCentre(node)); }
    // The play area (480, 290)-(560, 370) of the layer, through its 0.8 squeeze.
    void tapPlay() { driver.tap(title->convertToWorldSpace(engine::Vec2{520, 330})); }

    std::vector<std::string> hostMethods() {
        std::vector<std::string> methods;
        for (const auto& call : driver.hostCalls()) methods.push_back(call.method);
        return methods;
    }

    Driver driver;
    Mainscreen* title = nullptr;
};

// Steps to 0.95, 1.05 and 1.55 s, just before and after each mark. The host list must still be
// empty at 1.05 s, which shows that the promotion does not come with the voice.
TEST_F(TitleTest, VoiceMusicAndPromotionCome_AtOneAndOneAndAHalfSeconds) {
    driver.advance(0.95f);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    driver.advance(0.1f);
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Quillmoor.mp3"});
    EXPECT_EQ(driver.musicPlayed(), std::vector<std::string>{"main screen.mp3"});
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_TRUE(hostMethods().empty());
    driver.advance(0.5f);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
}

TEST_F(TitleTest, SetUpReportsTheScreenAndSqueezesTheLayer) {
    EXPECT_EQ(replace_scene_value, 1);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);
    EXPECT_EQ(title->moreApp->getLocalZOrder(), 100);
    EXPECT_EQ(title->moreApp->button->getPosition(), (engine::Vec2{688, 110}));
    EXPECT_EQ(title->privacyLabel->getString(), "Privacy Policy");
    EXPECT_EQ(title->privacyLabel->getTag(), 1);
    EXPECT_TRUE(title->privacyLabel->isBold());
    EXPECT_EQ(title->title->getPosition(), (engine::Vec2{317, 875 + 66}));
}

// Play at 0.5 s comes before both timed events, so leaving must cancel them. The 2 s step later
// runs past their marks at 1 s and 1.5 s, and neither the voice nor mainScreenTrue may turn up.
TEST_F(TitleTest, PlayInTheFirstSecondCancelsVoiceMusicAndPromotion) {
    driver.advance(0.5f);
    tapPlay();
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"PARTICLE 1.mp3"});
    EXPECT_EQ(hostMethods(), std::vector<std::string>{"hideMore"});
    auto particles = driver.findAll<engine::ParticleSystem>(title);
    ASSERT_FALSE(particles.empty());
    // Takes the last particle system found and does not insist on there being just one.
    EXPECT_EQ(particles.back()->getFile(), "heartExplosion.plist");
    EXPECT_EQ(particles.back()->getLocalZOrder(), 10000);
    // The scene change waits about 0.2 s after the tap, so the effect is seen first: nothing at
    // 0.15 s, an iris at 0.25 s.
    driver.advance(0.15f);
    EXPECT_FALSE(driver.inTransition());
    driver.advance(0.1f);
    ASSERT_TRUE(driver.inTransition());
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    driver.advance(2.0f);
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
    EXPECT_EQ(driver.effectCount("Quillmoor.mp3"), 0);
    EXPECT_EQ(driver.hostCallCount("mainScreenTrue"), 0);
}

// With the flag set, play takes another way out: an interstitial ad and a 0.1 s fade in place of
// the 0.5 s iris. The flag is cleared on the way, so one setting by the host leads to one ad.
TEST_F(TitleTest, PlayWithTheHostsAdFlagShowsAnAdAndFades) {
    isshowFullAdAtLevelScreenFromService = true;
    driver.advance(2.0f);
    tapPlay();
    driver.advance(0.25f);
    ASSERT_TRUE(driver.inTransition());
    auto* fade = dynamic_cast<engine::TransitionFade*>(driver.runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    EXPECT_FALSE(isshowFullAdAtLevelScreenFromService);
    const auto calls = driver.hostCalls();
    const auto ad = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.method == "showInterstitialAd";
    });
    ASSERT_NE(ad, calls.end());
    EXPECT_NE(ad->className.find("QEVActivity"), std::string::npos);
    driver.advance(0.5f);
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
}

TEST_F(TitleTest, SwitchesFlipVolumeAndImageButNeverStopTheTrack) {
    driver.advance(2.1f);
    auto* audio = audio::AudioEngine::getInstance();
    // Describes a switch through member pointers, so both can go through the same steps:
    // title->*step.sprite picks the sprite and audio->*step.volume the getter that belongs to it.
    struct Step {
        engine::Sprite* Mainscreen::*sprite;
        int* flag;
        const char* offImage;
        const char* onImage;
        float (audio::AudioEngine::*volume)() const;
    };
    for (const Step& step :
         {Step{&Mainscreen::musicSwitch, &music, "Mainscreen_soundOFF.png",
               "Mainscreen_soundON.png", &audio::AudioEngine::getBackgroundMusicVolume},
          Step{&Mainscreen::voiceSwitch, &effects, "Mainscreen_vocalOFF.png",
               "Mainscreen_vocalON.png", &audio::AudioEngine::getEffectsVolume}}) {
        engine::Sprite* sprite = title->*step.sprite;
        // The first tap must turn the flag from 1 to 0 and the second must turn it back. Flag,
        // image and volume are compared after each, since all three have to change together.
        tapNode(sprite);
        EXPECT_EQ(*step.flag, 0);
        EXPECT_EQ(sprite->getFileName(), step.offImage);
        EXPECT_FLOAT_EQ((audio->*step.volume)(), 0.0f);
        tapNode(sprite);
        EXPECT_EQ(*step.flag, 1);
        EXPECT_EQ(sprite->getFileName(), step.onImage);
        EXPECT_FLOAT_EQ((audio->*step.volume)(), 1.0f);
    }
    // Two switches with two taps each. The tap that turns the effects off is counted too, because
    // the log records the request to play.
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 4);
    // Off means volume 0, not a stopped track, so the music is still running and can be heard
    // again as soon as the volume returns.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    for (const auto& event : driver.sounds()) EXPECT_NE(event.kind, "stopMusic");
}

// The flags are written directly, without touching a switch, so the new screen must work out its
// images and volumes from them during set-up.
TEST_F(TitleTest, SwitchStatesCarryIntoTheNextTitleScreen) {
    music = 0;
    effects = 0;
    driver.enterScene(Mainscreen::createScene());
    auto* again = driver.layerAs<Mainscreen>();
    EXPECT_EQ(again->musicSwitch->getFileName(), "Mainscreen_soundOFF.png");
    EXPECT_EQ(again->voiceSwitch->getFileName(), "Mainscreen_vocalOFF.png");
    EXPECT_FLOAT_EQ(driver.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(driver.effectsVolume(), 0.0f);
}

// The title picture ignores taps for 2 s after set-up and again for 2 s after each accepted tap.
// So the tap at 1.5 s is dropped and the one at 2.1 s is taken. Of the next two, the one 1 s later
// is dropped and the one 2.1 s later is taken.
TEST_F(TitleTest, TitleIgnoresTapsForItsGuardAndRestartsVoiceAndMusicAfter) {
    driver.advance(1.5f);
    // Removes the voice and music that started by themselves at 1 s, so what is listed below comes
    // from the tap.
    driver.clearSounds();
    tapNode(title->title);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    driver.advance(0.6f);
    tapNode(title->title);
    EXPECT_EQ(driver.effectsPlayed(),
              (std::vector<std::string>{"Tap Button.mp3", "Quillmoor.mp3"}));
    EXPECT_EQ(driver.musicPlayed(), std::vector<std::string>{"main screen.mp3"});
    driver.advance(1.0f);
    tapNode(title->title);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 1) << "the guard runs again after a tap";
    driver.advance(1.1f);
    tapNode(title->title);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 2);
}

// The girl laughs by herself at 5 s. A tap before that does nothing, and it does not bring the
// laugh forward either.
TEST_F(TitleTest, CharactersLaughOnTheirOwnAndWhenTappedAfterTheirWait) {
    driver.advance(4.9f);
    tapNode(title->girl);
    EXPECT_EQ(driver.effectCount("Girl_Laughing.mp3"), 0) << "waiting girls ignore taps";
    driver.advance(0.2f);
    EXPECT_EQ(driver.effectCount("Girl_Laughing.mp3"), 1);
    ASSERT_NE(title->girl->getCurrent(0), nullptr);
    EXPECT_EQ(title->girl->getCurrent(0)->getAnimationName(), "Laughing");
    EXPECT_TRUE(title->girl->getCurrent(0)->hasNext());

    // The placeholder's "Laughing" lasts one second; a tap after it laughs now and 5 s later.
    driver.advance(1.1f);
    tapNode(title->girl);
    EXPECT_EQ(driver.effectCount("Girl_Laughing.mp3"), 2);
    // The tap came at 6.2 s and set up another laugh for 11.2 s. At 11.0 s the count is still 2,
    // and at 11.3 s it is 3.
    driver.advance(4.8f);
    EXPECT_EQ(driver.effectCount("Girl_Laughing.mp3"), 2);
    driver.advance(0.3f);
    EXPECT_EQ(driver.effectCount("Girl_Laughing.mp3"), 3);
    // The clock has passed 10 s, the heart's own first laugh, while the girl was being tapped. One
    // character's taps do not disturb the other's timing.
    EXPECT_EQ(driver.effectCount("boy_Laughing.mp3"), 1) << "the heart laughed at 10 s";
}

// Takes both characters through the same life: waiting, first laugh, tap, later laugh. They differ
// in their waits, 5 s and 5 s for the girl, 10 s and 8 s for the heart, and a new driver for each
// case starts the clock again.
TEST(TitleCharacters, ATapAfterTheFirstLaughLaughsNowAndOnceMoreLater) {
    struct Case {
        skeleton::SkeletonAnimation* Mainscreen::*character;
        float firstLaugh;
        float again;
        const char* sound;
    };
    for (const Case& c : {Case{&Mainscreen::girl, 5.0f, 5.0f, "Girl_Laughing.mp3"},
                          Case{&Mainscreen::heart, 10.0f, 8.0f, "boy_Laughing.mp3"}}) {
        Driver driver;
        ASSERT_TRUE(
            driver.runUntil([&driver] { return driver.layerAs<Mainscreen>() != nullptr; }, 2));
        skeleton::SkeletonAnimation* character = driver.layerAs<Mainscreen>()->*c.character;
        // Stops 0.1 s short of the first laugh, and the next 0.2 s step crosses it. For the heart
        // these are 9.9 s and 10.1 s.
        driver.advance(c.firstLaugh - 0.1f);
        driver.tap(driver.worldCentre(character));
        EXPECT_EQ(driver.effectCount(c.sound), 0) << c.sound << ": waiting, taps are ignored";
        driver.advance(0.2f);
        EXPECT_EQ(driver.effectCount(c.sound), 1) << c.sound;

        // Laughing once, then Idle and Idle_EB once each, then Idle for good.
        std::vector<std::pair<std::string, bool>> queue;
        // Walks the linked entries of track 0 from the one playing now to the end of the queue.
        // Just the last entry may loop, since nothing queued behind a looping animation is meant
        // to follow here.
        for (skeleton::TrackEntry* entry = character->getCurrent(0); entry != nullptr;
             entry = entry->getNext()) {
            queue.emplace_back(entry->getAnimationName(), entry->getLoop());
        }
        EXPECT_EQ(queue,
                  (std::vector<std::pair<std::string, bool>>{
                      {"Laughing", false}, {"Idle", false}, {"Idle_EB", false}, {"Idle", true}}))
            << c.sound;

        driver.tap(driver.worldCentre(character));
        EXPECT_EQ(driver.effectCount(c.sound), 1) << c.sound << ": laughing, taps are ignored";
        // The placeholder's "Laughing" lasts one second.
        driver.advance(1.0f);
        driver.tap(driver.worldCentre(character));
        EXPECT_EQ(driver.effectCount(c.sound), 2) << c.sound;
        // Counted from the accepted tap, not from the first laugh. The heart is tapped at 11.1 s,
        // so it is still at two laughs at 19.0 s and reaches three by 19.2 s.
        driver.advance(c.again - 0.1f);
        EXPECT_EQ(driver.effectCount(c.sound), 2) << c.sound;
        driver.advance(0.2f);
        EXPECT_EQ(driver.effectCount(c.sound), 3) << c.sound;
    }
}

// The press at 0.9 s is dropped and not saved up: after the second press at 1.1 s the host has
// been called once, not twice.
TEST_F(TitleTest, BackKeyReachesTheHostOnlyAfterTheFirstSecond) {
    driver.advance(0.9f);
    driver.backKey();
    EXPECT_EQ(driver.hostCallCount("getInstance"), 0);
    driver.advance(0.2f);
    driver.backKey();
    EXPECT_EQ(driver.hostCallCount("getInstance"), 1);
}

TEST_F(TitleTest, PrivacyLabelOpensThePolicyPage) {
    // Tapped straight after set-up with no time step, because the label, unlike the title picture,
    // has no waiting time.
    tapNode(title->privacyLabel);
    EXPECT_EQ(driver.webPagesOpened(), std::vector<std::string>{Mainscreen::PrivacyPolicyUrl});
}

}  // namespace
