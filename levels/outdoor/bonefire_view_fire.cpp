// Building and lighting the bonfire: the sticks onto the pile, the pit dug with the hoe, the
// sticks into the pit, the stones around it, and two sticks rubbed until the fire lights.
#include <algorithm>
#include <string>

#include "levels/outdoor/bonefire_view.h"
#include "levels/outdoor/bonefire_view_layout.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

using namespace bonfire_layout;

namespace {

// Higher than RestingZ, so a carried stick is drawn over those lying at rest.
constexpr int CarriedZ = 30;
constexpr int RestingZ = 27;
// Opacity added to the pit by each counted move of the hoe. PitDug is tested for equality, so the
// steps have to hit it exactly: 248 + 2 = 250 ends the digging.
constexpr int DigStep = 2;
constexpr int PitDug = 250;
// Counted within a single drag, since both picking up and letting go of the stick set the count to
// zero.
constexpr int RubsToLight = 51;
constexpr float FireBarStep = 1.43f;

// A square whose lower left corner is the fitted point; a stick lands when its bounding box
// touches it.
engine::Rect landing(const engine::Vec2& corner) {
    return {fitted(corner), engine::Size{LandingSide, LandingSide}};
}

// A dropped item flies back with a short elastic bounce, then `arrived` runs.
engine::FiniteTimeAction* flyBack(const engine::Vec2& home, std::function<void()> arrived) {
    // Being a sequence, it runs the callback only once the item is home, so hints that read its
    // position belong in `arrived`.
    return engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(0.3f, home), 0.2f),
        engine::CallFunc::create(std::move(arrived)));
}

// The move is relative, so it depends on where the node stands when the wait ends. The whole takes
// `wait` + 0.5 seconds.
engine::FiniteTimeAction* slideAfter(float wait, const engine::Vec2& by) {
    return engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::EaseElasticInOut::create(engine::MoveBy::create(0.5f, by), 0.5f));
}

// Starts when nothing paces on the node: at most one sound per `seconds`.
bool paced(engine::Node* pacer, float seconds) {
    // Every action on the node counts, not just the pacing delay. Digging and rubbing both pace on
    // the background, so anything else animated there would silence their sounds.
    if (pacer->getNumberOfRunningActions() != 0) {
        return false;
    }
    pacer->runAction(engine::DelayTime::create(seconds));
    return true;
}

}  // namespace

// Points from the first unplaced stick to the pile or, while stacking, along a fixed path from the
// pile to the pit. Tags and phase have to be updated before the call, as they decide both the
// stick and the path.
void Bonefire_View::img_Log_Hint() {
    const auto free = std::find_if(Sticks.begin(), Sticks.end(), [](engine::Sprite* stick) {
        return stick->getTag() != StickPlaced;
    });
    if (free == Sticks.end()) {
        return;
    }
    if (phase() == Stacking) {
        hintLayer->OneWayHintAnimation(0.5f, 662.0f, 204.0f, 397.0f, 288.0f, EndlessHint, 1);
        return;
    }
    // Read at the moment of the call, so the stick has to be at rest by then; releaseStick
    // therefore calls this after the flight.
    const engine::Vec2 at = (*free)->getPosition();
    hintLayer->OneWayHintAnimation(0.5f, at.x, at.y, 645.0f, 196.0f, EndlessHint, 1);
}

bool Bonefire_View::allSticksPlaced() const {
    return std::all_of(Sticks.begin(), Sticks.end(),
                       [](engine::Sprite* stick) { return stick->getTag() == StickPlaced; });
}

engine::Sprite* Bonefire_View::firstFreeStone() const {
    const auto free = std::find_if(Stones.begin(), Stones.end(), [](engine::Sprite* stone) {
        return stone->getTag() != StonePlaced;
    });
    return free != Stones.end() ? *free : nullptr;
}

void Bonefire_View::stoneHint(float toX) {
    // With every stone placed there is nothing to point at and no hint is started.
    if (engine::Sprite* stone = firstFreeStone()) {
        const engine::Vec2 at = stone->getPosition();
        hintLayer->OneWayHintAnimation(0.5f, at.x, at.y, toX, 259.0f, EndlessHint, 1);
    }
}

// --- picking up -------------------------------------------------------------------------------

