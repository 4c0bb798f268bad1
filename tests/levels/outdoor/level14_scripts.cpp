/*
 * Plays level 14 by touch: the ride, the sweeping, the placing of items and the star puzzle. A
 * step reads the live scene for its target, converts that point to the screen, sends touches for
 * finger 0 and then advances simulated time until what it started should be over. playLevel14()
 * chains the steps in the order the level demands, since the item panel opens after the sweep and
 * the popup follows the last item. Steps report failure through null or false and assert nothing.
 */
#include "level14_scripts.h"

#include <algorithm>

#include "levels/level_scripts.h"
#include "levels/outdoor/dot_connect.h"
#include "levels/outdoor/dot_connect_shapes.h"
#include "levels/outdoor/outingview.h"
#include "levels/outdoor/phase_1_texiview.h"
#include "screenkit/helpers.h"
#include "toolkit/exit_popup.h"

namespace level14script {

namespace {

// A speck counts as gone when it has nearly faded or has been pushed to the right or bottom edge:
// at (620, 500) it is swept, as 620 > 768 - 150 = 618, while at (600, 500) and full opacity it is
// not.
bool isSwept(const engine::Sprite* speck) {
    return speck->getOpacity() < 50 || speck->getPositionX() > 768 - 150 ||
           speck->getPositionY() < 100;
}

}  // namespace

void writeNightOutFixtures(quilltest::Fixtures& f) {
    f.png("Phase2_Joystick.png", 120, 120);
    f.png("OV_NV_BG.png", 768, 1024);
    f.png("OV_DustCleaner.png", 160, 60);
    for (int k = 1; k <= 5; ++k) {
        f.png("OV_Dust_" + std::to_string(k) + ".png", 24, 24);
        f.png("OV_Panel_Item_" + std::to_string(k) + ".png", 60, 60);
        f.png("OV_Panel_MoveItem_" + std::to_string(k) + ".png", 80, 80);
    }
    for (int k = 1; k <= 7; ++k) {
        f.png("OV_Carpet_" + std::to_string(k) + ".png", 200, 100);
        f.png("OV_Basket_Use_" + std::to_string(k) + ".png", 80, 80);
    }
    f.png("OV_Radio.png", 80, 60);
    f.png("OV_Binocular.png", 80, 50);
    f.png("OV_Panel.png", 140, 700);
    f.png("OV_Panel_Button.png", 100, 100);
    f.png("OV_Panel_Prev.png", 60, 40);
    f.png("OV_Panel_Next.png", 60, 40);
    f.png("Setting_done.png", 60, 60);
    f.png("OV_Board_2_Line.png", 460, 400);
    f.png("OV_Board_3_Line.png", 460, 400);
    f.png("OV_Board_Star.png", 40, 40);
    f.png("Common_Indication_Hand.png", 60, 60);
    // The number beside an animation name is its length in seconds.
    f.skeleton("RunBike",
               {{"Idle", 1.0f}, {"Tap", 0.5f}, {"car_stop_and_empty_and_close_the_door", 2.0f}});
    f.skeleton("Girl_1_night", {{"Idle", 1.0f},
                                {"Random_1", 1.0f},
                                {"Idle_EB", 1.0f},
                                {"Happy", 1.5f},
                                {"Kiss_Step_1", 1.0f},
                                {"Kiss_Step_2", 1.0f},
                                {"Kiss_Step_3", 1.0f}});
    f.skeleton("Sitting_Boy_1", {{"sitting_idle", 1.0f},
                                 {"sitting_Rendom", 1.0f},
                                 {"Idle_EB", 1.0f},
                                 {"Random_1", 1.0f},
                                 {"Kiss_Step_1", 1.0f},
                                 {"Kiss_Step_2", 1.0f},
                                 {"Kiss_Step_3", 1.0f}});
}

engine::Vec2 onScreen(engine::Node* layer, engine::Vec2 point) {
    return layer->convertToWorldSpace(point);
}

Phase_1_TexiView* openRide(quilltest::Driver& driver) {
    driver.openLevel(14);
    driver.frames(1);
    return driver.layerAs<Phase_1_TexiView>();
}

void skipRideStory(quilltest::Driver& driver, Phase_1_TexiView* ride) {
    // The button does not exist until the story has been built, so its pointer is polled before it
    // is tapped.
    driver.runUntil([ride] { return ride->story.skipButton != nullptr; }, 1.0f);
    driver.frames(2);
    levelscript::tapNode(driver, ride->story.skipButton);
    driver.advance(1.05f);
}

OutingView* rideToPicnic(quilltest::Driver& driver, Phase_1_TexiView* ride) {
    // Kept as a point, because the touch ends after the picnic has replaced the ride and its
    // joystick can no longer be asked.
    const engine::Vec2 stick = driver.worldCentre(ride->joystick);
    driver.touchBegin(0, stick);
    driver.runUntil([&driver] { return driver.layerAs<OutingView>() != nullptr; }, 20.0f);
    driver.touchEnd(0, stick);
    // Looks the layer up again: if the picnic did not come within 20 s, the result is null.
    return driver.layerAs<OutingView>();
}

OutingView* openPicnic(quilltest::Driver& driver) {
    driver.enterScene(OutingView::createScene());
    driver.frames(1);
    return driver.layerAs<OutingView>();
}

engine::Vec2 broomTouchFor(OutingView* picnic, engine::Vec2 layerPoint) {
    const engine::Sprite* broom = picnic->broom;
    const engine::Size size = broom->getContentSize();
    const engine::Vec2 anchor = broom->getAnchorPoint();
    // Offset from the broom's anchor to its sweeping spot, half-way across and 20 above the bottom
    // edge. With the 160 x 60 picture and a centred anchor it is (0, 20 - 30) = (0, -10), so the
    // touch lies 10 above the point to be swept.
    const engine::Vec2 head{size.width / 2 - anchor.x * size.width, 20 - anchor.y * size.height};
    return onScreen(picnic, layerPoint - head);
}

bool sweepClean(quilltest::Driver& driver, OutingView* picnic) {
    // The broom is still moving in at first, and its centre is a dependable target once its
    // actions have ended.
    driver.runUntil([picnic] { return picnic->broom->getNumberOfRunningActions() == 0; }, 5.0f);
    driver.frames(1);
    driver.touchBegin(0, driver.worldCentre(picnic->broom));
    // The tag leaves BroomHeld when the level ends the sweep. The limit of 600 steps, 192 s of
    // simulated time, ends a sweep that never completes.
    for (int step = 0; step < 600 && picnic->broom->getTag() == OutingView::BroomHeld; ++step) {
        // Onto the next speck left, or, once none is, once more where the broom stands: the
        // sweep counts its specks in a move.
        const auto left = std::find_if(picnic->dust.begin(), picnic->dust.end(),
                                       [](const engine::Sprite* speck) { return !isSwept(speck); });
        driver.touchMove(0, left == picnic->dust.end()
                                ? onScreen(picnic, picnic->touchPoint)
                                : broomTouchFor(picnic, (*left)->getPosition()));
        // Lets the move take effect before the specks are looked at again; otherwise the same
        // speck would be chosen from stale values.
        driver.advance(0.32f);
    }
    driver.touchEnd(0, driver.worldCentre(picnic->broom));
    // Tells a completed sweep from one that ran out of steps. It is read before the wait, during
    // which the broom may change further.
    const bool swept = picnic->broom->getOpacity() == MarkedOpacity;
    driver.advance(1.05f);
    return swept;
}

void pickAndDrop(quilltest::Driver& driver, OutingView* picnic, int item) {
    driver.touchBegin(0, driver.worldCentre(picnic->mainButtons[static_cast<size_t>(item)]));
    driver.frames(1);
    const engine::Sprite* placed = picnic->placedItems[static_cast<size_t>(item)];
    // The place is stored in its parent's space, so it goes through world space into the picnic's,
    // where the finger offset is applied.
    const engine::Vec2 target =
        picnic->convertToNodeSpace(placed->getParent()->convertToWorldSpace(placed->getPosition()));
    // The finger aims 40 below the place: for a place at (300, 400) it goes to (300, 360).
    // Subtracting before the conversion keeps the 40 in the picnic's own units, which the squeeze
    // then scales.
    driver.touchMove(0, onScreen(picnic, target - engine::Vec2{0, 40}));
    driver.frames(1);
}

void release(quilltest::Driver& driver, OutingView* picnic) {
    // Ends the touch at the last point the picnic recorded, so lifting does not move the item off
    // its place.
    driver.touchEnd(0, onScreen(picnic, picnic->touchPoint));
}

void tapDone(quilltest::Driver& driver, OutingView* picnic, int subPanel) {
    levelscript::tapNode(driver, picnic->subPanels[static_cast<size_t>(subPanel)].done());
}

void placeItem(quilltest::Driver& driver, OutingView* picnic, int item) {
    pickAndDrop(driver, picnic, item);
    release(driver, picnic);
    // The waits differ because the items start sequences of different length. Leaving early would
    // send the next press into one still running.
    switch (item) {
        case OutingView::Carpet:
        case OutingView::Basket:
            driver.advance(1.05f);
            // For the carpet and the basket the item number is also the index of the sub-panel.
            tapDone(driver, picnic, item);
            driver.advance(0.55f);
            return;
        case OutingView::Radio:
            driver.advance(2.05f);
            return;
        case OutingView::Binoculars:
            driver.advance(3.55f);
            return;
        // Of the five items this leaves the kiss, which has the longest wait.
        default:
            driver.advance(4.85f);
            return;
    }
}

void openBoard(quilltest::Driver& driver, dot_connect* puzzle, int shape) {
    levelscript::tapNode(driver, puzzle->shapes[static_cast<size_t>(shape - 1)].board);
    driver.advance(1.05f);
}

engine::Vec2 starPoint(quilltest::Driver& driver, dot_connect* puzzle, int shape, int star) {
    // Read at the time of the call, so the board must have finished moving or the point is out of
    // date.
    return driver.worldCentre(
        puzzle->shapes[static_cast<size_t>(shape - 1)].stars[static_cast<size_t>(star - 1)]);
}

void dragAlong(quilltest::Driver& driver, dot_connect* puzzle, int shape,
               const std::vector<int>& stars) {
    // Needs at least one star, as front() and back() are taken; a single star gives a plain press
    // and lift.
    driver.touchBegin(0, starPoint(driver, puzzle, shape, stars.front()));
    driver.frames(1);
    for (size_t i = 1; i < stars.size(); ++i) {
        driver.touchMove(0, starPoint(driver, puzzle, shape, stars[i]));
        // A frame after each move keeps the stars apart in time, so the puzzle meets them one by
        // one in the given order.
        driver.frames(1);
    }
    driver.touchEnd(0, starPoint(driver, puzzle, shape, stars.back()));
    driver.frames(1);
}

void drawShape(quilltest::Driver& driver, dot_connect* puzzle, int shape) {
    // The table supplies the pairs, so every drag holds exactly one line. A drag takes 3 frames:
    // 18 lines need 54 and 22 need 66.
    for (const DotConnectShape::Line& line : dotConnectShape(shape - 1).lines) {
        dragAlong(driver, puzzle, shape, {line.from, line.to});
    }
}

OutingView* playLevel14(quilltest::Driver& driver) {
    if (!levelscript::openFromCard(driver, 14, "Phase_1_TexiView")) return nullptr;
    auto* ride = driver.layerAs<Phase_1_TexiView>();
    skipRideStory(driver, ride);
    driver.advance(2.0f);
    OutingView* picnic = rideToPicnic(driver, ride);
    // The order matters: the null test protects the calls after it, and sweeping starts once the
    // scene transition is over.
    if (picnic == nullptr || !driver.runUntil([&driver] { return !driver.inTransition(); }, 1.0f) ||
        !sweepClean(driver, picnic)) {
        return nullptr;
    }
    // The binoculars come last, and the popup is awaited straight after them.
    for (int item : {OutingView::Carpet, OutingView::Basket, OutingView::Radio, OutingView::Kiss,
                     OutingView::Binoculars}) {
        placeItem(driver, picnic, item);
    }
    driver.runUntil([picnic] { return picnic->getChildByTag(ExitPopupTag) != nullptr; }, 5.0f);
    // The result of the wait is not used; looking for the popup again decides between the picnic
    // and null.
    return picnic->getChildByTag(ExitPopupTag) != nullptr ? picnic : nullptr;
}

}  // namespace level14script
