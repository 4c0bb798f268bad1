/*
 * Gives the tests of level 14 their art and short names for its scripted steps. SetUp adds the
 * night-out pictures and skeletons to the general level fixture; the wrappers then pass the test's
 * own driver to the functions of level14script, so tests and other users of the scripts play the
 * level by the same steps. The steps check nothing themselves, which leaves return values to the
 * test.
 */
#pragma once

#include "level14_scripts.h"
#include "levels/level_fixture.h"
#include "levels/outdoor/dot_connect.h"
#include "levels/outdoor/outingview.h"
#include "levels/outdoor/phase_1_texiview.h"

namespace leveltest {

// Level 14 over the night-out fixture art, with the scripted steps at hand.
class Level14Test : public LevelTest {
  protected:
    // The base goes first, since the art is written into the fixtures inherited from it. It must
    // be there before a test opens a scene that loads it.
    void SetUp() override {
        LevelTest::SetUp();
        level14script::writeNightOutFixtures(*fixtures_);
    }

    Phase_1_TexiView* openRide() { return level14script::openRide(*driver_); }
    void skipRideStory(Phase_1_TexiView* ride) { level14script::skipRideStory(*driver_, ride); }
    OutingView* rideToPicnic(Phase_1_TexiView* ride) {
        return level14script::rideToPicnic(*driver_, ride);
    }
    OutingView* openPicnic() { return level14script::openPicnic(*driver_); }
    // False means the spot never became clean; later steps count on the item panel that follows a
    // finished sweep.
    bool sweepClean(OutingView* picnic) { return level14script::sweepClean(*driver_, picnic); }
    engine::Vec2 broomTouchFor(OutingView* picnic, engine::Vec2 layerPoint) const {
        return level14script::broomTouchFor(picnic, layerPoint);
    }
    // Leaves finger 0 down, so a test can look at the item in the air before release().
    void pickAndDrop(OutingView* picnic, int item) {
        level14script::pickAndDrop(*driver_, picnic, item);
    }
    void release(OutingView* picnic) { level14script::release(*driver_, picnic); }
    void placeItem(OutingView* picnic, int item) {
        level14script::placeItem(*driver_, picnic, item);
    }
    void tapDone(OutingView* picnic, int subPanel) {
        level14script::tapDone(*driver_, picnic, subPanel);
    }
    // Shapes and stars count from 1 here, but items and sub-panels above count from 0.
    void openBoard(dot_connect* puzzle, int shape) {
        level14script::openBoard(*driver_, puzzle, shape);
    }
    engine::Vec2 starPoint(dot_connect* puzzle, int shape, int star) const {
        return level14script::starPoint(*driver_, puzzle, shape, star);
    }
    void dragAlong(dot_connect* puzzle, int shape, const std::vector<int>& stars) {
        level14script::dragAlong(*driver_, puzzle, shape, stars);
    }
    void drawShape(dot_connect* puzzle, int shape) {
        level14script::drawShape(*driver_, puzzle, shape);
    }

    engine::Vec2 world(engine::Node* layer, engine::Vec2 point) const {
        return level14script::onScreen(layer, point);
    }
    // These three act on finger 0, in screen coordinates, and run no frame of their own.
    void press(engine::Vec2 worldPoint) { driver_->touchBegin(0, worldPoint); }
    void moveTo(engine::Vec2 worldPoint) { driver_->touchMove(0, worldPoint); }
    void lift(engine::Vec2 worldPoint) { driver_->touchEnd(0, worldPoint); }
};

}  // namespace leveltest
