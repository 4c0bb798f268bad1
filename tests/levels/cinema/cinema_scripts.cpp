/*
 * Plays the cinema levels through touches, for tests that need a scene reached or finished. The
 * lower helpers turn points in a node's space into world touches and work out where the finger
 * must go. On top of them sits a script for each scene, which waits for the scene to be ready,
 * makes its gestures and mostly waits for their effect. playCinemaOuting() chains those scripts
 * from the ticket window to the movie hall. Random choices are steered by searching for a seed
 * whose first draws give the wanted result, so the searches must draw in the same order as the
 * levels do.
 */
#include "cinema_scripts.h"

#include <algorithm>

#include "levels/cinema/bill_screen.h"
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/drawer_slot.h"
#include "levels/cinema/movie_view.h"
#include "levels/cinema/pop_corn_flavour_view.h"
#include "levels/cinema/pop_corn_juice_view.h"
#include "levels/cinema/pop_corn_view.h"
#include "levels/cinema/ticket_view.h"
#include "screenkit/helpers.h"
#include "toolkit/exit_popup.h"

namespace cinemascript {

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The centre of the box and not the node's position, which depends on the anchor point and may lie
// elsewhere.
engine::Vec2 boxCentre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

// Where the finger must be for `node`, which moves to the finger, to have its box centred on
// `point` (in its parent's space).
engine::Vec2 fingerFor(const engine::Node* node, engine::Vec2 point, engine::Vec2 lift = {}) {
    // With the position at (100, 100), the box centre at (110, 100), a point of (300, 200) and a
    // lift of (0, 80), the finger goes to (290, 120). The lift is how far the node hangs above the
    // finger.
    return point - (boxCentre(node) - node->getPosition()) - lift;
}

// `to` is where the finger ends, in the parent's space; pass it through fingerFor() to have the
// box centred on a point.
void dragNode(quilltest::Driver& driver, engine::Node* node, engine::Vec2 to) {
    dragIn(driver, node->getParent(), boxCentre(node), to);
}

// A node that has not yet begun to move counts as still too, so waits for a move that starts later
// need a second condition beside this one.
bool still(const engine::Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

}  // namespace

void writeCinemaFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("Setting_Skip.png", 100, 60);
    // Each entry pairs an animation's name with its length in seconds; tests time their waits by
    // these lengths.
    fixtures.skeleton("RunBike", {{"Tap", 0.3f}, {"Blinking", 1.0f}});
    fixtures.png("LeftControl.png", 100, 100);
    fixtures.png("RightControl.png", 100, 100);
    fixtures.png("Jogging_Coin.png", 128, 128);
    fixtures.png("Jogging_Hurdle.png", 128, 128);

    fixtures.skeleton("Boy_movie_ view",
                      {{"Idle_EB", 1.0f},
                       {"Idle", 1.0f},
                       {"Idle2", 1.0f},
                       {"Popcorn2", 1.5f},
                       {"Popcorn3", 1.5f},
                       {"Popcorn4", 1.5f},
                       {"Popcorn5", 1.5f},
                       {"Popcorn6", 1.5f},
                       {"Popcorn7", 1.5f}},
                      {"body", "glass"});
    fixtures.skeleton(
        "Verudo",
        {{"Idle_EB", 1.0f}, {"Idle", 1.0f}, {"Happy", 1.0f}, {"Left", 1.0f}, {"Drink", 2.0f}},
        {"body", "glass_left", "glass_right"});
    fixtures.skeleton("MovieBoy_2", {{"Idle_EB", 1.0f}, {"Idle", 1.0f}});
    fixtures.skeleton("Girl_1_Phase1", {{"Idle_EB", 1.0f}, {"Idle", 1.0f}, {"Right", 1.0f}});
    fixtures.skeleton("Theater_Boy_1",
                      {{"Idle_EB", 1.0f}, {"Idle", 1.0f}, {"Idle_2", 1.0f}, {"Right", 1.0f}});