bool Bonefire_View::pickStick(const engine::Vec2& point) {
    // No phase is tested here: the tags alone decide. While the pit is being dug all sticks are
    // tagged placed and cannot be taken. Where sticks overlap, the lowest index wins.
    for (size_t i = 0; i < Sticks.size(); ++i) {
        engine::Sprite* stick = Sticks[i];
        if (stick->getTag() == StickPlaced || !stick->getBoundingBox().containsPoint(point)) {
            continue;
        }
        Moving_Item = static_cast<int>(i);
        Is_Dragging = true;
        stick->setLocalZOrder(CarriedZ);
        play("common pick.mp3");
        hintLayer->HideHint();
        // The picture files count from 1, so stick index 0 uses the file ending in 1.
        stick->setTexture("Bone_Fire_view_Used_log_" + std::to_string(i + 1) + ".png");
        return true;
    }
    return false;
}

bool Bonefire_View::pickHoe(const engine::Vec2& point) {
    if (phase() != Digging || !Hoe->getBoundingBox().containsPoint(point)) {
        return false;
    }
    Moving_Item = HoeItem;
    Is_Dragging = true;
    play("common pick.mp3");
    Hoe->setPosition(point);
    return true;
}

bool Bonefire_View::pickStone(const engine::Vec2& point) {
    if (phase() != PlacingStones) {
        return false;
    }
    for (size_t i = 0; i < Stones.size(); ++i) {
        engine::Sprite* stone = Stones[i];
        if (stone->getTag() == StonePlaced || !stone->getBoundingBox().containsPoint(point)) {
            continue;
        }
        Is_Dragging = true;
        hintLayer->HideHint();
        // Offset so that one number tells stones from the other items: stone index 2 becomes 7 + 2
        // = 9.
        Moving_Item = FirstStoneItem + static_cast<int>(i);
        play("common pick.mp3");
        stone->setTexture("Bone_Fire_Used_stone_" + std::to_string(i + 1) + ".png");
        return true;
    }
    return false;
}

bool Bonefire_View::pickRubStick(const engine::Vec2& point) {
    // A lit fire is lit once: the stick is no longer taken while it slides away.
    if (fireLit || !Rub_Stick_2->getBoundingBox().containsPoint(point)) {
        return false;
    }
    Is_Dragging = true;
    Moving_Item = RubStickItem;
    // Every drag counts its rubs from nothing.
    rubCount = 0;
    play("common pick.mp3");
    Rub_Stick_2->setPosition(point);
    hintLayer->HideHint();
    return true;
}

// --- the sticks
// -----------------------------------------------------------------------------------

void Bonefire_View::moveStick(int stick, const engine::Vec2& point) {
    engine::Sprite* carried = Sticks[static_cast<size_t>(stick)];
    carried->setPosition(point);
    // Checked on every move, so a stick lands as soon as it touches the target, without waiting
    // for the finger to lift. The phase picks the target.
    if (phase() == Collecting && carried->getBoundingBox().intersectsRect(landing(PileCorner))) {
        landStickOnPile(stick);
    } else if (phase() == Stacking &&
               carried->getBoundingBox().intersectsRect(landing(PitCorner))) {
        landStickInPit(stick);
    }
}

void Bonefire_View::landStickOnPile(int stick) {
    const auto i = static_cast<size_t>(stick);
    play("stick put.mp3");
    // Set before allSticksPlaced and img_Log_Hint run, since both read it; the hint then goes to
    // the next loose stick.
    Sticks[i]->setTag(StickPlaced);
    touchOffFor(0.9f);
    Sticks[i]->setLocalZOrder(RestingZ);
    // Each stick has its own place in the pile by index, whatever order they arrive in.
    Sticks[i]->runAction(engine::Spawn::create(engine::MoveTo::create(0.4f, fitted(PilePoints[i])),
                                               engine::RotateTo::create(0.4f, -180.0f)));
    if (!allSticksPlaced()) {
        settingPanel->ShowSettingPanel();
        touchOffFor(0.9f);
        img_Log_Hint();
        endDrag();
        return;
    }
    // Replaces the 0.9 seconds set above, so touches stay off until the hoe's one-second slide is
    // over.
    touchOffFor(1.5f);
    settingPanel->ShowSettingPanel();
    Hoe->runAction(
        engine::EaseElasticInOut::create(engine::MoveBy::create(1.0f, {800.0f, 0.0f}), 1.0f));
    // Opens the digging phase: pickHoe refuses the hoe until this tag is set.
    Hoe->setTag(Digging);
    hintLayer->TwoWayHintAnimation(1.0f, 282.0f, 284.0f, 459.0f, 287.0f, EndlessHint, 1);
    play("Create a fire pit!.mp3");
    endDrag();
}

