/*
 * Drives the level screen with taps, back key presses and stepped time, and checks which page,
 * sounds, host calls and scene changes result. The fixture's open() writes the shared
 * replace_scene_value, enters a new LevelScreen and clears the logs, so a test counts just what
 * follows. The same global is the screen's output: a tapped card writes its level there before the
 * loading screen takes over. Time matters throughout, since taps count from about two seconds
 * after entry and the back key from about one. Iris lengths tell the paths apart: 0.5 s for a card
 * or home, 1 s for the back key.
 */
#include <gtest/gtest.h>

#include "screenkit/more_app_btn_common.h"
#include "screenkit/round_fade_transition.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/loading_scene.h"
#include "state/globals.h"
#include "support/driver.h"
#include "support/fake_level.h"

namespace {

using quilltest::Driver;

// Holds one driver and a borrowed pointer to the layer under test. The pointer is refreshed by
// each open(), and it stays null until the first one.
class LevelScreenTest : public ::testing::Test {
  protected:
    // The level has to be in replace_scene_value before createScene() runs, because the first page
    // is chosen from it. The ASSERT macros return from this helper alone, so a failed open does
    // not by itself end the calling test.
    void open(int level) {
        replace_scene_value = level;
        ASSERT_TRUE(driver.enterScene(LevelScreen::createScene()));
        screen = driver.layerAs<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        driver.clearSounds();
        driver.clearHostCalls();
    }
    void tapNode(engine::Node* node) { driver.tap(driver.worldCentre(node)); }
    // Returns level numbers, not indexes: cards[0] is level 1, hence the n - 1. On page 1 the
    // result is {5, 6, 7, 8}.
    std::vector<int> visibleCards() const {
        std::vector<int> shown;
        for (int n = 1; n <= LevelScreen::CardCount; ++n) {
            if (screen->cards[static_cast<std::size_t>(n - 1)]->isVisible()) shown.push_back(n);
        }
        return shown;
    }

    Driver driver;
    LevelScreen* screen = nullptr;
};

// The page is (level - 1) / 4 for a level from 1 to 17, so 9 gives 2, 16 gives 3 and 17 gives 4.
// Numbers outside that range, here 0 and 18, fall back to page 0. An arrow with nowhere to go is
// dimmed to opacity 150, the other stays at 255.
TEST_F(LevelScreenTest, OpensOnThePageOfTheLastLevel) {
    struct Case {
        int level;
        int page;
        std::vector<int> cards;
        uint8_t previous;
        uint8_t next;
    };
    for (const Case& c :
         {Case{0, 0, {1, 2, 3, 4}, 150, 255}, Case{4, 0, {1, 2, 3, 4}, 150, 255},
          Case{9, 2, {9, 10, 11, 12}, 255, 255}, Case{12, 2, {9, 10, 11, 12}, 255, 255},
          Case{16, 3, {13, 14, 15, 16}, 255, 255}, Case{17, 4, {17}, 255, 150},
          Case{18, 0, {1, 2, 3, 4}, 150, 255}}) {
        open(c.level);
        EXPECT_EQ(screen->page, c.page) << c.level;
        EXPECT_EQ(visibleCards(), c.cards) << c.level;
        EXPECT_EQ(screen->previousArrow->getOpacity(), c.previous) << c.level;
        EXPECT_EQ(screen->nextArrow->getOpacity(), c.next) << c.level;
    }
}

TEST_F(LevelScreenTest, SetUpRestartsTheMusicAndShowsBannerLater) {
    open(1);
    // The second entry bypasses open(), because open() would clear the sounds that set-up has just
    // made.
    replace_scene_value = 1;
    driver.clearSounds();
    driver.enterScene(LevelScreen::createScene());
    const auto sounds = driver.sounds();
    ASSERT_GE(sounds.size(), 2u);
    bool stoppedBeforePlay = false;
    // Looks at neighbouring events, so the stop must come directly before the new track. The loop
    // bound i + 1 < size() keeps the look-ahead inside the list. If several such pairs occur, the
    // last one decides the flag.
    for (std::size_t i = 0; i + 1 < sounds.size(); ++i) {
        if (sounds[i].kind == "stopMusic" && sounds[i + 1].kind == "music") {
            stoppedBeforePlay = sounds[i + 1].file == "level screen.mp3" && sounds[i + 1].loop;
        }
    }
    EXPECT_TRUE(stoppedBeforePlay);
    // Whatever set-up itself sent to the host is dropped here, so the two calls expected below
    // must come from the 1.3 s that follow, and in that order.
    driver.clearHostCalls();
    driver.advance(1.3f);
    std::vector<std::string> methods;
    for (const auto& call : driver.hostCalls()) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"adshow", "showMore"}));
}