    fixtures.png("Ticket_Thinking.png", 200, 150);
    fixtures.png("TV_Common_up.png", 60, 40);
    fixtures.png("TV_Common_down.png", 60, 40);
    fixtures.png("TV_Common_gren.png", 230, 60);
    for (int c = 1; c <= 3; ++c) {
        fixtures.png("TV_Tag_" + std::to_string(c) + ".png", 120, 50);
    }
    fixtures.png("Setting_Right.png", 80, 80);
    // The pictures on the strips, the preview and the tickets.
    for (int n = 1; n <= 8; ++n) {
        fixtures.png("TV_MovieType_" + std::to_string(n) + ".png", 90, 40);
    }
    for (int n = 1; n <= 3; ++n) {
        fixtures.png("TV_MovieFormat_" + std::to_string(n) + ".png", 60, 40);
        fixtures.png("TV_MovieSeat_" + std::to_string(n) + ".png", 60, 40);
    }
    fixtures.png("TV_tickt.png", 200, 120);

    // These coins, and the notes below, are the values paymentSeed() can choose from.
    for (int value : {1, 2, 5}) {
        fixtures.png("CC_Coin_" + std::to_string(value) + "_Big.png", 90, 90);
        // The drawer's piles of small coins.
        fixtures.png("CC_Coin_" + std::to_string(value) + ".png", 40, 28);
    }
    for (int value : {10, 20, 100, 500}) {
        fixtures.png("CC_note_" + std::to_string(value) + ".png", 160, 80);
        fixtures.png("CC_noteBunch_" + std::to_string(value) + ".png", 130, 60);
    }

    fixtures.png("PCV_MachineParts_9.png", 80, 80);
    fixtures.png("PCV_Popcorn.png", 24, 24);
    for (int k = 1; k <= 3; ++k) {
        fixtures.png("PCV_Plate_" + std::to_string(k) + ".png", 150, 200);
        fixtures.png("PCJ_CupBottle_" + std::to_string(k) + ".png", 100, 160);
    }
    for (int k = 1; k <= 7; ++k) {
        fixtures.png("popcorn_flavour_ON_" + std::to_string(k) + ".png", 60, 80);
        fixtures.png("Juice_off_" + std::to_string(k) + ".png", 60, 80);
    }
    fixtures.png("BS_bill.png", 80, 60);
    fixtures.png("MV_glasstrey.png", 120, 80);
    fixtures.png("MV_dish.png", 200, 80);
}

// The three touch helpers all use touch 0, so only one finger can be down at a time.
void touchDownIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point) {
    driver.touchBegin(0, layer->convertToWorldSpace(point));
}

void touchMoveIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point) {
    driver.touchMove(0, layer->convertToWorldSpace(point));
}

void touchUpIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point) {
    driver.touchEnd(0, layer->convertToWorldSpace(point));
}

void dragIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 from, engine::Vec2 to,
            int steps) {
    touchDownIn(driver, layer, from);
    driver.frames(1);
    // With 4 steps the moves land at 1/4, 1/2, 3/4 and the full way, one frame apart. `steps` must
    // be at least 1, or the finger would lift at `to` without ever having moved there.
    for (int s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        touchMoveIn(driver, layer, from + (to - from) * t);
        driver.frames(1);
    }
    touchUpIn(driver, layer, to);
    driver.frames(1);
}

// Tries 1, 2, 3 and so on, and returns the first seed that `wanted` accepts; it never returns if
// none can. The source is left where the last try stopped, so the caller must set the seed again
// before using it.
std::uint64_t seedWhere(const std::function<bool()>& wanted) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::setRandomSeed(seed);
        if (wanted()) return seed;
    }
}

namespace {
// The scheduler target of the seeding timer; any address serves.
const int SeedingTarget = 0;
constexpr const char* SeedingKey = "test seed";
}  // namespace