void Bonefire_View::landStickInPit(int stick) {
    const auto i = static_cast<size_t>(stick);
    play("stick put.mp3");
    Sticks[i]->setTag(StickPlaced);
    touchOffFor(0.9f);
    // The carried stick is shrunk to nothing and its counterpart at the same index in the pit
    // grows to full size in its place.
    Sticks[i]->setScale(0.0f);
    Pit_Sticks[i]->setScale(1.0f);
    Pit_Sticks[i]->runAction(engine::RotateTo::create(0.5f, 0.0f));
    if (!allSticksPlaced()) {
        settingPanel->ShowSettingPanel();
        img_Log_Hint();
        touchOffFor(0.9f);
        endDrag();
        return;
    }
    hintLayer->HideHint();
    settingPanel->ShowSettingPanel();
    // The hoe has left the scene by now, but its tag still carries the phase; this value is what
    // lets pickStone accept a stone.
    Hoe->setTag(PlacingStones);
    stoneHint(408.0f);
    Moving_Item = NoItem;
    play("Put the Stones around the fire pit!.mp3");
    endDrag();
}

void Bonefire_View::releaseStick(int stick) {
    const auto i = static_cast<size_t>(stick);
    endDrag();
    // Longer than the 0.3-second flight, so the stick cannot be caught on its way home.
    touchOffFor(0.8f);
    if (phase() == Stacking) {
        // Back to the pile, as it was; no hint until the next landing.
        Sticks[i]->runAction(flyBack(fitted(PilePoints[i]), [this] { Moving_Item = NoItem; }));
        return;
    }
    // The sand picture and the resting depth return only on arrival, so the stick keeps its
    // carried look in flight.
    Sticks[i]->runAction(flyBack(fitted(StickHomes[i]), [this, i] {
        Sticks[i]->setTexture("Bonefire_View_sand_p_" + std::to_string(i + 1) + ".png");
        Sticks[i]->setLocalZOrder(RestingZ);
        img_Log_Hint();
        Moving_Item = NoItem;
    }));
}

// --- the pit ----------------------------------------------------------------------------------

void Bonefire_View::dig(const engine::Vec2& point) {
    Hoe->setPosition(point.x - 25.0f, point.y);
    // A move counts only while the hoe's marker covers the pit's position. The opacity limit of
    // 252 also keeps the sum below from passing 254, so the cast to one byte cannot wrap.
    const bool counts = markerHolds(Hoe_Marker, Fire_Pit->getPosition()) &&
                        Fire_Pit->getOpacity() <= PitDug + DigStep;
    if (!counts) {
        Dust->stopSystem();
        return;
    }
    hintLayer->HideHint();
    Dust->resetSystem();
    Fire_Pit->setOpacity(static_cast<uint8_t>(Fire_Pit->getOpacity() + DigStep));
    if (paced(background, 0.5f)) {
        play("rake dig.mp3");
    }
    // Opacity is the only record of progress. It survives a lift, so the next drag carries on from
    // where this one stopped.
    if (Fire_Pit->getOpacity() != PitDug) {
        return;
    }
    settingPanel->ShowSettingPanel();
    Dust->stopSystem();
    // With the drag ended here, lifting the finger does not call releaseHoe, which would pull the
    // hoe back while it slides away.
    endDrag();
    // The sticks are freed before the hint is asked for; with all of them still tagged placed,
    // img_Log_Hint would return without showing one.
    for (engine::Sprite* stick : Sticks) {
        stick->setTag(StickFreeToStack);
    }
    Hoe->setTag(Stacking);
    Moving_Item = NoItem;
    Hoe->runAction(engine::MoveBy::create(0.5f, {1000.0f, 0.0f}));
    touchOffFor(1.0f);
    Fire_Pit->setOpacity(255);
    img_Log_Hint();
    play("Arrange the sticks into the fire pit!.mp3");
}

void Bonefire_View::releaseHoe() {
    Dust->stopSystem();
    endDrag();
    touchOffFor(0.8f);
    Hoe->runAction(flyBack(fitted(HoeHome), [this] { Moving_Item = NoItem; }));
}

// --- the stones -------------------------------------------------------------------------------

void Bonefire_View::moveStone(int stone, const engine::Vec2& point) {
    const auto i = static_cast<size_t>(stone);
    engine::Sprite* carried = Stones[i];
    carried->setPosition(point);
    // Touching any part of the pit's box is enough; the stone then moves to the slot of its own
    // index, not to where it was dropped.
    if (!carried->getBoundingBox().intersectsRect(Fire_Pit->getBoundingBox())) {
        return;
    }
    play("stone put.mp3");
    carried->setTexture("Bonefire_View_stone_used_" + std::to_string(i + 1) + ".png");
    carried->runAction(engine::MoveTo::create(0.5f, fitted(RingSlots[i])));
    endDrag();
    // firstFreeStone reads this tag just below, so the last stone has to be marked before the ring
    // can be found complete.
    carried->setTag(StonePlaced);
    Moving_Item = NoItem;
    if (firstFreeStone() == nullptr) {
        ringComplete();
        return;
    }
    stoneHint(520.0f);
    // As long as the stone's move to its slot.
    touchOffFor(0.5f);
}

