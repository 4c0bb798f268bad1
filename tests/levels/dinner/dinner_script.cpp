/*
 * Drives level 10 by touch from its card to the exit popup, reading the scenes' own fields to know
 * when to act. The larger steps are built from trace and tapAt, which take points in a layer's
 * space, with fixed pauses and capped waits between them. Their order matters: candles, music,
 * champagne, dishes, feeding, proposal and kiss each start from the state the step before left. A
 * wait that reaches its cap just lets the script go on, so a stalled scene shows up later as a
 * null layer or a false result.
 */
#include "dinner_script.h"

#include "levels/dinner/dinner_view.h"
#include "levels/dinner/kissing_view_1.h"
#include "levels/dinner/propose_view.h"
#include "levels/level_scripts.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace dinnerscript {

namespace {
// Frames run between two touch events, so the game updates at each point of a drag instead of
// seeing only the last one.
constexpr int StepFrames = 3;
// Where each character's bites are taken and where the finger brings them to the mouth.
const engine::Vec2 GirlBite{529.0f, 430.0f};
const engine::Vec2 GirlMouthFinger{566.0f, 620.0f};
const engine::Vec2 BoyBite{217.0f, 430.0f};
const engine::Vec2 BoyMouthFinger{260.0f, 620.0f};
}  // namespace

// The path needs at least one point, since its front and back are both used. A path of n points
// takes 3n + 1 frames: three points run 3 + 3 + 3 frames before the lift and 1 after it.
void trace(quilltest::Driver& driver, engine::Node* layer, const std::vector<engine::Vec2>& path) {
    driver.touchBegin(0, layer->convertToWorldSpace(path.front()));
    for (size_t i = 1; i < path.size(); ++i) {
        driver.frames(StepFrames);
        driver.touchMove(0, layer->convertToWorldSpace(path[i]));
    }
    driver.frames(StepFrames);
    driver.touchEnd(0, layer->convertToWorldSpace(path.back()));
    driver.frames(1);
}

void tapAt(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point) {
    levelscript::tapIn(driver, layer, point);
}

// The step comes in by reference so that each check reads the view's live field; a copy would keep
// its first value until the timeout.
bool waitForStep(quilltest::Driver& driver, const int& step, int value, float timeout) {
    return driver.runUntil([&step, value] { return step == value; }, timeout);
}

void skipToCandles(quilltest::Driver& driver, DinnerView* dinner) {
    driver.frames(2);
    levelscript::tapNode(driver, dinner->story.skipButton);
    driver.advance(0.2f);
    tapAt(driver, dinner, {384.0f, 700.0f});
    waitForStep(driver, dinner->ViewStep, 0, 3.0f);
}

void lightCandles(quilltest::Driver& driver, DinnerView* dinner) {
    tapAt(driver, dinner, {230.0f, 430.0f});
    driver.advance(0.2f);
    tapAt(driver, dinner, {242.0f, 393.0f});
    driver.advance(1.4f);
    trace(driver, dinner,
          {{150.0f, 399.0f},
           {267.0f, 270.0f},
           {295.0f, 270.0f},
           {343.0f, 270.0f},
           {444.0f, 586.0f},
           {624.0f, 586.0f}});
}

void tapNextButton(quilltest::Driver& driver, DinnerView* dinner) {
    // The pulse grows the button from nothing first.
    driver.runUntil([dinner] { return dinner->nextButton->getScale() >= 0.9f; }, 1.0f);
    tapAt(driver, dinner, dinner->nextButton->getPosition());
    driver.advance(0.7f);
}

void musicAndChampagne(quilltest::Driver& driver, DinnerView* dinner, int track) {
    // A running action on the next button is its pulse, the sign that the dialogue before it has
    // finished.
    driver.runUntil([dinner] { return dinner->nextButton->getNumberOfRunningActions() > 0; },
                    40.0f);
    tapNextButton(driver, dinner);
    // A negative track leaves the music alone; other values index musicItems from 0. The 0.6 s
    // outlasts the menu's rest after a tap, so the done item answers.
    if (track >= 0) {
        levelscript::tapNode(driver, dinner->musicItems[static_cast<size_t>(track)]);
        driver.advance(0.6f);
    }
    tapAt(driver, dinner, {676.0f, 176.8f});
    pourAndGive(driver, dinner);
    waitForStep(driver, dinner->ViewStep, 9, 12.0f);
}

void pourAndGive(quilltest::Driver& driver, DinnerView* dinner) {
    driver.advance(3.2f);
    trace(driver, dinner, {{58.0f, 470.0f}, {200.0f, 350.0f}, {330.0f, 300.0f}});
    driver.advance(3.5f);
    // The bottle is picked up from another spot this time: once put back it stands at x 125, not
    // where it first arrived.
    trace(driver, dinner, {{125.0f, 430.0f}, {300.0f, 350.0f}, {420.0f, 300.0f}});
    driver.advance(3.7f);
    trace(driver, dinner, {{330.0f, 400.0f}, {400.0f, 300.0f}, {440.0f, 200.0f}});
    driver.advance(0.5f);
    trace(driver, dinner, {{440.0f, 400.0f}, {430.0f, 250.0f}, {430.0f, 150.0f}});
}