// An interval of 0 fires on every frame, so each frame's draws start again from the seed's first
// number. The timer hangs on the Director's scheduler and not on a node of the scene, so it
// carries over a scene change until stopSeeding().
void seedEachFrame(std::uint64_t seed) {
    engine::Director::getInstance()->getScheduler()->schedule(
        [seed](float) { engine::setRandomSeed(seed); }, &SeedingTarget, 0.0f, false, SeedingKey);
}

void stopSeeding() {
    engine::Director::getInstance()->getScheduler()->unschedule(SeedingKey, &SeedingTarget);
}

// --- level 3 -----------------------------------------------------------------------------------

std::uint64_t spawnSeed(Spawn spawn) {
    // A first draw ending in 4 gives a hurdle and one ending in 1 gives nothing; one ending in 7
    // gives a pair if the second draw is odd and a single coin if it is even.
    return seedWhere([spawn] {
        // r = the first draw % 10; for coins a second draw whose parity pairs them.
        const long r = engine::random() % 10;
        const long b = engine::random();
        if (r == 0 || r == 4) return spawn == Spawn::Hurdle;
        if (r == 1 || r == 2) return spawn == Spawn::Nothing;
        return spawn == (b % 2 == 1 ? Spawn::TwoCoins : Spawn::OneCoin);
    });
}

// Leaves the level past its story but not yet riding; startRiding() makes the tap that sets it
// off. Returns null if level 3 did not bring up a JoggingView.
JoggingView* openRunner(quilltest::Driver& driver) {
    driver.openLevel(3);
    driver.frames(1);
    auto* level = driver.layerAs<JoggingView>();
    if (level == nullptr) return nullptr;
    driver.tap(driver.worldCentre(level->story.skipButton));
    driver.advance(1.0f + 2 * Frame);
    return level;
}

void startRiding(quilltest::Driver& driver, JoggingView* level) {
    // Seeding starts before the spawner is scheduled, so it comes first in each frame.
    seedEachFrame(spawnSeed(Spawn::Nothing));
    driver.tap(level->convertToWorldSpace({384.0f, 600.0f}));
    driver.frames(1);
}

// Returns after one frame, while the rider may still be on the way to the lane.
void pressLane(quilltest::Driver& driver, JoggingView* level, JoggingView::Lane side) {
    engine::Sprite* button =
        side == JoggingView::Lane::Left ? level->leftButton : level->rightButton;
    driver.tap(driver.worldCentre(button));
    driver.frames(1);
}

// Returns once the spawner has made the objects, not once they reach the rider. It also stops at
// the timeout or when the run ends, so callers have to check what came of it.
void rideSpawning(quilltest::Driver& driver, JoggingView* level, Spawn spawn, int ticks,
                  float timeout) {
    seedEachFrame(spawnSeed(spawn));
    // Nothing spawned leaves no counter to watch, so the ticks are ridden out by time, at 1.4 s
    // each.
    if (spawn == Spawn::Nothing) {
        driver.advance(1.4f * static_cast<float>(ticks));
        return;
    }
    const bool hurdles = spawn == Spawn::Hurdle;
    const int perTick = spawn == Spawn::TwoCoins ? 2 : 1;
    // With coins.next at 100, three ticks of pairs aim for 100 + 3 * 2 = 106.
    const int target = (hurdles ? level->hurdles.next : level->coins.next) + ticks * perTick;
    for (float t = 0.0f; t < timeout && level->run == JoggingView::Run::Going; t += Frame) {
        if ((hurdles ? level->hurdles.next : level->coins.next) >= target) break;
        driver.frames(1);
    }
    // Back to empty ticks, so that only the objects asked for are on the road.
    seedEachFrame(spawnSeed(Spawn::Nothing));
}

// --- level 4 -----------------------------------------------------------------------------------

std::uint64_t wishSeed(const Wishes& wishes) {
    // The draws can give types 1 to 8, formats 1 and 2 and seats 1 to 3; a wish outside these
    // would keep the search going for ever. Each draw has its own statement, which fixes their
    // order.
    return seedWhere([&wishes] {
        const bool type = (engine::random() & 7) + 1 == wishes.movieType;
        const bool format = (engine::random() & 1) + 1 == wishes.format;
        const bool seat = engine::random() % 3 + 1 == wishes.seat;
        return type && format && seat;
    });
}