// Stages the change to rubbing: the content zooms until 1.5 seconds, the fire bar slides in until
// 2.0, and the two sticks arrive between 3.0 and 3.5.
void Bonefire_View::ringComplete() {
    settingPanel->ShowSettingPanel();
    hintLayer->HideHint();
    hintLayer->OneWayHintAnimation(3.2f, 685.0f, 302.0f, 383.0f, 334.0f, EndlessHint, 1);
    Hoe->setTag(Rubbing);
    // Scaling works around the anchor, so it is set before the zoom starts.
    Content_Layer->setAnchorPoint(ZoomAnchor);
    Content_Layer->runAction(engine::ScaleTo::create(1.5f, ZoomScale));
    Fire_Bar_Back->runAction(slideAfter(1.5f, {800.0f, 0.0f}));
    Fire_Bar->runAction(slideAfter(1.5f, {800.0f, 0.0f}));
    Rub_Stick_1->runAction(slideAfter(3.0f, {-800.0f, 0.0f}));
    Rub_Stick_2->runAction(slideAfter(3.0f, {-800.0f, 0.0f}));
    play("Rub the sticks to lite a fire!.mp3");
}

void Bonefire_View::releaseStone(int stone) {
    const auto i = static_cast<size_t>(stone);
    endDrag();
    touchOffFor(0.8f);
    Stones[i]->runAction(flyBack(fitted(StoneHomes[i]), [this, i] {
        Stones[i]->setTexture("Bonefire_View_stone_used_" + std::to_string(i + 1) + ".png");
        Stones[i]->setLocalZOrder(RestingZ);
        Moving_Item = NoItem;
        // Runs after the flight, so if this is the first free stone the hint starts at its home
        // and not where it was dropped.
        stoneHint(535.0f);
    }));
}

// --- the fire ---------------------------------------------------------------------------------

void Bonefire_View::rub(const engine::Vec2& point) {
    Rub_Stick_2->setPosition(point);
    // The stick's place in the content is read in the scene layer's space, as the zoom leaves it.
    if (!markerHolds(Rub_Marker, Rub_Stick_1->getPosition())) {
        return;
    }
    // Counts move events, not time or distance: a finger held still adds nothing.
    const int count = ++rubCount;
    if (paced(background, 0.3f)) {
        play("fire ignite 1.mp3");
    }
    if (count >= 21 && count <= 26) {
        Smoke->resetSystem();
    }
    // Tested for equality, so the fire is lit at the 51st counted move. Lifting after 40 rubs
    // means starting again from zero.
    if (count == RubsToLight) {
        lightFire();
    }
    if (Fire_Bar->getPercentage() <= 99.0f) {
        Fire_Bar->setPercentage(Fire_Bar->getPercentage() + FireBarStep);
    }
}

void Bonefire_View::releaseRubStick() {
    rubCount = 0;
    // Touch stays on here, unlike after other dropped items, so the player can take the stick
    // again at once.
    Rub_Stick_2->runAction(engine::MoveTo::create(0.2f, fitted(RubStickHome)));
    Moving_Item = NoItem;
    hintLayer->OneWayHintAnimation(0.5f, 666.0f, 309.0f, 386.0f, 332.0f, EndlessHint, 1);
    endDrag();
}

void Bonefire_View::lightFire() {
    fireLit = true;
    Moving_Item = NoItem;
    // Without this, lifting the finger would run releaseRubStick, sending the stick home and
    // bringing the hint back after the fire is lit.
    endDrag();
    // The sound loops, so its id is kept to reach it later.
    Bonfire_Sound = audio::AudioEngine::getInstance()->playEffect("bonfire.mp3", true);
    Smoke->stopSystem();
    hintLayer->HideHint();
    // The talk resumes after the 1.5-second zoom back and the slides, which end at 0.8 seconds,
    // are over.
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                       engine::CallFunc::create([this] { conversion1(2); })));
    Big_Fire->resetSystem();
    Rub_Stick_2->runAction(slideAfter(0.3f, {900.0f, 0.0f}));
    Rub_Stick_1->runAction(slideAfter(0.3f, {900.0f, 0.0f}));
    Content_Layer->setAnchorPoint({0.5f, 0.5f});
    Content_Layer->runAction(engine::ScaleTo::create(1.5f, 1.0f));
    Fire_Bar_Back->runAction(slideAfter(0.3f, {-900.0f, 0.0f}));
    Fire_Bar->runAction(slideAfter(0.3f, {-900.0f, 0.0f}));
    settingPanel->ShowSettingPanel();
}
