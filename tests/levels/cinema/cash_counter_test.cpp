/*
 * Checks the cash counter: items dragged to drawer slots, the praise for good drops and the move
 * to the next scene. openCounter() picks the three coins and three notes by seeding the random
 * source right before the scene is built. dragTo() returns a frame after the finger lifts, so a
 * test can look at an item in mid-slide, while cinemascript::dropInSlot() waits until the slide is
 * over. Sounds are judged from the driver's event log, by file name and by id.
 */
#include <algorithm>
#include <set>

#include "cinema_fixture.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/drawer_slot.h"
#include "levels/cinema/movie_view.h"
#include "levels/cinema/pop_corn_view.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace cinematest {
namespace {

class CashCounterTest : public CinemaTest {
  protected:
    CashCounter* openCounter(const std::array<int, 3>& coins, const std::array<int, 3>& notes,
                             bool afterTickets = true) {
        const std::uint64_t seed = cinemascript::paymentSeed(coins, notes);
        // The search in paymentSeed() has itself drawn from the source, so the seed must be set
        // again here, and nothing may draw between this line and the scene's set-up.
        engine::setRandomSeed(seed);
        return enter<CashCounter>(CashCounter::createScene1(afterTickets));
    }
    // Drags `item` so that its box is centred on `point`, with the random source seeded right
    // before the last move, then lifts the finger.
    void dragTo(CashCounter* level, engine::Sprite* item, engine::Vec2 point,
                std::uint64_t seed = 0) {
        const engine::Rect box = item->getBoundingBox();
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        // The item's position, not its box centre, goes to the finger, so the offset between them
        // is taken off: with the position at x 100 and the centre at 110, a point at 200 needs the
        // finger at 190.
        const engine::Vec2 finger = point - (centre - item->getPosition());
        cinemascript::touchDownIn(driver(), level, centre);
        driver().frames(1);
        cinemascript::touchMoveIn(driver(), level, (centre + finger) * 0.5f);
        driver().frames(1);
        // A seed of 0 leaves the random source alone.
        if (seed != 0) engine::setRandomSeed(seed);
        cinemascript::touchMoveIn(driver(), level, finger);
        driver().frames(1);
        cinemascript::touchUpIn(driver(), level, finger);
        driver().frames(1);
    }
    // The counts of praise rest on these exact file names; a compliment under another name would
    // go unnoticed.
    static bool isPraise(const std::string& file) {
        const std::set<std::string> voices{"great job.mp3", "brilliant.mp3", "good job.mp3",
                                           "intelligent.mp3", "great work.mp3"};
        return voices.count(file) > 0;
    }
    int praises() const {
        const auto effects = driver_->effectsPlayed();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(), isPraise));
    }
    // Stays 0 if no praise has been played.
    unsigned int lastPraiseId() const {
        unsigned int id = 0;
        for (const quilltest::SoundEvent& event : driver_->sounds()) {
            if (event.kind == "effect" && isPraise(event.file)) id = event.id;
        }
        return id;
    }
};

TEST_F(CashCounterTest, AnItemOverAnotherValuesSlotIsNotTakenAndFliesHomeOnRelease) {
    CashCounter* level = openCounter({1, 2, 5}, {500, 10, 20});
    driver().advance(1.1f);
    EXPECT_EQ(played("Complete the payment process.mp3"), 1);
    engine::Sprite* note = level->payNotes[0];
    const engine::Vec2 home = note->getPosition();
    // payNotes[0] is the 500 dealt first, so the slot for 10 is a wrong one for it.
    dragTo(level, note, drawerSlotFor(10)->dropPoint);
    EXPECT_EQ(note->getOpacity(), ReadyOpacity);
    // Touch is off for as long as the note flies, and must be back once it is home.
    EXPECT_FALSE(level->input.touchListener()->isEnabled());
    driver().advance(0.35f);
    EXPECT_EQ(note->getPosition(), home);
    EXPECT_EQ(note->getLocalZOrder(), 6);
    EXPECT_TRUE(level->input.touchListener()->isEnabled());

    dragTo(level, note, drawerSlotFor(500)->dropPoint);
    EXPECT_EQ(note->getOpacity(), MarkedOpacity);
    EXPECT_EQ(note->getRotation(), -90.0f);
    EXPECT_EQ(played("currency put in drawer.mp3"), 1);
    driver().advance(0.25f);
    EXPECT_EQ(note->getPosition(), engine::Vec2(77.0f, 560.0f));
    EXPECT_EQ(note->getLocalZOrder(), 2);
    // A placed item stays where it is.
    tapNode(note);
    EXPECT_EQ(note->getPosition(), engine::Vec2(77.0f, 560.0f));
}

