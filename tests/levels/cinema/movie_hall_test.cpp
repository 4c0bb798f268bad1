/*
 * Plays the movie hall, where items from a tray are dragged to a boy and a girl: glasses, popcorn
 * and juice with 3D tickets, just the last two with 2D ones. The carried choices are globals that
 * arrived() sets before the scene is created. Items come one after another, so deliver() first
 * waits for its item to settle and then drags it to its target, and a test has to deliver in the
 * order of the tray. Results are read from skeleton slots and animations, item positions and the
 * sounds played.
 */
#include "cinema_fixture.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/movie_view.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace cinematest {
namespace {

using Item = MovieView::Item;

class MovieHallTest : public CinemaTest {
  protected:
    // The ticket type decides which items come, and flavour and juice decide the pictures and the
    // popcorn animation, so all three are set ahead of createScene.
    MovieView* arrived(bool threeD, int flavour = 1, int juice = 1) {
        isSelected3D = threeD;
        SelectedFlavourPopCorn = flavour;
        SelectedJuice = juice;
        auto* level = fadeIn<MovieView>(&MovieView::createScene);
        driver().runUntil([this] { return !driver().inTransition(); }, 2.0f);
        return level;
    }
    // n is an Item value counting from 1, while trayItems counts from 0.
    engine::Sprite* item(MovieView* level, int n) {
        return level->trayItems[static_cast<size_t>(n - 1)];
    }
    // Both conditions are needed: an item whose turn has not come stands still too, but off-screen
    // at a negative x. The wait ends after 4 s even if the item never settles.
    void waitForTray(MovieView* level, int n) {
        engine::Sprite* it = item(level, n);
        driver().runUntil(
            [it] { return it->getNumberOfRunningActions() == 0 && it->getPositionX() > 0; }, 4.0f);
    }
    // Drags item n by its centre until it rides on `point`; the item rides 10 above the finger.
    void dragItem(MovieView* level, int n, engine::Vec2 point) {
        engine::Sprite* it = item(level, n);
        const engine::Rect box = it->getBoundingBox();
        // The finger stops short of `point` by the offset from the item's position to its box
        // centre and by the 10 it rides above the finger: with an offset of 0, a target at y = 500
        // takes the finger to y = 490.
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        cinemascript::dragIn(driver(), level, centre,
                             point - (centre - it->getPosition()) - engine::Vec2{0.0f, 10.0f});
    }
    void deliver(MovieView* level, int n) {
        waitForTray(level, n);
        dragItem(level, n, MovieView::deliveryTarget(n));
    }
    // The glasses a character wears are slots of its skeleton, hidden at alpha 0 and shown at 1.
    // The slot has to exist, since the result of findSlot is used directly.
    float slotAlpha(skeleton::SkeletonAnimation* character, const std::string& slot) {
        return character->findSlot(slot)->getColor().a;
    }
};

TEST_F(MovieHallTest, WithTwoDTicketsOnlyThePopcornAndTheJuiceComeAndTheBoyAsksASecondIn) {
    MovieView* level = arrived(false);
    // Its set-up asked while the scene before it was still running.
    EXPECT_EQ(played("I cant watch movie without popcorn.mp3"), 1);
    EXPECT_EQ(item(level, Item::Popcorn)->getPosition(), engine::Vec2(163.0f, 250.0f));
    EXPECT_LT(item(level, Item::BoyGlasses)->getPositionX(), 0.0f);
    deliver(level, Item::Popcorn);
    deliver(level, Item::Juice);
    // The glasses are still off-screen after the last delivery, so with 2D tickets they are
    // skipped, not merely late.
    EXPECT_LT(item(level, Item::BoyGlasses)->getPositionX(), 0.0f);
    EXPECT_LT(item(level, Item::GirlGlasses)->getPositionX(), 0.0f);
    EXPECT_EQ(slotAlpha(level->boy, "glass"), 0.0f);
}

TEST_F(MovieHallTest, WithThreeDTicketsTheGlassesComeFirstAndTheJuiceEndsTheLevel) {
    // As the ticket window left it.
    replace_scene_value = 4;
    MovieView* level = arrived(true, 5, 3);
    EXPECT_EQ(played("I cant watch movie without popcorn.mp3"), 0);
    EXPECT_EQ(slotAlpha(level->boy, "glass"), 0.0f);
    deliver(level, Item::BoyGlasses);
    // A delivered pair leaves the tray for the parking position and appears on the character
    // through its slot instead; the girl's pair takes two slots, one for each side.
    EXPECT_EQ(item(level, Item::BoyGlasses)->getPosition(), ParkedPosition);
    EXPECT_EQ(slotAlpha(level->boy, "glass"), 1.0f);
    deliver(level, Item::GirlGlasses);
    EXPECT_EQ(slotAlpha(level->girl, "glass_left"), 1.0f);
    EXPECT_EQ(slotAlpha(level->girl, "glass_right"), 1.0f);
    // With 3D tickets the request for popcorn waits for both pairs of glasses, so it comes about
    // 2.6 s after the second one and not during set-up.
    driver().advance(2.6f);
    EXPECT_EQ(played("I cant watch movie without popcorn.mp3"), 1);
    // The carried choices show on the popcorn and the juice.
    EXPECT_FALSE(driver().spritesWithFile("PCF_MachineParts_5.png", level).empty());
    EXPECT_FALSE(driver().spritesWithFile("PCJ_JUceInGlass_3.png", level).empty());
    deliver(level, Item::Popcorn);
    EXPECT_EQ(level->boy->getCurrent(1)->getAnimationName(), "Popcorn6");
    driver().advance(3.05f);
    EXPECT_EQ(played("I have same thing with juice.mp3"), 1);
    deliver(level, Item::Juice);
    EXPECT_EQ(level->girl->getCurrent(1)->getAnimationName(), "Drink");

    // Counted from the juice's delivery, the steps add up to 3.85, 4.05, 5.80 and 6.00 s: touch
    // still works at the first, the particles have started and touch is off at the second, and the
    // popup appears between the last two.
    driver().advance(3.85f);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
    driver().advance(0.2f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver().advance(1.75f);
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver().advance(0.2f);
    engine::Node* popup = level->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100000);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_EQ(played("Excellent. You have helped Zavuzi and Zadovo to buy tickets, popcorns and "
                     "beverages.mp3"),
              1);
}

TEST_F(MovieHallTest, EachFlavourHasItsPopcornAnimationAndTheSeventhBorrowsTheFirsts) {
    // Indexed by flavour, with entry 0 unused: flavours 1 to 6 play the animation numbered one
    // higher, so 5 gives Popcorn6, and 7 gives Popcorn2 like flavour 1.
    const int animation[8] = {0, 2, 3, 4, 5, 6, 7, 2};
    for (int flavour = 1; flavour <= 7; ++flavour) {
        SCOPED_TRACE(flavour);
        MovieView* level = arrived(false, flavour);
        deliver(level, Item::Popcorn);
        EXPECT_EQ(level->boy->getCurrent(1)->getAnimationName(),
                  "Popcorn" + std::to_string(animation[flavour]));
        relaunch();
    }
}

TEST_F(MovieHallTest, AnItemReleasedShortFliesBackWithItsShadow) {
    MovieView* level = arrived(false);
    // The tray has to be at rest first, or `home` would record a point on the way in.
    waitForTray(level, Item::Juice - 1);
    engine::Sprite* popcorn = item(level, Item::Popcorn);
    const engine::Vec2 home = popcorn->getPosition();
    // The shadow is a child of its item, tagged with the item's own number.
    engine::Node* shadow = popcorn->getChildByTag(Item::Popcorn);
    dragItem(level, Item::Popcorn, {600.0f, 700.0f});
    EXPECT_FALSE(shadow->isVisible());
    // Touch is off during the flight back, so nothing can be picked up until the item is home,
    // within 0.4 s.
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver().advance(0.4f);
    EXPECT_EQ(popcorn->getPosition(), home);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_TRUE(level->input.touchListener()->isEnabled());
}

TEST_F(MovieHallTest, EachCharactersAnimationSoundPlaysOncePerRunOfTheAnimation) {
    // Sounds for every animation of both characters.
    for (const char* name : {"Idle_EB", "Idle", "Idle2"})
        fixtures_->file(std::string("MV1_") + name + ".mp3", "");
    for (const char* name : {"Idle_EB", "Idle", "Happy", "Left"}) {
        fixtures_->file(std::string("MV2_") + name + ".mp3", "");
    }
    // The sounds have to exist before the scene starts, as its first animations already call for
    // them.
    arrived(false);
    driver().advance(3.0f);
    int boy = 0;
    int girl = 0;
    for (const std::string& effect : driver().effectsPlayed()) {
        // rfind with start 0 can match only at the beginning, so this adds 1 for a name starting
        // with the prefix and 0 otherwise.
        boy += effect.rfind("MV1_", 0) == 0;
        girl += effect.rfind("MV2_", 0) == 0;
    }
    // A one-second animation at a time: some four runs in four seconds, not one every frame.
    EXPECT_GE(boy, 1);
    // The lower bounds rule out silence; the upper bound of 5 leaves room for one run beyond the
    // expected four, yet a sound started every frame would far exceed it.
    EXPECT_GE(girl, 1);
    EXPECT_LE(boy, 5);
    EXPECT_LE(girl, 5);
}

}  // namespace
}  // namespace cinematest
