/*
 * Plays the bill screen from its fade-in to its hand-over to the cash counter, with one finger
 * carrying the price tag to the tub and then to the glass. Each test begins with arrived(), so the
 * times it then advances by count from the end of the fade, about one second into the screen's own
 * clock. The tag node's integer tag tells which stage has been reached, and its opacity tells
 * whether it is held. While something slides or is scanned the screen switches off the global
 * event dispatcher, so the tests check that dispatcher and not a single listener.
 */
#include "cinema_fixture.h"
#include "levels/cinema/bill_screen.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_state.h"
#include "screenkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace cinematest {
namespace {

// A tag let go anywhere but on the square must end exactly here, before the print as well as after
// it.
const engine::Vec2 TagPrinted{561.71f, 725.65f};

class BillScannerTest : public CinemaTest {
  protected:
    // The fade lasts one second and the screen's clock starts with it, so on return about one
    // second has already gone by.
    billScreen* arrived() {
        auto* level = fadeIn<billScreen>(&billScreen::createScene);
        driver().runUntil([this] { return !driver().inTransition(); }, 2.0f);
        return level;
    }
    bool inputOn() const {
        return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
    }
    // Holds the tag and moves the finger so that the tag, hanging above it, meets the sticking
    // square.
    void holdOnTheSquare(billScreen* level, bool lift = true) {
        // The tag hangs 80 above the finger, so a finger at 633.82 - 80 = 553.82 brings the tag to
        // the square's height of 633.82.
        const engine::Vec2 finger{330.1f, 633.82f - 80.0f};
        cinemascript::touchDownIn(driver(), level, level->tag->getPosition());
        driver().frames(1);
        cinemascript::touchMoveIn(driver(), level, finger);
        driver().frames(1);
        // With lift false the finger stays down, and the caller has to send the touch up itself.
        if (lift) cinemascript::touchUpIn(driver(), level, finger);
    }
};

TEST_F(BillScannerTest, TheChosenFlavourAndJuiceRideTheConveyorWhateverSizesWereChosen) {
    // Two different numbers, so that a mix-up of the two globals would show: 5 must turn up inside
    // the tub and 3 inside the glass.
    SelectedFlavourPopCorn = 5;
    SelectedJuice = 3;
    billScreen* level = arrived();
    ASSERT_EQ(level->tub->getChildrenCount(), 2u);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(level->tub->getChildren()[0])->getFileName(),
              "PCF_MachineParts_5.png");
    EXPECT_EQ(level->tub->getFileName(), "PCV_Plate_3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(level->glass->getChildren()[0])->getFileName(),
              "PCJ_JUceInGlass_3.png");
    EXPECT_EQ(level->glass->getFileName(), "PCJ_CupBottle_3.png");
}

TEST_F(BillScannerTest, TouchesWhileTheRollTurnsAndOnATagNotYetPrintedChangeNothing) {
    billScreen* level = arrived();
    // 1 s to 4 s the roll turns: touches are ignored.
    driver().advance(0.5f);
    holdOnTheSquare(level);
    EXPECT_EQ(level->tag->getOpacity(), ReadyOpacity);
    // The fade's 1 s, the 0.5 s above and these 2.6 s make about 4.1 s: just past the roll, still
    // ahead of the print.
    driver().advance(2.6f);
    ASSERT_EQ(level->tag->getTag(), billScreen::NotPrinted);
    // Past the roll but before the print the tag can be held, yet it does not follow the finger;
    // let go, it slides out to where a printed tag waits.
    holdOnTheSquare(level, false);
    EXPECT_EQ(level->tag->getOpacity(), MarkedOpacity);
    EXPECT_NE(level->tag->getPosition().x, 330.1f);
    cinemascript::touchUpIn(driver(), level, {330.0f, 553.0f});
    driver().advance(0.25f);
    EXPECT_EQ(level->tag->getPosition(), TagPrinted);
    EXPECT_EQ(level->tag->getTag(), billScreen::NotPrinted);
}

TEST_F(BillScannerTest,
       EachStuckTagSwitchesAllInputOffForSixSecondsAndTheSecondLeavesForTheCounter) {
    billScreen* level = arrived();
    driver().runUntil([level] { return level->tag->getTag() == billScreen::ForTub; }, 5.0f);
    EXPECT_EQ(level->priceLabel->getString(), "15.0");
    EXPECT_EQ(played("Take out the tag and stick it on the tub.mp3"), 1);
    driver().advance(1.05f);

    // A miss slides the tag back to the machine.
    cinemascript::dragIn(driver(), level, level->tag->getPosition(), {600.0f, 300.0f});
    // Even the short slide home switches all input off, and it must be back within 0.35 s.
    EXPECT_FALSE(inputOn());
    driver().advance(0.35f);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(level->tag->getPosition(), TagPrinted);

    holdOnTheSquare(level);
    EXPECT_EQ(level->tag->getTag(), billScreen::OnTub);
    EXPECT_EQ(played("Barcode apply.mp3"), 1);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(level->settingPanel->menu->isVisible());
    // 5.9 s and then 0.2 s more bracket the six seconds from both sides.
    driver().advance(5.9f);
    EXPECT_FALSE(inputOn());
    driver().advance(0.2f);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(level->tub->getPosition(), ParkedPosition);
    EXPECT_EQ(level->glass->getPosition(), engine::Vec2(320.0f, 633.0f));

    driver().runUntil([level] { return level->tag->getTag() == billScreen::ForGlass; }, 2.0f);
    EXPECT_EQ(played("Tear the tag and stick on the glass.mp3"), 1);
    driver().advance(1.05f);
    // The same square serves the glass.
    holdOnTheSquare(level);
    EXPECT_EQ(played("Barcode apply.mp3"), 2);
    driver().advance(3.05f);
    auto* counter = cinemascript::waitFor<CashCounter>(driver(), 2.0f);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->afterTickets);
    // The dispatcher belongs to the Director and outlives the screen: left off, it would keep the
    // counter from hearing any touch.
    EXPECT_TRUE(inputOn());
}

}  // namespace
}  // namespace cinematest