TEST_F(CashCounterTest, ThreeCoinsOfOneValueLandAtSpotsOfTheirOwnInItsCompartment) {
    CashCounter* level = openCounter({2, 2, 2}, {10, 10, 10});
    // A set keeps equal pairs once, so two coins on the same spot would leave fewer than three
    // entries.
    std::set<std::pair<float, float>> spots;
    for (engine::Sprite* coin : level->payCoins) {
        cinemascript::dropInSlot(driver(), coin, 2);
        const engine::Vec2 at = coin->getPosition();
        EXPECT_GE(at.x, 200.0f);
        EXPECT_LT(at.x, 350.0f);
        EXPECT_GE(at.y, 310.0f);
        EXPECT_LT(at.y, 350.0f);
        spots.insert({at.x, at.y});
    }
    EXPECT_EQ(spots.size(), 3u);
    EXPECT_EQ(played("Coin Put in Drawer.mp3"), 3);
}

TEST_F(CashCounterTest, TwoDropsWithinThreeSecondsGiveAtMostOneCompliment) {
    CashCounter* level = openCounter({1, 2, 5}, {10, 20, 100});
    // Seeded so that the praise's coin toss comes up odd every time.
    const std::uint64_t odd = cinemascript::seedWhere([] { return engine::random() % 2 == 1; });
    dragTo(level, level->payCoins[0], drawerSlotFor(1)->dropPoint, odd);
    EXPECT_EQ(praises(), 1);
    // The second drop comes about 1 s after the praise and stays silent. The third comes about 3.2
    // s after the praise but only 2.2 s after the second, so it also shows that a silent drop does
    // not start the three seconds anew.
    driver().advance(1.0f);
    dragTo(level, level->payCoins[1], drawerSlotFor(2)->dropPoint, odd);
    EXPECT_EQ(praises(), 1);
    driver().advance(2.2f);
    dragTo(level, level->payCoins[2], drawerSlotFor(5)->dropPoint, odd);
    EXPECT_EQ(praises(), 2);
    // Compliments go through the voice channel.
    EXPECT_EQ(lastPraiseId(), TagVocal);
}

TEST_F(CashCounterTest, TheSceneMovesOnOnceTheLastItemHasSlidIn) {
    struct Case {
        bool afterTickets;
        const char* next;
    };
    // The flag alone decides the next scene; both cases pay the same coins and notes.
    for (const Case& c : {Case{true, "PopCornView"}, Case{false, "MovieView"}}) {
        SCOPED_TRACE(c.next);
        CashCounter* level = openCounter({5, 1, 2}, {100, 500, 20}, c.afterTickets);
        cinemascript::payAtCounter(driver(), level);
        EXPECT_EQ(level->background->getOpacity(), MarkedOpacity);
        driver().runUntil([this] { return !driver().inTransition(); }, 2.0f);
        EXPECT_EQ(driver().layerClass(), c.next);
        relaunch();
    }
}

TEST_F(CashCounterTest, TheLastItemLeavesOnlyWhenItsSlideEnds) {
    CashCounter* level = openCounter({5, 1, 2}, {100, 500, 20});
    // Five of the six items go in here: at i = 2 only the coin is dropped, and the last note is
    // left for the drag below.
    for (size_t i = 0; i < 3; ++i) {
        cinemascript::dropInSlot(driver(), level->payCoins[i], level->coinValues[i]);
        if (i < 2) cinemascript::dropInSlot(driver(), level->payNotes[i], level->noteValues[i]);
    }
    // dropInSlot() would wait for the slide to end, and the moment to look at lies inside that
    // slide.
    dragTo(level, level->payNotes[2], drawerSlotFor(20)->dropPoint);
    driver().advance(0.1f);
    EXPECT_FALSE(driver().inTransition());
    EXPECT_EQ(level->background->getOpacity(), ReadyOpacity);
    // With the 0.1 s above this makes 0.25 s since the drop, enough for the slide to end and the
    // transition to begin.
    driver().advance(0.15f);
    EXPECT_TRUE(driver().inTransition());
}

}  // namespace
}  // namespace cinematest