void serveDish(quilltest::Driver& driver, DinnerView* dinner, int dish) {
    // Dishes count from 1 and the second page starts at dish 4, so dish 4 is foodItems[3] on page
    // 1. The page is turned only when the other one shows.
    const bool secondPage = dish >= 4;
    if (secondPage && dinner->foodPage == 0) {
        levelscript::tapNode(driver, dinner->foodNextButton);
        driver.advance(0.6f);
    } else if (!secondPage && dinner->foodPage == 1) {
        levelscript::tapNode(driver, dinner->foodPrevButton);
        driver.advance(0.6f);
    }
    engine::Sprite* item = dinner->foodItems[static_cast<size_t>(dish - 1)];
    // The centre of the 128 x 128 placeholder, taken through world space because trace wants a
    // point of the dinner layer, not of the item.
    const engine::Vec2 thumb =
        dinner->convertToNodeSpace(item->convertToWorldSpace({64.0f, 64.0f}));
    // The girl is served at step 12 and the boy at step 13, so the step alone picks the plate.
    const float plateX = dinner->ViewStep == 12 ? 529.0f : 217.0f;
    trace(driver, dinner, {thumb, {thumb.x, 250.0f}, {plateX, 400.0f}});
}

void feedEveryone(quilltest::Driver& driver, DinnerView* dinner) {
    for (int bite = 0; bite < 8; ++bite) {
        driver.runUntil([dinner] { return dinner->feedTarget != 0; }, 4.0f);
        const bool girl = dinner->feedTarget == 1;
        trace(
            driver, dinner,
            {girl ? GirlBite : BoyBite, {400.0f, 550.0f}, girl ? GirlMouthFinger : BoyMouthFinger});
        // The third bite is followed by the girl's sip and the sixth by the boy's, each from a
        // glass of their own, so the drag differs.
        if (dinner->bitesEaten == 3 || dinner->bitesEaten == 6) {
            const bool girlSips = dinner->bitesEaten == 3;
            driver.advance(2.2f);
            trace(driver, dinner,
                  {girlSips ? engine::Vec2{425.0f, 480.0f} : engine::Vec2{350.0f, 500.0f},
                   {430.0f, 300.0f},
                   girlSips ? engine::Vec2{430.0f, 150.0f} : engine::Vec2{440.0f, 200.0f}});
        }
    }
    driver.runUntil([dinner] { return dinner->nextButton->getNumberOfRunningActions() > 0; }, 4.0f);
}

DinnerView* openDinner(quilltest::Driver& driver) {
    if (!levelscript::openFromCard(driver, 10, "DinnerView")) {
        return nullptr;
    }
    return driver.layerAs<DinnerView>();
}

ProposeView* playDinner(quilltest::Driver& driver, DinnerView* dinner) {
    skipToCandles(driver, dinner);
    lightCandles(driver, dinner);
    musicAndChampagne(driver, dinner);
    driver.runUntil([dinner] { return dinner->nextButton->getNumberOfRunningActions() > 0; },
                    15.0f);
    tapNextButton(driver, dinner);
    driver.runUntil(
        [dinner] {
            return dinner->foodMenu->isEnabled() && dinner->foodPanel->getPositionY() < 0.0f;
        },
        3.0f);
    serveDish(driver, dinner, dinner->girlWish);
    waitForStep(driver, dinner->ViewStep, 13, 5.0f);
    driver.advance(1.5f);
    serveDish(driver, dinner, dinner->boyWish);
    waitForStep(driver, dinner->ViewStep, 14, 5.0f);
    feedEveryone(driver, dinner);
    tapNextButton(driver, dinner);
    waitForStep(driver, dinner->ViewStep, 18, 15.0f);
    tapAt(driver, dinner, dinner->nextArrow->getPosition());
    // The check asks the driver, not the dinner, because the dinner layer is on its way out once
    // the arrow is tapped.
    driver.runUntil([&driver] { return driver.layerClass() == "ProposeView"; }, 2.0f);
    return driver.layerAs<ProposeView>();
}

Kissing_view_1* playProposal(quilltest::Driver& driver, ProposeView* proposal) {
    driver.runUntil([proposal] { return proposal->tapState == 1; }, 25.0f);
    tapAt(driver, proposal, {450.0f, 650.0f});
    driver.advance(4.2f);
    tapAt(driver, proposal, proposal->nextArrow->getPosition());
    driver.runUntil([&driver] { return driver.layerClass() == "Kissing_view_1"; }, 3.0f);
    return driver.layerAs<Kissing_view_1>();
}

bool playKiss(quilltest::Driver& driver, Kissing_view_1* kiss) {
    driver.runUntil([kiss] { return kiss->kissButton->isVisible(); }, 25.0f);
    tapAt(driver, kiss, kiss->kissButton->getPosition());
    return driver.runUntil([kiss] { return kiss->getChildByTag(ExitPopupTag) != nullptr; }, 12.0f);
}

bool playLevel10(quilltest::Driver& driver) {
    DinnerView* dinner = openDinner(driver);
    if (dinner == nullptr) {
        return false;
    }
    ProposeView* proposal = playDinner(driver, dinner);
    if (proposal == nullptr) {
        return false;
    }
    Kissing_view_1* kiss = playProposal(driver, proposal);
    // The kiss is played only if its layer came; true means the exit popup appeared in time.
    return kiss != nullptr && playKiss(driver, kiss);
}

}  // namespace dinnerscript