std::uint64_t paymentSeed(const std::array<int, 3>& coins, const std::array<int, 3>& notes) {
    return seedWhere([&coins, &notes] {
        constexpr int CoinChoices[3] = {1, 2, 5};
        constexpr int NoteChoices[4] = {10, 20, 100, 500};
        bool all = true;
        // The draw stands before `&& all`, so it is made even after a mismatch and each item keeps
        // its own place in the sequence.
        for (int coin : coins) all = CoinChoices[engine::random() % 3] == coin && all;
        for (int note : notes) {
            all = NoteChoices[engine::random() & 3] == note && all;
            // The result is dropped, but the draw has to be made: it stands for one the counter
            // makes after each note, and without it the next note would be matched against the
            // wrong number.
            engine::random(-10.0f, 10.0f);
        }
        return all;
    });
}

void skipTicketStory(quilltest::Driver& driver, TicketView* level) {
    driver.frames(1);
    driver.tap(driver.worldCentre(level->story.skipButton));
    driver.runUntil([level] { return level->wishBubble->getScaleX() == 1.0f; }, 3.0f);
    driver.advance(0.2f);
}

void meetWish(quilltest::Driver& driver, TicketView* level, int column) {
    const TicketColumn& col = level->columns[static_cast<size_t>(column)];
    const int wish = level->wishOf(column);
    // shownIndex() counts from 0 and wishes from 1. With index 0 showing and a wish of 3, two taps
    // on the up arrow lead to index 2.
    while (level->shownIndex(column) + 1 != wish) {
        engine::Sprite* arrow = level->shownIndex(column) + 1 < wish ? col.upArrow : col.downArrow;
        driver.tap(driver.worldCentre(arrow));
        driver.runUntil([arrow] { return still(arrow); }, 2.0f);
    }
    driver.tap(driver.worldCentre(col.tag));
    // The bubble turns to the next wish; touch comes back once it stands still.
    driver.runUntil(
        [level] {
            // Seats count from 1, so a wishSeat of 0 is no wish at all, and then the bubble's
            // scale is not waited for.
            return level->input.touchListener()->isEnabled() &&
                   (level->wishBubble->getScaleX() == 1.0f || level->wishSeat == 0);
        },
        4.0f);
    driver.advance(0.2f);
}

void printTickets(quilltest::Driver& driver, TicketView* level) {
    driver.tap(driver.worldCentre(level->okButton));
    driver.runUntil(
        [level] {
            // A ticket that has not started to move is still as well, hence the check that touch
            // is back.
            return still(level->printedTickets[1]) && level->input.touchListener()->isEnabled();
        },
        6.0f);
}

void handOverTicket(quilltest::Driver& driver, TicketView* level, int k) {
    engine::Sprite* ticket = level->printedTickets[static_cast<size_t>(k)];
    // Held where the other ticket, if it is still there, does not cover it.
    const engine::Rect box = ticket->getBoundingBox();
    const engine::Rect other = level->printedTickets[static_cast<size_t>(1 - k)]->getBoundingBox();
    // The centre is the first choice. If the other ticket covers it, the grip moves to the upper
    // left corner, and if that is covered too, to the lower right one, each 2 units inside the
    // edge. An empty box means there is nothing to avoid.
    engine::Vec2 grip = boxCentre(ticket);
    for (const engine::Vec2 corner : {engine::Vec2{box.getMinX() + 2, box.getMaxY() - 2},
                                      engine::Vec2{box.getMaxX() - 2, box.getMinY() + 2}}) {
        if (other.isEmpty() || !other.containsPoint(grip)) break;
        grip = corner;
    }
    // The ticket jumps to the finger.
    dragIn(driver, level->ticketWindow, grip, fingerFor(ticket, DeliveryPoint));
    driver.runUntil([level] { return level->input.touchListener()->isEnabled(); }, 2.0f);
    driver.frames(1);
}