TEST_F(LevelScreenTest, TapsInTheFirstTwoSecondsDoNothingAtAll) {
    open(1);
    // Just short of the two-second hold on input. The later 2.0 s step outlasts the half second
    // that an accepted home tap would need, so a tap that was merely postponed would show up as a
    // different layer.
    driver.advance(1.9f);
    tapNode(screen->homeButton);
    tapNode(screen->nextArrow);
    tapNode(screen->cards[0]);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    EXPECT_EQ(screen->page, 0);
    driver.advance(2.0f);
    EXPECT_EQ(driver.layerClass(), "LevelScreen");
}

TEST_F(LevelScreenTest, ArrowsTurnPagesButNotWhileDimmedOrPulsing) {
    open(1);
    // The 0.05 s above two seconds puts the test just past the input hold.
    driver.advance(2.05f);
    // Page 0 has no page before it, so the dimmed arrow neither moves the page nor plays the
    // button sound.
    tapNode(screen->previousArrow);
    EXPECT_EQ(screen->page, 0);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 0);
    tapNode(screen->nextArrow);
    EXPECT_EQ(screen->page, 1);
    EXPECT_EQ(visibleCards(), (std::vector<int>{5, 6, 7, 8}));
    // A tapped arrow is deaf while it pulses: 0.2 s after the accepted tap is still too early,
    // while the 0.45 s gaps used below are long enough.
    driver.advance(0.2f);
    tapNode(screen->nextArrow);
    EXPECT_EQ(screen->page, 1) << "the arrow is still pulsing";
    // Three accepted taps lead from page 1 to page 4, the last one, which holds level 17 alone.
    for (int i = 0; i < 3; ++i) {
        driver.advance(0.45f);
        tapNode(screen->nextArrow);
    }
    EXPECT_EQ(screen->page, 4);
    EXPECT_EQ(screen->nextArrow->getOpacity(), 150);
    driver.advance(0.45f);
    tapNode(screen->nextArrow);
    EXPECT_EQ(screen->page, 4);
    // One tap to page 1 plus three in the loop make four sounds. The taps on the pulsing and on
    // the dimmed arrow add none.
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 4);
}

// Follows an accepted card from tap to loading screen. The level, the sound, the hideMore call and
// the particles come at once, whereas the scene change waits about 0.2 s: none at 0.15 s, running
// at 0.25 s.
TEST_F(LevelScreenTest, CardSetsTheLevelAndOpensTheLoadingScreenThroughTheIris) {
    quilltest::registerFakeLevels({10});
    open(1);
    driver.advance(2.05f);
    tapNode(screen->nextArrow);
    driver.advance(0.45f);
    tapNode(screen->nextArrow);
    ASSERT_EQ(screen->page, 2);
    // Index 9 is level 10, which stands on page 2 with levels 9 to 12. A card on another page is
    // hidden, so the two arrow taps have to come first.
    tapNode(screen->cards[9]);
    EXPECT_EQ(replace_scene_value, 10);
    EXPECT_EQ(driver.effectCount("PARTICLE 1.mp3"), 1);
    EXPECT_EQ(driver.hostCallCount("hideMore"), 1);
    auto particles = driver.findAll<engine::ParticleSystem>(screen);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->getFile(), "ToolCompleteParticle.plist");
    EXPECT_EQ(particles[0]->getPosition(), screen->cards[9]->getPosition());
    driver.advance(0.15f);
    EXPECT_FALSE(driver.inTransition());
    driver.advance(0.1f);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    // The iris lasts 0.5 s, so after this step it has ended and the loading layer is the one on
    // stage.
    driver.advance(0.5f);
    EXPECT_EQ(driver.layerClass(), "LoadingScene");
}

