#pragma once

#include "levels/outdoor/bonefire_view.h"
#include "support/driver.h"

namespace outdoortest {

// Level 16 played the way a player does, on placeholder art (every picture 128 x 128, the
// skeletons answering every animation); shared by the bonfire's tests and its benchmark. Points
// are in Content_Layer's space unless said otherwise; the steps leave the level at the start of
// the next task and check nothing.
struct BonfirePlay {
    static constexpr float Frame = 1.0f / 60.0f;

    Bonefire_View* openBonfire();
    // Skips the story and waits until line 1 has started.
    void skipStory();
    // Skips the story and waits until the loose sticks may be collected.
    void skipToCollecting();

    // A touch that begins on `from`, moves there `moves` times one frame apart and lifts.
    void dragTo(engine::Vec2 from, engine::Vec2 to, int moves = 1);
    // The four loose sticks onto the pile, with the waits after each.
    void collectSticks();
    // `moves` counted moves of the hoe in one drag, lifted at the end unless the pit is dug.
    void dig(int moves);
    void stackSticks();
    void placeStones();
    // `moves` counted moves of the rubbing stick in one drag, `perFrame` of them between two
    // frames, then lifted (unless it lights).
    void rub(int moves, int perFrame = 1);
    // From the story to the rubbing sticks, slid in.
    void playToRubbing();
    // From the story to the lit fire.
    void playToFire();
    // From the lit fire to the skewer and the four sausages on their plate.
    void waitForRoasting();

    // The finger where the skewer's tip holds `point` (the skewer's box and the tip are read
    // in the scene layer's space, which the content matches once the zoom is over).
    engine::Vec2 fingerForTip(engine::Vec2 point) const;
    // The finger where the food marker stands on a mouth's centre.
    engine::Vec2 fingerForMouth(engine::Vec2 corner) const;
    // Presses the skewer and spears the first sausage on the plate; the finger stays down.
    void spearSausage();
    // Moves the finger, still down, over the fire.
    void overFire();
    void moveFinger(engine::Vec2 point);
    void lift();

    engine::Vec2 toWorld(engine::Vec2 point) const;
    float roast() const { return bonfire->Roast_Bar->getPercentage(); }

    int played(const std::string& file) const { return driver->effectCount(file); }

    quilltest::Driver* driver = nullptr;
    Bonefire_View* bonfire = nullptr;
    engine::Vec2 finger;
};

}  // namespace outdoortest