// A counterSeed of 0 leaves the random source alone. With any other value the seeding is still
// running on return, and the caller must end it with stopSeeding() once the counter is set up.
void playTicketWindow(quilltest::Driver& driver, TicketView* level, std::uint64_t counterSeed) {
    skipTicketStory(driver, level);
    for (int column = 0; column < 3; ++column) {
        meetWish(driver, level, column);
    }
    printTickets(driver, level);
    handOverTicket(driver, level, 1);
    // Seeded ahead of the move to the counter, which the last hand-over schedules.
    if (counterSeed != 0) seedEachFrame(counterSeed);
    handOverTicket(driver, level, 0);
}

// `value` must be one the drawer has a slot for, since the slot is used unchecked. On return the
// item has normally finished its slide.
void dropInSlot(quilltest::Driver& driver, engine::Sprite* item, int value) {
    const DrawerSlot* slot = drawerSlotFor(value);
    dragNode(driver, item, fingerFor(item, slot->dropPoint));
    driver.runUntil([item] { return still(item); }, 1.0f);
}

// The last note completes the payment, so the counter is already leaving for the next scene when
// this returns.
void payAtCounter(quilltest::Driver& driver, CashCounter* level) {
    for (size_t i = 0; i < 3; ++i) {
        dropInSlot(driver, level->payCoins[i], level->coinValues[i]);
        dropInSlot(driver, level->payNotes[i], level->noteValues[i]);
    }
}

void makePopcorn(quilltest::Driver& driver, PopCornView* level, int tub) {
    driver.runUntil([level] { return level->input.touchListener()->isEnabled(); }, 5.0f);
    driver.tap(driver.worldCentre(level->machineSwitch()));
    // Tubs are numbered from 1 in the scripts: tub 2 is tubs[1]. Flavours, juices, glasses and
    // tray items follow the same rule.
    engine::Sprite* chosen = level->tubs[static_cast<size_t>(tub - 1)];
    // The tub stands still before the tray has come in as well, so the tray's resting place at x
    // 384 is part of the condition.
    driver.runUntil(
        [level, chosen] { return level->tray->getPositionX() == 384.0f && still(chosen); }, 12.0f);
    dragNode(driver, chosen, fingerFor(chosen, {630.0f, 551.0f}));
}

void pourFlavour(quilltest::Driver& driver, PopCornFlavourView* level, int flavour) {
    driver.runUntil([level] { return level->input.touchListener()->isEnabled(); }, 4.0f);
    driver.tap(driver.worldCentre(level->dispensers[static_cast<size_t>(flavour - 1)]));
    driver.runUntil([level] { return still(level->tub()) && still(level->tray); }, 3.0f);
    // The tub is centred 230 below the dispenser's point: for a dispenser at y 900 it would go to
    // 670.
    dragNode(driver, level->tub(),
             fingerFor(level->tub(), level->dispenserAt(flavour) - engine::Vec2{0.0f, 230.0f}));
}

// The tap chooses the juice and the drag chooses the glass, so any juice can go with any glass.
void pourJuice(quilltest::Driver& driver, PopCornJuiceView* level, int juice, int glass) {
    driver.tap(driver.worldCentre(level->dispensers[static_cast<size_t>(juice - 1)]));
    engine::Sprite* chosen = level->containers[static_cast<size_t>(glass - 1)];
    driver.runUntil([level, chosen] { return still(chosen) && still(level->tray); }, 3.0f);
    dragNode(driver, chosen,
             fingerFor(chosen, level->dispenserAt(juice) - engine::Vec2{0.0f, 230.0f}));
}