TEST_F(LevelScreenTest, HomeGoesToTheTitleHalfASecondLater) {
    open(1);
    driver.advance(2.05f);
    tapNode(screen->homeButton);
    EXPECT_EQ(driver.effectCount("Tap Button.mp3"), 1);
    // Home has been accepted but its scene change is still half a second away. A card taken in
    // that gap would start a second change, so the tap must leave no card sound.
    tapNode(screen->cards[0]);
    EXPECT_EQ(driver.effectCount("PARTICLE 1.mp3"), 0) << "input is off once home is accepted";
    // Brackets the half-second delay: no transition at 0.45 s, one at 0.55 s.
    driver.advance(0.45f);
    EXPECT_FALSE(driver.inTransition());
    driver.advance(0.1f);
    ASSERT_NE(dynamic_cast<RoundFadeTransition*>(driver.runningScene()), nullptr);
    driver.advance(0.6f);
    EXPECT_EQ(driver.layerClass(), "Mainscreen");
}

// The back key has its own, shorter hold: a press at 0.9 s is dropped and one at 1.1 s is taken.
// Unlike home, it starts the iris on the next frame, with no delay before it.
TEST_F(LevelScreenTest, BackKeyGoesToTheTitleThroughAOneSecondIrisAfterItsFirstSecond) {
    open(1);
    driver.advance(0.9f);
    driver.backKey();
    driver.frames(1);
    EXPECT_FALSE(driver.inTransition());
    driver.advance(0.2f);
    driver.backKey();
    driver.frames(1);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 1.0f);
    bool stoppedEffects = false;
    for (const auto& event : driver.sounds()) stoppedEffects |= event.kind == "stopAllEffects";
    EXPECT_TRUE(stoppedEffects);
    driver.advance(1.1f);
    EXPECT_EQ(driver.layerClass(), "Mainscreen");
}

// The length of the iris shows which request won. 0.5 s belongs to the card, and a back key press
// that got through would have given 1 s and ended on the title.
TEST_F(LevelScreenTest, BackKeyAfterAnAcceptedCardStartsNoSecondSceneChange) {
    quilltest::registerFakeLevels({3});
    open(1);
    driver.advance(2.05f);
    tapNode(screen->cards[2]);
    driver.backKey();
    driver.advance(0.3f);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    driver.advance(1.0f);
    EXPECT_EQ(driver.layerClass(), "LoadingScene");
    EXPECT_EQ(replace_scene_value, 3);
}

TEST_F(LevelScreenTest, CardOfALevelWithoutARowLeavesTheScreenInPlace) {
    // The row is removed before the screen opens, so the screen is built with level 3 already
    // lacking one.
    removeLevelRowForRun(3);
    open(1);
    driver.advance(2.05f);
    tapNode(screen->cards[2]);
    driver.advance(1.0f);
    EXPECT_EQ(driver.layerAs<LevelScreen>(), screen);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    EXPECT_TRUE(driver.findAll<engine::ParticleSystem>(screen).empty());
    EXPECT_EQ(replace_scene_value, 1);
    // Level 1 equals the value already stored, so replace_scene_value cannot show that this card
    // opened. The particle sound does, and it also shows that the refused card did not switch
    // input off.
    tapNode(screen->cards[0]);
    EXPECT_EQ(replace_scene_value, 1);
    EXPECT_EQ(driver.effectCount("PARTICLE 1.mp3"), 1) << "a card with a row still opens";
}

// With card art, the card beside the next arrow reaches under it.
TEST(LevelScreenArt, ATapThatTurnsThePageOpensNoCardOfTheNewPage) {
    // The art must be on disk before the driver is built, since the driver gets the folder through
    // its launch options. Being declared earlier, the folder also outlives the driver.
    quilltest::TempFolder assets;
    quilltest::Fixtures art(assets.path());
    for (int n = 1; n <= LevelScreen::CardCount; ++n) {
        art.png("Level_popup_" + std::to_string(n) + ".png", 380, 340);
    }
    art.png("Level_next.png", 100, 130);
    quilltest::LaunchOptions options;
    options.assets = assets.path();
    Driver driver(options);
    replace_scene_value = 1;
    ASSERT_TRUE(driver.enterScene(LevelScreen::createScene()));
    auto* screen = driver.layerAs<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    driver.advance(2.05f);
    driver.clearSounds();

    // Card 6 is centred at (590, 774) and 380 by 340 in size, so it spans x 400 to 780 and y 604
    // to 944. The arrow at (722, 588), 100 by 130, spans x 672 to 772 and y 523 to 653. The point
    // (722, 630) lies in both, and the two asserts keep the test meaningful if the layout moves.
    const engine::Vec2 underTheArrow{722, 630};
    ASSERT_TRUE(screen->nextArrow->getBoundingBox().containsPoint(underTheArrow));
    ASSERT_TRUE(screen->cards[5]->getBoundingBox().containsPoint(underTheArrow));
    driver.tap(screen->convertToWorldSpace(underTheArrow));
    // One tap must have one effect. The arrow makes card 6 visible under the same finger, and if
    // that card also took the touch, the level would become 6.
    EXPECT_EQ(screen->page, 1);
    EXPECT_EQ(driver.effectCount("PARTICLE 1.mp3"), 0);
    EXPECT_EQ(replace_scene_value, 1);
    driver.advance(1.0f);
    EXPECT_EQ(driver.layerAs<LevelScreen>(), screen);

    // The centre of card 6 is at y 774, above the arrow's top edge at 653, so this tap meets the
    // card alone and proves that it does respond once its page is showing.
    driver.tap(driver.worldCentre(screen->cards[5]));
    EXPECT_EQ(replace_scene_value, 6);
}

