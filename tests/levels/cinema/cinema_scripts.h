#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "levels/cinema/jogging_view.h"
#include "platform/engine/engine.h"
#include "support/driver.h"

class TicketView;
class CashCounter;
class PopCornView;
class PopCornFlavourView;
class PopCornJuiceView;
class billScreen;
class MovieView;

// Scripted play of the cinema levels, the way a player taps and drags through them; shared by
// the tests and the benchmarks. No assertions here: the tests check between the steps.
namespace cinemascript {

// Art with the sizes the hit tests rely on, and skeletons with the levels' animation names.
void writeCinemaFixtures(quilltest::Fixtures& fixtures);

// Points are in the layer's design space, which the tall-screen squeeze moves on screen.
void touchDownIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point);
void touchMoveIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point);
void touchUpIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 point);
// Down at `from`, a few moves a frame apart towards `to`, up at `to`.
void dragIn(quilltest::Driver& driver, engine::Node* layer, engine::Vec2 from, engine::Vec2 to,
            int steps = 6);

// The random source scripted: the first seed (from 1) whose fresh draws make `wanted` true. The
// search moves the generator; the caller seeds with the result afterwards.
std::uint64_t seedWhere(const std::function<bool()>& wanted);
// From now on the generator is put back to `seed` in every frame, after the per-frame updates
// (particles draw there) and ahead of every timer scheduled later, such as a level's spawner or
// its move to the next scene: those draw the seed's first numbers. Seeding again changes the
// seed and keeps the place; stopSeeding ends it.
void seedEachFrame(std::uint64_t seed);
void stopSeeding();

// --- level 3 ---------------------------------------------------------------------------------
// What one tick of the runner's spawner makes.
enum class Spawn { Hurdle, Nothing, OneCoin, TwoCoins };
// A seed whose first draws make a tick spawn `spawn`.
std::uint64_t spawnSeed(Spawn spawn);
// From the level table to the waiting start overlay (the story skipped).
JoggingView* openRunner(quilltest::Driver& driver);
// The tap that starts the ride; its ticks spawn nothing until told otherwise.
void startRiding(quilltest::Driver& driver, JoggingView* level);
void pressLane(quilltest::Driver& driver, JoggingView* level, JoggingView::Lane side);
// Rides on with every tick making `spawn` until the spawner has made `ticks` such ticks, the run
// ends or `timeout` passes; `Nothing` rides that many ticks' time.
void rideSpawning(quilltest::Driver& driver, JoggingView* level, Spawn spawn, int ticks,
                  float timeout = 30.0f);

// --- level 4 ---------------------------------------------------------------------------------
struct Wishes {
    int movieType = 1;
    int format = 1;
    int seat = 1;
};
// A seed whose first draws make the ticket window wish for `wishes`.
std::uint64_t wishSeed(const Wishes& wishes);
// A seed whose first draws give the cash counter these coin and note values (made at once, or
// seeded each frame ahead of the move to it).
std::uint64_t paymentSeed(const std::array<int, 3>& coins, const std::array<int, 3>& notes);

// Skips the story and waits until the bubble stands still.
void skipTicketStory(quilltest::Driver& driver, TicketView* level);
// Scrolls a column of the booth to its wish and confirms it with its tag.
void meetWish(quilltest::Driver& driver, TicketView* level, int column);
void printTickets(quilltest::Driver& driver, TicketView* level);
// Drags printed ticket k (0 or 1) to the couple.
void handOverTicket(quilltest::Driver& driver, TicketView* level, int k);
// From the skip to both tickets handed over; with a seed, the cash counter that follows draws
// its first numbers (seeding goes on until stopSeeding).
void playTicketWindow(quilltest::Driver& driver, TicketView* level, std::uint64_t counterSeed = 0);
// Every coin and note into its slot.
void payAtCounter(quilltest::Driver& driver, CashCounter* level);
void dropInSlot(quilltest::Driver& driver, engine::Sprite* item, int value);
void makePopcorn(quilltest::Driver& driver, PopCornView* level, int tub);
void pourFlavour(quilltest::Driver& driver, PopCornFlavourView* level, int flavour);
void pourJuice(quilltest::Driver& driver, PopCornJuiceView* level, int juice, int glass);
void stickTags(quilltest::Driver& driver, billScreen* level);
void serveMovie(quilltest::Driver& driver, MovieView* level);

// The running layer once it is of class Level (nullptr after `timeout`).
template <class Level>
Level* waitFor(quilltest::Driver& driver, float timeout = 10.0f) {
    driver.runUntil(
        [&driver] { return driver.layerAs<Level>() != nullptr && !driver.inTransition(); },
        timeout);
    return driver.layerAs<Level>();
}

// What a whole play of level 4 wishes for, pays with and chooses.
struct OutingScript {
    Wishes wishes;
    std::array<int, 3> firstCoins{1, 2, 5};
    std::array<int, 3> firstNotes{10, 20, 100};
    std::array<int, 3> secondCoins{5, 5, 1};
    std::array<int, 3> secondNotes{500, 10, 20};
    int tub = 1;
    int flavour = 5;
    int juice = 3;
    int glass = 1;
};
// Level 4 from the level table to the movie hall's well-done popup; nullptr when it never gets
// there. `onArrival` sees each scene of the chain as it arrives, before it is played.
MovieView* playCinemaOuting(quilltest::Driver& driver, const OutingScript& script,
                            const std::function<void(LevelView*)>& onArrival = {});

}  // namespace cinemascript
