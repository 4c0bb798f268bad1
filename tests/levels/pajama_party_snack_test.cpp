#include <cmath>

#include "bridge/demo_class.h"
#include "level_fixture.h"
#include "levels/conversation/bffpartynight.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"

namespace leveltest {
namespace {

using levelscript::placeSnack;

constexpr const char* Tap = "Tap Button.mp3";
// Heard when a thumbnail is dropped on its spot, so its count also shows whether a snack was
// placed twice.
constexpr const char* Drop = "sausages put in stick.mp3";

// One of the open helpers has to run before `world`, `arrowAt` or `mouth`, because these use
// `level` without a null check.
class PajamaPartySnackTest : public LevelTest {
  protected:
    // Level 1 with line 0 spoken, before the next tap.
    Bffpartynight* openAtLineZero() {
        level = open<Bffpartynight>(1);
        levelscript::skipStory(*driver_, level);
        return level;
    }
    Bffpartynight* openPanel() {
        openAtLineZero();
        levelscript::tapNext(*driver_, level, 0.0f);
        return level;
    }
    Bffpartynight* openWithAllPlaced() {
        openPanel();
        levelscript::placeAllSnacks(*driver_, level);
        return level;
    }
    // The driver takes world points, while `thumbHome`, `thumbSpot`, `mouth` and node positions
    // are points of the level's layer. Leaving out this conversion would aim the touch wrongly
    // whenever the layer is not at the world origin.
    engine::Vec2 world(engine::Vec2 layerPoint) const {
        return level->convertToWorldSpace(layerPoint);
    }
    // The arrow bobs 15 units about the point it marks.
    bool arrowAt(engine::Vec2 point) const {
        // The test is a box, not a circle: with the mark at (100, 100), an arrow at (100, 115)
        // counts and one at (100, 116) does not. It looks at the position alone, not at
        // visibility.
        const engine::Vec2 at = level->hintLayer->arrow->getPosition();
        return std::abs(at.x - point.x) <= 15.0f && std::abs(at.y - point.y) <= 15.0f;
    }
    // The finger point that brings a dragged food onto girl `target`, counted from 1. The food
    // hangs `I5_Width` above the finger, so a feed target at y 400 with an offset of 50 needs the
    // finger at y 350.
    engine::Vec2 mouth(int target) const {
        const engine::Vec2 at = level->feedTarget[static_cast<size_t>(target - 1)]->getPosition();
        return {at.x, at.y - static_cast<float>(I5_Width)};
    }

