/*
 * Plays the two scenes where a dispenser is tapped and a container is then dragged under it: first
 * the popcorn flavours, then the juices. A test fades a scene in, calls choose() and then
 * dragContainer(), and moves the clock on between the steps, because slides, flights, pouring and
 * scene changes take time. The choice is kept in the globals SelectedFlavourPopCorn and
 * SelectedJuice, so a test that cares about the value a scene starts with sets it before creating
 * the scene.
 */
#include "cinema_fixture.h"
#include "levels/cinema/bill_screen.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/pop_corn_flavour_view.h"
#include "levels/cinema/pop_corn_juice_view.h"
#include "screenkit/helpers.h"
#include "screenkit/round_fade_transition.h"
#include "toolkit/hint_animation.h"

namespace cinematest {
namespace {

class DispensersTest : public CinemaTest {
  protected:
    // Returns the level once the fade is over, or after 2 s at most. A test that times events from
    // the start of the fade calls fadeIn itself instead, as the first one does.
    template <class Level>
    Level* arrived() {
        auto* level = fadeIn<Level>(&Level::createScene);
        driver().runUntil([this] { return !driver().inTransition(); }, 2.0f);
        return level;
    }
    // k counts from 1 like the globals, the list from 0, so k = 3 taps dispensers[2]; k = 0 would
    // wrap round to a huge index.
    void choose(DispenserView* level, int k) {
        tapNode(level->dispensers[static_cast<size_t>(k - 1)]);
        driver().frames(1);
    }
    // Drags a container so that its box is centred on `point`, and lifts the finger there.
    void dragContainer(DispenserView* level, engine::Sprite* container, engine::Vec2 point) {
        // The finger's end point is shifted by the distance from the container's position to its
        // box centre: with a centre 40 above the position, the finger stops 40 below `point`.
        const engine::Rect box = container->getBoundingBox();
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        cinemascript::dragIn(driver(), level, centre, point - (centre - container->getPosition()));
    }
};

TEST_F(DispensersTest, TheFlavourSceneSaysBothItsVoicesAndIgnoresTapsForItsFirstSeconds) {
    SelectedFlavourPopCorn = 6;
    auto* level = fadeIn<PopCornFlavourView>(&PopCornFlavourView::createScene);
    driver().advance(0.85f);
    EXPECT_EQ(played("Add your favourite flavors to it.mp3"), 1);
    driver().advance(2.2f);
    // About 3.05 s after the fade began this tap is still ignored, so the 6 set above stays; the
    // same tap 0.3 s later is accepted.
    choose(level, 3);
    EXPECT_EQ(played("Red arrow tap.mp3"), 0);
    EXPECT_EQ(SelectedFlavourPopCorn, 6);
    // The second voice, asked for during the fade, comes 2.5 s after the first.
    driver().advance(0.3f);
    EXPECT_EQ(played("So many delicious flavours of juices its hard to resist .mp3"), 1);
    choose(level, 3);
    EXPECT_EQ(SelectedFlavourPopCorn, 3);
}

TEST_F(DispensersTest, OnceAFlavourIsChosenTheOtherDispensersDoNothing) {
    auto* level = arrived<PopCornFlavourView>();
    // Lets the time in which this scene ignores taps run out; without it the choice below would be
    // lost.
    driver().advance(2.5f);
    // The tub cannot be touched before the choice: it waits off-screen.
    EXPECT_GT(level->tub()->getPositionX(), 768.0f);
    choose(level, 2);
    EXPECT_EQ(level->dispensers[0]->getOpacity(), MarkedOpacity);
    for (HintAnimation* hints : level->arrowHints) {
        EXPECT_EQ(hints->arrow->getPosition(), engine::Vec2(10000.0f, 10000.0f));
    }
    // The second tap must leave no trace: the choice stays 2 and the tap sound's count stays at 1.
    choose(level, 5);
    EXPECT_EQ(SelectedFlavourPopCorn, 2);
    EXPECT_EQ(played("Red arrow tap.mp3"), 1);
    // While it slides in, the tub cannot be picked.
    driver().advance(0.8f);
    tapNode(level->tub());
    EXPECT_FALSE(level->isDragging);
    // Some 1.6 s after the choice the tub has reached its place, which is why the next test waits
    // that long before dragging.
    driver().advance(0.8f);
    EXPECT_EQ(level->tub()->getPosition(), engine::Vec2(384.0f, 171.0f));
}

TEST_F(DispensersTest, AContainerIsTakenOnlyUnderTheChosenDispenser) {
    auto* level = arrived<PopCornFlavourView>();
    driver().advance(2.5f);
    choose(level, 4);
    driver().advance(1.6f);
    const engine::Vec2 home = level->tub()->getPosition();
    // Flavour 4 is chosen, so a drop below dispenser 6 is refused: the tub stays ready and is home
    // again within 0.4 s. The same drop, 230 below the dispenser, is accepted under number 4.
    dragContainer(level, level->tub(), level->dispenserAt(6) - engine::Vec2{0.0f, 230.0f});
    EXPECT_EQ(level->tub()->getOpacity(), ReadyOpacity);
    driver().advance(0.4f);
    EXPECT_EQ(level->tub()->getPosition(), home);

    dragContainer(level, level->tub(), level->dispenserAt(4) - engine::Vec2{0.0f, 230.0f});
    EXPECT_EQ(level->tub()->getOpacity(), MarkedOpacity);
    // The tub is marked at the drop itself, but pouring begins only after its short flight to the
    // nozzle, where it has shrunk to 0.60.
    driver().advance(0.45f);
    EXPECT_EQ(level->tub()->getScale(), 0.60f);
    EXPECT_EQ(level->tub()->getPosition(), engine::Vec2(217.0f, 565.0f));
    EXPECT_EQ(played("salt tap.mp3"), 1);
    EXPECT_EQ(level->dispensers[3]->getFileName(), "popcorn_flavour_Off_4.png");
    EXPECT_EQ(level->flavourLayer->getFileName(), "PCF_MachineParts_4.png");
    ASSERT_NE(level->pourParticle, nullptr);
    EXPECT_EQ(level->pourParticle->getFile(), "Phs7_Onion_Popcorn.plist");
    // Two seconds of pouring, stopped by the loop's id; half a second later the juice scene.
    driver().advance(2.0f);
    EXPECT_EQ(stopped("salt tap.mp3"), 1);
    EXPECT_EQ(level->dispensers[3]->getFileName(), "popcorn_flavour_ON_4.png");
    EXPECT_EQ(level->plainPopcorn->getOpacity(), 0);
    EXPECT_NE(cinemascript::waitFor<PopCornJuiceView>(driver(), 2.0f), nullptr);
}

TEST_F(DispensersTest, TheJuiceSceneStartsFromJuiceOneAndFillsWhicheverGlassIsDropped) {
    // A value other than 1 shows that this scene resets the choice, whereas the flavour scene
    // keeps what it finds.
    SelectedJuice = 6;
    auto* level = arrived<PopCornJuiceView>();
    EXPECT_EQ(SelectedJuice, 1);
    // Taps are taken at once.
    choose(level, 7);
    EXPECT_EQ(SelectedJuice, 7);
    driver().advance(1.6f);
    EXPECT_EQ(played("Choose the size of the glass.mp3"), 1);

    // Index 2 means the same glass in containers, sizeLabels, rims and juices.
    engine::Sprite* glass = level->containers[2];
    const engine::Vec2 home = glass->getPosition();
    // A drop away from the dispenser: the size label stays hidden during the flight home and
    // returns with the glass, which also gets its z order of 30 back.
    dragContainer(level, glass, {400.0f, 400.0f});
    EXPECT_FALSE(level->sizeLabels[2]->isVisible());
    driver().advance(0.4f);
    EXPECT_EQ(glass->getPosition(), home);
    EXPECT_TRUE(level->sizeLabels[2]->isVisible());
    EXPECT_EQ(glass->getLocalZOrder(), 30);

    dragContainer(level, glass, level->dispenserAt(7) - engine::Vec2{0.0f, 230.0f});
    EXPECT_EQ(glass->getOpacity(), MarkedOpacity);
    EXPECT_EQ(level->containers[0]->getOpacity(), 150);
    EXPECT_EQ(level->rims[2]->getOpacity(), 150);
    // Glass 1 is no longer ready, so no glass can be taken again.
    dragContainer(level, level->containers[1], {400.0f, 400.0f});
    EXPECT_FALSE(level->isDragging);
    driver().advance(0.5f);
    EXPECT_EQ(level->juices[2]->getFileName(), "PCJ_JUceInGlass_7.png");
    EXPECT_EQ(played("Juice Pour.mp3"), 1);
    driver().advance(2.0f);
    EXPECT_EQ(level->juices[2]->getOpacity(), 255);
    EXPECT_EQ(stopped("Juice Pour.mp3"), 1);
    driver().advance(0.5f);
    // Has to be checked before waitFor, which returns after the transition has ended and the
    // running scene is no longer the transition itself.
    EXPECT_NE(dynamic_cast<RoundFadeTransition*>(driver().runningScene()), nullptr);
    EXPECT_NE(cinemascript::waitFor<billScreen>(driver(), 2.0f), nullptr);
}

TEST_F(DispensersTest, OfTwoDispensersUnderTheFingerTheLowerNumberIsChosen) {
    // Wide enough that dispensers 1 and 5 of the flavour machine overlap.
    for (int k = 1; k <= 7; ++k) {
        // The wide images must be written before arrived() creates the scene that uses them.
        fixtures_->png("popcorn_flavour_ON_" + std::to_string(k) + ".png", 200, 80);
    }
    auto* level = arrived<PopCornFlavourView>();
    driver().advance(2.5f);
    // The finger is at the centre of dispenser 5 but also inside the widened box of dispenser 1,
    // and 1 wins.
    tapIn(level, level->dispenserAt(5));
    EXPECT_EQ(SelectedFlavourPopCorn, 1);
}

}  // namespace
}  // namespace cinematest