TEST_F(LevelScreenTest, CardsStandInATwoByTwoGridAndSeventeenAlone) {
    open(1);
    const std::vector<engine::Vec2> grid = {{182, 774}, {590, 774}, {182, 384}, {590, 384}};
    for (int n = 1; n <= LevelScreen::CardCount; ++n) {
        engine::Sprite* card = screen->cards[static_cast<std::size_t>(n - 1)];
        // The slot repeats every four cards: card 7 gives (7 - 1) % 4 = 2, the lower left place at
        // (182, 384). Card 17 would land in slot 0 by that rule and is therefore singled out for
        // the middle.
        const engine::Vec2 expected =
            n == 17 ? engine::Vec2{384, 512} : grid[static_cast<std::size_t>((n - 1) % 4)];
        EXPECT_EQ(card->getPosition(), expected) << n;
        EXPECT_EQ(card->getLocalZOrder(), 1) << n;
        EXPECT_EQ(card->getFileName(), "Level_popup_" + std::to_string(n) + ".png");
    }
    EXPECT_EQ(screen->nextArrow->getPosition(), (engine::Vec2{722, 588}));
    EXPECT_EQ(screen->previousArrow->getPosition(), (engine::Vec2{54, 588}));
    EXPECT_EQ(screen->homeButton->getPosition(), (engine::Vec2{50, 975.25f + 130}));
    EXPECT_EQ(screen->moreApp->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.8f);
}

TEST_F(LevelScreenTest, NothingActsWhileAStoryIsOpen) {
    open(1);
    driver.advance(2.05f);
    // The input hold is already over, so yes_open is the one thing that keeps these taps from
    // acting. Clearing it below makes the same arrow work at once.
    yes_open = true;
    tapNode(screen->nextArrow);
    tapNode(screen->cards[0]);
    tapNode(screen->homeButton);
    // Longer than the half second home waits, so a home tap that had been accepted would have
    // begun its scene change by now.
    driver.advance(0.6f);
    EXPECT_TRUE(driver.effectsPlayed().empty());
    EXPECT_EQ(screen->page, 0);
    EXPECT_EQ(driver.layerAs<LevelScreen>(), screen);
    yes_open = false;
    tapNode(screen->nextArrow);
    EXPECT_EQ(screen->page, 1);
}

// Covers the gap between an accepted home tap and its scene change. The back key must not start
// its own 1 s iris there, and home's change must still arrive on time with its 0.5 s iris.
TEST_F(LevelScreenTest, BackKeyWhileHomeIsPendingStartsNoSecondSceneChange) {
    open(1);
    driver.advance(2.05f);
    tapNode(screen->homeButton);
    driver.advance(0.1f);
    driver.backKey();
    driver.frames(1);
    EXPECT_FALSE(driver.inTransition()) << "no 1 s iris from the back key";
    driver.advance(0.4f);
    auto* iris = dynamic_cast<RoundFadeTransition*>(driver.runningScene());
    ASSERT_NE(iris, nullptr);
    EXPECT_FLOAT_EQ(iris->getDuration(), 0.5f);
    driver.advance(0.6f);
    EXPECT_EQ(driver.layerClass(), "Mainscreen");
}

}  // namespace