    Bffpartynight* level = nullptr;
};

TEST_F(PajamaPartySnackTest, BeforeThePanelOpensItsThumbnailsAndArrowsIgnoreTaps) {
    openAtLineZero();
    const int taps = played(Tap);
    tapIn(level, level->thumbHome[0]);
    tapIn(level, level->nextPageArrow->getPosition());
    EXPECT_EQ(played(Tap), taps);
    EXPECT_EQ(level->selectedThumb, 0);
    EXPECT_EQ(level->nextPageArrow->getOpacity(), ReadyOpacity);
    EXPECT_FALSE(level->panel->isVisible());
}

TEST_F(PajamaPartySnackTest, TheArrowThatTakesTheDropShowsATenthOfASecondAfterThePick) {
    openPanel();
    // Index 1 is thumbnail 2, the fries: arrays count from 0, `selectedThumb` counts from 1 and
    // uses 0 for no pick.
    const engine::Vec2 spot = level->thumbSpot[1];
    const engine::Vec2 overSpot{spot.x, spot.y - static_cast<float>(I5_Width)};
    driver_->touchBegin(0, world(level->thumbHome[1]));
    EXPECT_EQ(level->selectedThumb, 2);
    // Two frames are well short of the tenth of a second, so the first move reaches the spot
    // before the arrow does.
    driver_->frames(2);
    EXPECT_FALSE(arrowAt(spot));
    driver_->touchMove(0, world(overSpot));
    EXPECT_EQ(level->placedCount, 0) << "no arrow yet, nothing to drop on";
    EXPECT_EQ(level->thumbs[1]->getLocalZOrder(), 50);
    driver_->advance(0.1f);
    EXPECT_TRUE(arrowAt(spot));
    // The same move as before now places the snack. The drop is decided while the finger moves,
    // not when it lifts, which is why the count is checked before `touchEnd`.
    driver_->touchMove(0, world(overSpot));
    EXPECT_EQ(level->placedCount, 1);
    EXPECT_EQ(played(Drop), 1);
    driver_->touchEnd(0, world(overSpot));
    // The fries on the floor are sprites of their own, so their thumbnail is parked and made
    // transparent. The cold drink differs: its thumbnail stays in use as the food.
    EXPECT_TRUE(level->food(Snack::Fries).parts[1]->isVisible());
    EXPECT_EQ(level->thumbs[1]->getPosition(), ParkedPosition);
    EXPECT_EQ(level->thumbs[1]->getOpacity(), 0);
}

// The glide home takes 0.2 s. The thumbnail keeps the drag's z of 50 until it arrives and only
// then drops to 1, so it passes above the panel on its way.
TEST_F(PajamaPartySnackTest, AMissedDropGlidesHomeAndTakesItsPanelZAgain) {
    openPanel();
    engine::Sprite* water = level->thumbs[2];
    driver_->touchBegin(0, world(level->thumbHome[2]));
    driver_->advance(0.2f);
    driver_->touchMove(0, world({400.0f, 600.0f}));
    EXPECT_EQ(water->getLocalZOrder(), 50);
    driver_->touchEnd(0, world({400.0f, 600.0f}));
    EXPECT_EQ(level->selectedThumb, 0);
    EXPECT_FALSE(arrowAt(level->thumbSpot[2])) << "the arrow goes with the release";
    // The two waits add up to 0.2 s plus one frame: the first looks two frames before the glide
    // ends, the second one frame after.
    driver_->advance(0.2f - 2 * Frame);
    EXPECT_NE(water->getPosition(), level->thumbHome[2]);
    EXPECT_EQ(water->getLocalZOrder(), 50);
    driver_->advance(3 * Frame);
    EXPECT_EQ(water->getPosition(), level->thumbHome[2]);
    EXPECT_EQ(water->getLocalZOrder(), 1);

    // A tap without a drag shows the arrow only while the finger is down.
    driver_->touchBegin(0, world(level->thumbHome[2]));
    driver_->advance(0.15f);
    EXPECT_TRUE(arrowAt(level->thumbSpot[2]));
    driver_->touchEnd(0, world(level->thumbHome[2]));
    EXPECT_FALSE(arrowAt(level->thumbSpot[2]));
    EXPECT_EQ(level->placedCount, 0);
}

TEST_F(PajamaPartySnackTest, AThumbnailCaughtWhileGlidingHomeStaysWhereItIsPlaced) {
    openPanel();
    const engine::Vec2 spot = level->thumbSpot[1];
    const engine::Vec2 overSpot{spot.x, spot.y - static_cast<float>(I5_Width)};
    // Press, move and lift follow without a wait, so no arrow is up yet and the move cannot count
    // as a drop.
    driver_->touchBegin(0, world(level->thumbHome[1]));
    driver_->touchMove(0, world({400.0f, 600.0f}));
    driver_->touchEnd(0, world({400.0f, 600.0f}));
    // A quarter of the 0.2 s glide. With the 0.12 s wait after the second pick, 0.17 s have passed
    // at the drop, so a glide that the pick failed to stop would still be running then.
    driver_->advance(0.05f);
    const engine::Vec2 gliding = level->thumbs[1]->getPosition();
    ASSERT_NE(gliding, level->thumbHome[1]);
    driver_->touchBegin(0, world(gliding));
    EXPECT_EQ(level->selectedThumb, 2);
    // The arrow is up, the glide would not be over yet.
    driver_->advance(0.12f);
    driver_->touchMove(0, world(overSpot));
    driver_->touchEnd(0, world(overSpot));
    // Long enough for an uncancelled glide to finish. It would have pulled the thumbnail from its
    // parked position back to the panel.
    driver_->advance(0.3f);
    EXPECT_EQ(level->placedCount, 1);
    EXPECT_EQ(level->thumbs[1]->getPosition(), ParkedPosition);
    const int taps = played(Tap);
    tapIn(level, level->thumbHome[1]);
    EXPECT_EQ(played(Tap), taps) << "nothing is left to pick on the panel";
}

TEST_F(PajamaPartySnackTest, PagesShowTheirOwnThumbnailsAndADimmedArrowIgnoresTaps) {
    openPanel();
    const int taps = played(Tap);
    tapIn(level, level->previousPageArrow->getPosition());
    EXPECT_EQ(played(Tap), taps) << "the previous arrow starts dimmed";
    EXPECT_TRUE(level->thumbs[0]->isVisible());

    // Snack 1 is the cold drink, whose thumbnail doubles as the food on the floor. Page turns
    // therefore have to tell placed thumbnails from waiting ones: this one stays visible on both
    // pages, while thumbnail 2 hides with its page.
    placeSnack(*driver_, level, 1);
    levelscript::turnToSecondPage(*driver_, level);
    EXPECT_EQ(level->nextPageArrow->getOpacity(), DimmedOpacity);
    EXPECT_EQ(level->previousPageArrow->getOpacity(), ReadyOpacity);
    EXPECT_FALSE(level->thumbs[1]->isVisible());
    EXPECT_TRUE(level->thumbs[0]->isVisible()) << "the placed drink stays on the floor";
    // Thumbnail 4 sits where thumbnail 1 was: the hidden one cannot be picked.
    driver_->touchBegin(0, world(level->thumbHome[0]));
    EXPECT_EQ(level->selectedThumb, 4);
    driver_->touchEnd(0, world(level->thumbHome[0]));
    // Gives thumbnail 4 time to glide home, so the page is turned with nothing in hand or in
    // motion.
    driver_->advance(0.5f);

    // Counted afresh, because the placing, the page turn and the pick above may have added tap
    // sounds of their own.
    const int beforeDimmedTap = played(Tap);
    tapIn(level, level->nextPageArrow->getPosition());
    EXPECT_EQ(played(Tap), beforeDimmedTap);
    tapIn(level, level->previousPageArrow->getPosition());
    EXPECT_EQ(played(Tap), beforeDimmedTap + 1);
    EXPECT_TRUE(level->thumbs[1]->isVisible());
    EXPECT_FALSE(level->thumbs[3]->isVisible());
    EXPECT_TRUE(level->thumbs[0]->isVisible());
}

// Once placed, the cold drink answers a touch as food: `state` becomes InHand and `selectedThumb`
// stays 0. Letting it go must neither send it back to the panel nor raise `placedCount` again.
TEST_F(PajamaPartySnackTest, APlacedSnackIsFoodAndNoLongerAThumbnail) {
    openPanel();
    placeSnack(*driver_, level, 1);
    driver_->touchBegin(0, world(level->thumbSpot[0]));
    EXPECT_EQ(level->selectedThumb, 0);
    EXPECT_EQ(level->food(Snack::ColdDrink).state, FoodState::InHand);
    driver_->touchMove(0, world({500.0f, 500.0f}));
    driver_->touchEnd(0, world({500.0f, 500.0f}));
    EXPECT_EQ(level->thumbs[0]->getPosition(), level->thumbSpot[0]) << "let go, back on its spot";
    EXPECT_EQ(level->thumbs[0]->getLocalZOrder(), 1);
    EXPECT_EQ(level->placedCount, 1);
}

TEST_F(PajamaPartySnackTest, OrderVoicesPlayOncePerFourSecondsExceptTheColdDrinksWhichCutsIn) {
    openWithAllPlaced();
    // `afterTwoTaps` is the voice count after two taps half a second apart: 1 where the
    // four-second hold swallows the second, 2 for the cold drink, which has no hold.
    struct Case {
        engine::Node* food;
        const char* voice;
        int afterTwoTaps;
    };
    const std::vector<Case> cases{
        {level->food(Snack::Popcorn).parts[1], "Serve the popcorn.mp3", 1},
        {level->food(Snack::Water).parts[1], "Give them some water.mp3", 1},
        {level->food(Snack::Sandwiches).parts[0], "Serve the sandwiches.mp3", 1},
        {level->food(Snack::Pizza).parts[0], "Serve a delicious pizza.mp3", 1},
        {level->thumbs[0], "Give them cold drink.mp3", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        const int taps = played(Tap);
        tapIn(level, c.food->getPosition());
        driver_->advance(0.5f);
        tapIn(level, c.food->getPosition());
        EXPECT_EQ(played(c.voice), c.afterTwoTaps);
        EXPECT_EQ(played(Tap), taps + 2);
        // The third tap comes 4.5 s after the first, past the hold, so each voice is heard once
        // more.
        driver_->advance(4.0f);
        tapIn(level, c.food->getPosition());
        EXPECT_EQ(played(c.voice), c.afterTwoTaps + 1);
        // The next food is tapped within four seconds of this voice and still has to speak, so the
        // hold belongs to one food's voice and is not shared among them.
        driver_->advance(0.2f);
    }
    const int taps = played(Tap);
    // Counts effects of any name, so a rise of exactly one leaves room for the tap sound and no
    // voice at all.
    const size_t effects = driver_->effectsPlayed().size();
    tapIn(level, level->food(Snack::Fries).parts[1]->getPosition());
    EXPECT_EQ(played(Tap), taps + 1);
    EXPECT_EQ(driver_->effectsPlayed().size(), effects + 1) << "the fries say nothing";
}

TEST_F(PajamaPartySnackTest, FoodLetGoAwayFromTheGirlsReturnsAtOnceToTheFloor) {
    openWithAllPlaced();
    const engine::Vec2 away{384.0f, 560.0f};
    // No time passes between the lift and the checks that follow it. Food has to be back in the
    // same call, unlike a missed thumbnail, which glides for 0.2 s.
    auto letGo = [this, &away](engine::Node* food) {
        driver_->touchBegin(0, world(food->getPosition()));
        driver_->touchMove(0, world(away));
        driver_->touchEnd(0, world(away));
    };
    // All slices are compared, not just the one dragged, to show that the others did not move with
    // it and that the dragged one went to its own place.
    std::vector<engine::Vec2> sliceHomes;
    for (engine::Sprite* slice : level->food(Snack::Pizza).parts)
        sliceHomes.push_back(slice->getPosition());
    letGo(level->food(Snack::Pizza).parts[1]);
    for (size_t i = 0; i < level->food(Snack::Pizza).parts.size(); ++i) {
        EXPECT_EQ(level->food(Snack::Pizza).parts[i]->getPosition(), sliceHomes[i]) << i;
    }
    EXPECT_EQ(level->food(Snack::Pizza).parts[1]->getLocalZOrder(), 2);
    EXPECT_EQ(level->food(Snack::Pizza).inHand, Food::NoPart);

    // Both water parts share one resting point. Dragging part 1 moves the pair, so both have to
    // return to the place and z they had.
    const engine::Vec2 glassHome = level->food(Snack::Water).parts[0]->getPosition();
    letGo(level->food(Snack::Water).parts[1]);
    for (engine::Sprite* part : level->food(Snack::Water).parts) {
        EXPECT_EQ(part->getPosition(), glassHome);
        EXPECT_EQ(part->getLocalZOrder(), 2);
    }
    const engine::Vec2 popcornHome = level->food(Snack::Popcorn).parts[1]->getPosition();
    letGo(level->food(Snack::Popcorn).parts[1]);
    EXPECT_EQ(level->food(Snack::Popcorn).parts[1]->getPosition(), popcornHome);
    EXPECT_EQ(level->food(Snack::Popcorn).parts[1]->getLocalZOrder(), 2);
    const engine::Vec2 pieceHome = level->food(Snack::Sandwiches).parts[2]->getPosition();
    letGo(level->food(Snack::Sandwiches).parts[2]);
    EXPECT_EQ(level->food(Snack::Sandwiches).parts[2]->getPosition(), pieceHome);
    EXPECT_EQ(level->food(Snack::Sandwiches).parts[2]->getLocalZOrder(), 2);
    // A food left InHand after its release would still count as held although no finger is on it.
    for (const Food& food : level->foods) EXPECT_NE(food.state, FoodState::InHand);
}

TEST_F(PajamaPartySnackTest, WaterSquashesInASecondWhileTouchStaysOffForTwo) {
    openWithAllPlaced();
    driver_->drag(world(level->food(Snack::Water).parts[1]->getPosition()), world(mouth(2)), 4);
    EXPECT_EQ(level->food(Snack::Water).state, FoodState::Served);
    EXPECT_EQ(level->girls[1]->getCurrent(0)->getAnimationName(), "Drink");
    // The anchor at the bottom centre makes the squash sink towards the base instead of shrinking
    // around the middle.
    EXPECT_EQ(level->food(Snack::Water).parts[1]->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    // Two clocks start at the serving. After 1 s and two frames the water is gone but touch is
    // still off; a further second brings the total just past the two seconds after which touch
    // returns.
    driver_->advance(1.0f + 2 * Frame);
    EXPECT_FALSE(level->food(Snack::Water).parts[0]->isVisible());
    EXPECT_FALSE(level->food(Snack::Water).parts[1]->isVisible());
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver_->advance(1.0f);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
}

TEST_F(PajamaPartySnackTest, ServingAGirlTakesAnyFoodAndFeedsOnlyThatGirl) {
    openWithAllPlaced();
    driver_->drag(world(level->food(Snack::Pizza).parts[0]->getPosition()), world(mouth(3)), 4);
    // One slice is one bite. The pizza becomes Served only when its four slices are eaten, so the
    // state stays open here while the girl already eats.
    EXPECT_EQ(level->food(Snack::Pizza).bites, 1);
    EXPECT_EQ(level->girls[2]->getCurrent(0)->getAnimationName(), "Eating");
    EXPECT_EQ(level->girls[0]->getCurrent(0)->getAnimationName() == "Eating", false);
    EXPECT_EQ(level->eatingParticle->getPosition(), level->feedTarget[2]->getPosition());
    EXPECT_TRUE(level->eatingParticle->isActive());
    EXPECT_NE(level->food(Snack::Pizza).state, FoodState::Served) << "pizza needs four slices";
}

// Popcorn restarts the girls' glance-and-idle turn with the idles 1.3 s later; every other snack
// leaves the turn where it is.
TEST_F(PajamaPartySnackTest, OnlyPopcornRestartsTheGirlsIdleTurn) {
    // Glances and idles are two scheduled callbacks that take turns, so which of the two is
    // scheduled tells whose turn is next.
    openWithAllPlaced();
    constexpr const char* Glances = "Idle_eyeblink_animation";
    constexpr const char* Idles = "Idle_animation";
    struct Case {
        engine::Node* food;
        bool restarts;
    };
    // Popcorn comes last so that the waits after the loop count from its serving, with no later
    // snack in between.
    const std::vector<Case> cases{{level->food(Snack::Fries).parts[1], false},
                                  {level->food(Snack::Water).parts[1], false},
                                  {level->thumbs[0], false},
                                  {level->food(Snack::Sandwiches).parts[0], false},
                                  {level->food(Snack::Pizza).parts[0], false},
                                  {level->food(Snack::Popcorn).parts[1], true}};
    for (const Case& c : cases) {
        // Serve while the glances are due, so a restart shows as the idles due instead.
        ASSERT_TRUE(driver_->runUntil(
            [this] {
                // Touch has to be on as well, since a serving switches it off for a while and the
                // next drag would then do nothing.
                return level->isScheduled(Glances) && level->input.touchListener()->isEnabled();
            },
            3.0f));
        driver_->drag(world(c.food->getPosition()), world(mouth(1)), 2);
        EXPECT_EQ(level->isScheduled(Glances), !c.restarts) << c.restarts;
        EXPECT_EQ(level->isScheduled(Idles), c.restarts) << c.restarts;
        driver_->advance(1.0f + 2 * Frame);
    }
    // With the wait at the end of the loop this makes 1.3 s less two frames, so the idles are
    // still due. Three more frames pass the mark, the idles run and the glances are scheduled
    // again.
    driver_->advance(0.3f - 4 * Frame);
    EXPECT_FALSE(level->isScheduled(Glances)) << "the idles come 1.3 s after the popcorn";
    driver_->advance(3 * Frame);
    EXPECT_TRUE(level->isScheduled(Glances));
}

// A served cold drink lingers 1.2 s by the girl while touch comes back after 1 s; picking it up
// then used to place it a seventh time.
TEST_F(PajamaPartySnackTest, AServedColdDrinkCannotBePickedWhileItLingers) {
    openPanel();
    placeSnack(*driver_, level, 1);
    driver_->drag(world(level->thumbSpot[0]), world(mouth(3)), 4);
    ASSERT_EQ(level->food(Snack::ColdDrink).state, FoodState::Served);
    const engine::Vec2 girl3 = level->feedTarget[2]->getPosition();
    EXPECT_EQ(level->thumbs[0]->getPosition(), engine::Vec2(girl3.x + 30.0f, girl3.y - 60.0f));
    // Touch is back after 1 s and the drink leaves after 1.2 s. The test works in the gap between
    // the two, and the two asserts confirm that it really is inside it.
    driver_->advance(1.0f + 2 * Frame);
    ASSERT_TRUE(level->input.touchListener()->isEnabled());
    engine::Sprite* drink = level->thumbs[0];
    ASSERT_TRUE(drink->isVisible());
    const int taps = played(Tap);
    const engine::Vec2 spot = level->thumbSpot[0];
    driver_->touchBegin(0, world(drink->getPosition()));
    // Longer than the arrow's tenth of a second, so a pick that wrongly succeeded would be able to
    // drop on the spot and show up in the counts below.
    driver_->advance(0.15f);
    driver_->touchMove(0, world({spot.x, spot.y - static_cast<float>(I5_Width)}));
    driver_->touchEnd(0, world({spot.x, spot.y - static_cast<float>(I5_Width)}));
    EXPECT_EQ(played(Tap), taps);
    EXPECT_EQ(level->selectedThumb, 0);
    EXPECT_EQ(level->placedCount, 1);
    EXPECT_EQ(played(Drop), 1);
    // About 1.25 s after the serving, past the 1.2 s for which the drink lingers.
    driver_->advance(0.1f);
    EXPECT_FALSE(drink->isVisible());
    EXPECT_EQ(drink->getPosition(), ParkedPosition);
}

// Multi-touch may be left on by an earlier level; a second finger must not disturb a drag.
TEST_F(PajamaPartySnackTest, ASecondFingerDuringADragChangesNothing) {
    openPanel();
    demoClass::setMultiTouchOn(true);
    const engine::Vec2 spot = level->thumbSpot[0];
    const engine::Vec2 overSpot{spot.x, spot.y - static_cast<float>(I5_Width)};
    const engine::Vec2 midway{300.0f, 260.0f};
    driver_->touchBegin(0, world(level->thumbHome[0]));
    driver_->advance(0.2f);
    driver_->touchMove(0, world(midway));
    const int taps = played(Tap);

    // The second finger makes a complete gesture on another thumbnail: press, move and lift. Each
    // of the three has to be ignored while finger 0 holds thumbnail 1.
    driver_->touchBegin(1, world(level->thumbHome[1]));
    driver_->touchMove(1, world({600.0f, 600.0f}));
    driver_->touchEnd(1, world({600.0f, 600.0f}));
    EXPECT_EQ(played(Tap), taps);
    EXPECT_EQ(level->selectedThumb, 1);
    EXPECT_EQ(level->thumbs[0]->getPosition(),
              engine::Vec2(midway.x, midway.y + static_cast<float>(I5_Width)));
    EXPECT_EQ(level->thumbs[1]->getPosition(), level->thumbHome[1]);
    // Longer than the 0.2 s glide, so a glide home started by the second finger's lift would have
    // moved the thumbnail by now.
    driver_->advance(0.3f);
    EXPECT_EQ(level->thumbs[0]->getPosition(),
              engine::Vec2(midway.x, midway.y + static_cast<float>(I5_Width)))
        << "the lift of the second finger is not a release";

    // The first finger still owns the drag and can finish it. The cold drink then rests on its
    // spot instead of being parked.
    driver_->touchMove(0, world(overSpot));
    driver_->touchEnd(0, world(overSpot));
    EXPECT_EQ(level->placedCount, 1);
    EXPECT_EQ(level->thumbs[0]->getPosition(), spot);
}

// Level 4 leaves I5_Width at 130: the panel row sits lower and the snack rides higher above the
// finger, but the game still plays.
TEST_F(PajamaPartySnackTest, ThePanelStillWorksWithTheWiderOffsetLevelFourLeaves) {
    // Set before the level opens, because the panel and thumbnail positions checked below depend
    // on it. Drop points have to use the same value: with 130, the finger ends 130 units under the
    // spot.
    I5_Width = 130;
    openPanel();
    EXPECT_EQ(level->thumbHome[0], engine::Vec2(176.0f, 4.0f));
    EXPECT_EQ(level->panel->getPosition(), engine::Vec2(374.4f, -62.5f));
    levelscript::placeAllSnacks(*driver_, level);
    EXPECT_EQ(level->placedCount, 6);
    levelscript::serveAllSnacks(*driver_, level);
    driver_->frames(1);
    EXPECT_TRUE(level->snackGameDone);
}

}  // namespace
}  // namespace leveltest