void stickTags(quilltest::Driver& driver, billScreen* level) {
    const engine::Vec2 stickingCentre{330.1f, 633.82f};
    const auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The tag node is the same in both rounds; only its state changes. The wait for ForGlass also
    // covers the six seconds without input that follow the first sticking.
    for (int state : {billScreen::ForTub, billScreen::ForGlass}) {
        driver.runUntil(
            [level, state, dispatcher] {
                // The dispatcher must be on as well, or the drag would go unheard.
                return level->tag->getTag() == state && still(level->tag) &&
                       dispatcher->isEnabled();
            },
            14.0f);
        // The tag hangs above the finger.
        dragNode(driver, level->tag, fingerFor(level->tag, stickingCentre, {0.0f, 80.0f}));
    }
}

void serveMovie(quilltest::Driver& driver, MovieView* level) {
    // Items 1 and 2 are the glasses, handed out only with 3D tickets; 3 and 4 come in either case.
    const std::vector<int> order =
        isSelected3D ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{3, 4};
    for (int n : order) {
        engine::Sprite* item = level->trayItems[static_cast<size_t>(n - 1)];
        driver.runUntil(
            [level, item] {
                // Items whose turn has not come stand still off the screen, so x must be above 0
                // before one is picked up.
                return still(item) && item->getPositionX() > 0.0f &&
                       level->input.touchListener()->isEnabled();
            },
            6.0f);
        dragNode(driver, item, fingerFor(item, MovieView::deliveryTarget(n), {0.0f, 10.0f}));
    }
    driver.runUntil([level] { return level->getChildByTag(ExitPopupTag) != nullptr; }, 8.0f);
}

MovieView* playCinemaOuting(quilltest::Driver& driver, const OutingScript& script,
                            const std::function<void(LevelView*)>& onArrival) {
    // Passes a null level through without calling back, so each step below can make its own null
    // check and give up.
    const auto arrive = [&driver, &onArrival](auto* level) {
        if (level != nullptr && onArrival) onArrival(level);
        return level;
    };
    // Both searches draw from the random source, so they are done before the wishes are seeded;
    // after that seed nothing may draw until the level opens.
    const std::uint64_t firstPayment = paymentSeed(script.firstCoins, script.firstNotes);
    const std::uint64_t secondPayment = paymentSeed(script.secondCoins, script.secondNotes);
    engine::setRandomSeed(wishSeed(script.wishes));
    driver.openLevel(4);
    driver.frames(1);
    auto* tickets = arrive(driver.layerAs<TicketView>());
    if (tickets == nullptr) return nullptr;
    playTicketWindow(driver, tickets, firstPayment);
    auto* counter = arrive(waitFor<CashCounter>(driver));
    // Comes before the null check, so the timer does not live on when the counter failed to
    // appear.
    stopSeeding();
    if (counter == nullptr) return nullptr;
    payAtCounter(driver, counter);
    auto* machine = arrive(waitFor<PopCornView>(driver));
    if (machine == nullptr) return nullptr;
    makePopcorn(driver, machine, script.tub);
    auto* flavours = arrive(waitFor<PopCornFlavourView>(driver, 15.0f));
    if (flavours == nullptr) return nullptr;
    pourFlavour(driver, flavours, script.flavour);
    auto* juices = arrive(waitFor<PopCornJuiceView>(driver));
    if (juices == nullptr) return nullptr;
    pourJuice(driver, juices, script.juice, script.glass);
    auto* bill = arrive(waitFor<billScreen>(driver));
    if (bill == nullptr) return nullptr;
    // The bill leaves for the counter from an action: seeded from here on, its set-up draws the
    // seed's first numbers.
    seedEachFrame(secondPayment);
    stickTags(driver, bill);
    counter = arrive(waitFor<CashCounter>(driver));
    stopSeeding();
    if (counter == nullptr) return nullptr;
    payAtCounter(driver, counter);
    auto* hall = arrive(waitFor<MovieView>(driver));
    if (hall == nullptr) return nullptr;
    serveMovie(driver, hall);
    // The hall is returned only if the popup has come up; null means that the outing stopped
    // somewhere on the way.
    return hall->getChildByTag(ExitPopupTag) != nullptr ? hall : nullptr;
}

}  // namespace cinemascript
