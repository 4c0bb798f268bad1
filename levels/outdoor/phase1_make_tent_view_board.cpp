// The tent's build board: four poles through the frames, four spikes into the corners and four
// hammer blows, one part at a time: tap the part at the tray, drag it onto its target.
#include <string>

#include "levels/outdoor/phase1_make_tent_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

// Runs ViewStep 4 to 27, where an even step waits for a tap on one part and the odd step after it
// drags that part. make_tent_method builds the whole board up front and parks what is not needed
// yet. tapBoardPart starts a drag, dragBoardPart tests the part against its target, and placePole,
// placeSpike or strikeSpike then settles it, calls in the next part and moves the step on. A
// failed drag goes back one step through missBoardPart. The tables are indexed by numbers taken
// from the step, so their rows must keep the board order.
constexpr int FirstBoardStep = 4;
constexpr int LastBoardStep = 27;
// Counts for a Repeat that closes a sequence: the part goes on pulsing until tapBoardPart stops
// its actions.
constexpr unsigned ReturnPulses = 2000000;
constexpr unsigned ClosingPulses = 200000000;
constexpr const char* HandleSoundKey = "handle_sound";
constexpr const char* NailTextureKey = "set_texture_of_nail";

// The order is part of the arithmetic: partKind casts a group number 0, 1 or 2 straight to these
// values, so reordering them would hand the steps the wrong parts.
enum class PartKind { Pole, Spike, Hammer };

// Lower left, upper left, upper right, lower right; the placement tables below follow the same
// order of corners.
constexpr engine::Vec2 PoleTargetPlaces[] = {
    {100.0f, 384.0f}, {107.0f, 732.0f}, {663.0f, 719.0f}, {660.0f, 309.0f}};
// The hammer comes here after the last spike, after each of the first three blows and after a
// missed drag.
const engine::Vec2 HammerRest{352.0f, 750.0f};

// A fold grows from scale 0 about its anchor, so the anchor is the corner that stays put: fold 0
// has {0, 0} and spreads right and up from its position.
struct FoldPlace {
    engine::Vec2 anchor;
    engine::Vec2 position;
    bool flippedX;
    float rotation;
};
constexpr FoldPlace FoldPlaces[] = {{{0.0f, 0.0f}, {134.0f, 314.0f}, false, 0.0f},
                                    {{0.0f, 1.0f}, {139.0f, 716.0f}, true, 3.0f},
                                    {{1.0f, 1.0f}, {635.0f, 710.0f}, false, 0.0f},
                                    {{1.0f, 0.0f}, {632.0f, 311.0f}, true, 0.0f}};

// Where the ring points when a part is tapped, per part in board order (x shifted by
// -0.8 I5_Width for the spikes and the hammer).
struct RingPoint {
    engine::Vec2 point;
    bool shifted;
};
constexpr RingPoint RingPoints[] = {
    {{87.0f, 284.0f}, false},  {{113.0f, 732.0f}, false}, {{652.0f, 719.0f}, false},
    {{639.0f, 312.0f}, false}, {{80.0f, 288.0f}, true},   {{83.0f, 750.0f}, true},
    {{692.0f, 742.0f}, true},  {{692.0f, 285.0f}, true},  {{85.0f, 286.0f}, true},
    {{85.0f, 745.0f}, true},   {{690.0f, 745.0f}, true},  {{690.0f, 286.0f}, true}};

// placePole uses a row in two stages: the pole moves to "through" while it rotates to "turn",
// waits, then slides to "rest". foldScale multiplies FitScale for the fold that opens there.
struct PolePlacement {
    engine::Vec2 through;
    float turn;
    bool flipX;
    bool flipY;
    engine::Vec2 rest;
    float foldScale;
    engine::Vec2 burst;
};
constexpr PolePlacement PolePlacements[] = {
    {{57.0f, 266.0f}, 185.0f, false, false, {146.0f, 330.0f}, 1.0f, {262.0f, 192.0f}},
    {{74.0f, 762.0f}, -105.0f, false, false, {149.0f, 702.0f}, 1.07f, {262.0f, 582.0f}},
    {{712.0f, 755.0f}, 185.0f, true, true, {632.0f, 700.0f}, 1.0f, {760.0f, 582.0f}},
    {{705.0f, 272.0f}, 175.0f, true, false, {630.0f, 323.0f}, 1.0f, {760.0f, 192.0f}}};

// The spikes are anchored at {0, 0}, so "corner" is where that point of the picture goes, not its
// centre.
struct SpikePlacement {
    engine::Vec2 corner;
    bool flipX;
    bool flipY;
    engine::Vec2 burst;
};
// Spike 2 keeps its vertical flip as it was (off).
constexpr SpikePlacement SpikePlacements[] = {{{42.0f, 253.0f}, true, true, {202.0f, 152.0f}},
                                              {{42.0f, 744.0f}, true, false, {202.0f, 642.0f}},
                                              {{689.0f, 736.0f}, false, false, {830.0f, 612.0f}},
                                              {{688.0f, 242.0f}, false, true, {820.0f, 132.0f}}};

// A swing turns to swingA, sounds the strike and turns on to swingB. Both are absolute angles, so
// swingB is also the angle at which the swings leave the hammer: 285, 320, 0 and -180.
struct HammerBlow {
    engine::Vec2 swingAt;
    float swingA;
    float swingB;
    engine::Vec2 burst;
};
constexpr HammerBlow HammerBlows[] = {{{134.0f, 94.0f}, 320.0f, 285.0f, {202.0f, 152.0f}},
                                      {{-4.0f, 612.0f}, 360.0f, 320.0f, {202.0f, 642.0f}},
                                      {{878.0f, 652.0f}, -50.0f, 0.0f, {830.0f, 612.0f}},
                                      {{880.0f, 289.0f}, -120.0f, -180.0f, {820.0f, 132.0f}}};

// The fit scales the place but not the added 50 and 70; a fit of 1 gives (162, 454).
engine::Vec2 trayPoint() {
    const engine::Vec2 fit = FitScale();
    return {112.0f * fit.x + 50.0f, 384.0f * fit.y + 70.0f};
}

// Two steps share one part: 12 and 13 both give 4, the first spike. Steps 4 to 27 cover 0 to 11,
// the rows of RingPoints.
int boardIndex(int step) {
    return (step - FirstBoardStep) / 2;
}

// Four indexes make a kind: step 11 has index 3 and gives 0, a pole; step 20 has index 8 and gives
// 2, the hammer.
PartKind partKind(int step) {
    return static_cast<PartKind>(boardIndex(step) / 4);
}

// For the hammer this is the spike to strike: step 25 has index 10 and gives 2.
size_t partNumber(int step) {
    return static_cast<size_t>(boardIndex(step) % 4);
}

engine::FiniteTimeAction* flips(engine::Sprite* sprite, bool x, bool y) {
    return engine::CallFunc::create([sprite, x, y] {
        sprite->setFlippedX(x);
        sprite->setFlippedY(y);
    });
}

// Wrapped as an action so that the flip happens when the sequence reaches it, not while the
// sequence is being built.
engine::FiniteTimeAction* flipX(engine::Sprite* sprite, bool on) {
    return engine::CallFunc::create([sprite, on] { sprite->setFlippedX(on); });
}

engine::FiniteTimeAction* arriveAt(const engine::Vec2& point, float after) {
    return engine::Sequence::create(engine::DelayTime::create(after),
                                    engine::MoveTo::create(0.1f, point));
}

}  // namespace

// The pulse already runs while the part is parked, so bringing it in later only takes a move.
engine::Sprite* Phase1_makeTentView::addPulsingPart(const std::string& file, float rotation,
                                                    int z) {
    engine::Sprite* part = createSprite(buildBoard, file, ParkedPosition);
    part->setLocalZOrder(z);
    part->setRotation(rotation);
    part->runAction(engine::RepeatForever::create(waitingPulse()));
    return part;
}

// tentColor must be settled before this call, as it picks the pictures of the tent and the folds.
void Phase1_makeTentView::make_tent_method() {
    armPrompt(4, 0.1f);
    const engine::Vec2 fit = FitScale();
    buildBoard = engine::Layer::create();
    buildBoard->setScale(0.0f);
    buildBoard->setPositionX(-static_cast<float>(I5_Width));
    addChild(buildBoard, 0);
    buildBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(
            engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.5f, 1.0f, BtnScaleY)),
            engine::RotateBy::create(0.5f, 360.0f))));

    boardShade = createSprite(buildBoard, "p1_make_tent_i_pad.png", 384.0f * fit.x, 512.0f * fit.y);
    boardShade->setScaleY(fit.y);
    boardTent = createSprite(buildBoard, "p1_color_" + std::to_string(tentColor) + ".png",
                             384.0f * fit.x, 512.0f * fit.y);
    for (size_t k = 0; k < poles.size(); ++k) {
        poles[k] = addPulsingPart("p1_handle_1.png", -50.0f, 10);
        // The two lower corners share one fold picture and the two upper corners the other;
        // FoldPlaces mirrors one fold of each pair.
        const bool outerFold = k == 0 || k == 3;
        folds[k] = createSprite(
            buildBoard,
            "p1_folds_color_" + std::to_string(tentColor) + (outerFold ? "_02.png" : "_01.png"),
            ParkedPosition, 2);
        // Zero scale hides the fold until placePole opens it.
        folds[k]->setScale(0.0f);
        spikes[k] = addPulsingPart("p1_nail_1.png", -50.0f, 20);
        spikes[k]->setAnchorPoint({0.0f, 0.0f});
        poleTargets[k] = createSprite(this, "p1_intersect_img.png", ParkedPosition, 100);
        // The targets serve as boxes for the overlap test in dragBoardPart, and a hidden sprite
        // still has its bounding box.
        poleTargets[k]->setVisible(false);
    }
    for (size_t k = 0; k < poleTargets.size(); ++k) {
        poleTargets[k]->setPosition(PoleTargetPlaces[k].x * fit.x, PoleTargetPlaces[k].y * fit.y);
        const FoldPlace& fold = FoldPlaces[k];
        folds[k]->setAnchorPoint(fold.anchor);
        folds[k]->setPosition(fold.position.x * fit.x, fold.position.y * fit.y);
        folds[k]->setFlippedX(fold.flippedX);
        folds[k]->setRotation(fold.rotation);
    }
    // Only the first pole starts on the tray; each placement brings in the part after it.
    poles[0]->setPosition(trayPoint());
    hammer = addPulsingPart("p1_hammer.png", 0.0f, 20);
    // With the anchor in the middle of the lower edge, the blows swing the hammer about that end.
    hammer->setAnchorPoint({0.5f, 0.0f});
}

// The step must lie in 4 to 27. Step 28 gives kind 3, which matches no case and ends in nullptr,
// and the callers use the result without a test.
engine::Sprite* Phase1_makeTentView::boardPart(int step) const {
    switch (partKind(step)) {
        case PartKind::Pole:
            return poles[partNumber(step)];
        case PartKind::Spike:
            return spikes[partNumber(step)];
        case PartKind::Hammer:
            return hammer;
    }
    return nullptr;
}

// Poles and spikes share the four corner targets; a hammer blow aims at the spike that already
// stands in the corner.
engine::Sprite* Phase1_makeTentView::boardTarget(int step) const {
    if (partKind(step) == PartKind::Hammer) {
        return spikes[partNumber(step)];
    }
    return poleTargets[partNumber(step)];
}

// Meant for an even step. ViewStep moves on before the next part has reached the tray, but a tap
// counts only inside that part's own box, so the tray stays dead until it arrives.
void Phase1_makeTentView::tapBoardPart() {
    engine::Sprite* part = boardPart(ViewStep);
    if (!part->getBoundingBox().containsPoint(boardTouchPoint)) {
        return;
    }
    TapSound();
    const RingPoint& ring = RingPoints[boardIndex(ViewStep)];
    // At step 12 the index is 4, the first shifted row, so the ring's x is 80 less 0.8 of
    // I5_Width.
    const float shift = ring.shifted ? 0.8f * static_cast<float>(I5_Width) : 0.0f;
    hintLayer->RoundHint({ring.point.x - shift, ring.point.y}, 0.1f);
    ++ViewStep;
    // Ends the pulse and any move still under way, which would otherwise work against the drag.
    part->stopAllActions();
    part->runAction(tapBounce());
}

// Meant for an odd step. The part settles as soon as its box overlaps the target's box, without
// waiting for the finger to lift.
void Phase1_makeTentView::dragBoardPart() {
    settingPanel->HideSettingPanel();
    engine::Sprite* part = boardPart(ViewStep);
    // Kind and number are taken before a place method runs, since that method moves ViewStep on to
    // the next part.
    const PartKind kind = partKind(ViewStep);
    const float lift = kind == PartKind::Pole ? 80.0f : kind == PartKind::Spike ? 50.0f : 10.0f;
    // The scene's touch point stands in the board as it is, without the board's offset.
    part->setPosition(touchPoint.x, touchPoint.y + lift * FitScale().y);
    if (!part->getBoundingBox().intersectsRect(boardTarget(ViewStep)->getBoundingBox())) {
        return;
    }
    const size_t k = partNumber(ViewStep);
    switch (kind) {
        case PartKind::Pole:
            placePole(static_cast<int>(k));
            break;
        case PartKind::Spike:
            placeSpike(static_cast<int>(k));
            break;
        case PartKind::Hammer:
            strikeSpike(static_cast<int>(k));
            break;
    }
}

// Timed from the moment of contact: the pole moves and turns for 0.5 s, waits 1 s and slides home
// by 1.7 s, while its fold opens from 1.5 to 1.8 s. The next part sets off at 2.5 s and the prompt
// follows it, so these delays have to be changed together.
void Phase1_makeTentView::placePole(int pole) {
    const auto k = static_cast<size_t>(pole);
    const PolePlacement& place = PolePlacements[k];
    engine::Sprite* part = poles[k];
    scheduleOnce([this](float) { handle_sound(); }, 1.2f, HandleSoundKey);
    // Puts the pole under the folds at 2 and under the parts still to come at 10 and 20.
    part->setLocalZOrder(0);
    hintLayer->HideRoundHint();
    std::vector<engine::FiniteTimeAction*> through{engine::MoveTo::create(0.5f, place.through),
                                                   engine::RotateTo::create(0.5f, place.turn)};
    if (place.flipX || place.flipY) {
        through.push_back(flips(part, place.flipX, place.flipY));
    }
    part->runAction(engine::Sequence::create(engine::Spawn::create(through),
                                             engine::DelayTime::create(1.0f),
                                             engine::MoveTo::create(0.2f, place.rest)));
    const engine::Vec2 fit = FitScale();
    folds[k]->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::ScaleTo::create(0.3f, place.foldScale * fit.x, place.foldScale * fit.y)));
    particleLayer->ResetParticle(false, place.burst, 2.4f);
    engine::Sprite* next = k + 1 < poles.size() ? poles[k + 1] : spikes[0];
    next->runAction(arriveAt(trayPoint(), 2.5f));
    // Pole 0 leads to step 6 and pole 3 to step 12, the tap on the first spike.
    ViewStep = 6 + 2 * pole;
    if (k + 1 < poles.size()) {
        armRandomPraise(2.6f);
    } else {
        armPrompt(5, 2.7f);
    }
    if (k == 0) {
        // From now on the board is drawn over the girl.
        buildBoard->setLocalZOrder(2);
        tentSkeleton->setPosition(352.0f * fit.x, (400.0f + static_cast<float>(I5_Width)) * fit.y);
        tentSkeleton->setLocalZOrder(1);
    }
    if (k + 1 == poles.size()) {
        for (size_t t = 0; t < poleTargets.size(); ++t) {
            poleTargets[t]->setPosition(PoleTargetPlaces[t].x * fit.x,
                                        PoleTargetPlaces[t].y * fit.y);
        }
    }
}

void Phase1_makeTentView::placeSpike(int spike) {
    const auto k = static_cast<size_t>(spike);
    const SpikePlacement& place = SpikePlacements[k];
    if (k == 1) {
        // dragBoardPart has just hidden the panel; the second spike brings it back until the next
        // drag.
        settingPanel->ShowSettingPanel();
    }
    audio::AudioEngine::getInstance()->playEffect("nail put in handle hole.mp3");
    engine::Sprite* part = spikes[k];
    part->runAction(engine::Spawn::create(engine::MoveTo::create(0.2f, place.corner),
                                          engine::RotateTo::create(0.2f, 0.0f),
                                          flips(part, place.flipX, place.flipY)));
    hintLayer->HideRoundHint();
    particleLayer->ResetParticle(false, place.burst, 0.4f);
    const bool last = k + 1 == spikes.size();
    (last ? hammer : spikes[k + 1])->runAction(arriveAt(last ? HammerRest : trayPoint(), 0.5f));
    // Spike 0 leads to step 14 and spike 3 to step 20, the first tap on the hammer.
    ViewStep = 14 + 2 * spike;
    if (last) {
        armPrompt(6, 0.7f);
    } else {
        armRandomPraise(0.6f);
    }
}

void Phase1_makeTentView::strikeSpike(int spike) {
    const auto k = static_cast<size_t>(spike);
    const HammerBlow& blow = HammerBlows[k];
    // Half of the blows arm prompt 7. On the last blow foldBoardAway arms another prompt
    // afterwards, which takes its place.
    if ((engine::random() & 1) != 0) {
        armPrompt(7, 0.2f);
    }
    // Each call builds new actions, because an action object keeps its own progress and cannot
    // stand twice in one sequence.
    auto swing = [this, &blow] {
        return engine::Sequence::create(engine::RotateTo::create(0.5f, blow.swingA),
                                        engine::CallFunc::create([this] { wait_sound_play(); }),
                                        engine::RotateTo::create(0.5f, blow.swingB));
    };
    std::vector<engine::FiniteTimeAction*> steps{engine::MoveTo::create(0.2f, blow.swingAt)};
    if (k == 0) {
        steps.push_back(engine::RotateTo::create(0.1f, 300.0f));
        steps.push_back(flipX(hammer, true));
    } else if (k == 2) {
        steps.push_back(flipX(hammer, true));
    } else if (k == 3) {
        steps.push_back(engine::RotateTo::create(0.1f, -180.0f));
    }
    steps.push_back(swing());
    steps.push_back(swing());
    if (k == 3) {
        // The last blow: the hammer fades away where it struck.
        steps.push_back(engine::FadeTo::create(0.2f, 0));
    } else {
        steps.push_back(engine::MoveTo::create(0.2f, HammerRest));
        // Undoes what the blow changed: the third blow ends at 0 degrees and needs no turn back,
        // and the second was never mirrored.
        if (k == 0) {
            steps.push_back(engine::RotateTo::create(0.1f, 0.0f));
        } else if (k == 1) {
            steps.push_back(engine::RotateTo::create(0.0f, 0.0f));
        }
        if (k != 1) {
            steps.push_back(flipX(hammer, false));
        }
        steps.push_back(engine::Repeat::create(waitingPulse(), ClosingPulses));
    }
    hammer->runAction(engine::Sequence::create(steps));
    hintLayer->HideRoundHint();
    particleLayer->ResetParticle(false, blow.burst, 2.5f);
    ++ViewStep;
    // The second strike sounds 1.7 or 1.8 s after contact, depending on whether the blow began
    // with a 0.1 s turn, so the picture changes at about that moment.
    scheduleOnce([this](float) { set_texture_of_nail(); }, 1.7f, NailTextureKey);
    if (k + 1 == spikes.size()) {
        foldBoardAway();
    }
}

// The last blow lasts 0.2 + 0.1 + 1 + 1 + 0.2 = 2.5 s, so a wait of 3 s lets the hammer fade and
// the spike change before the board shrinks. startRaising follows at 3.5 s.
void Phase1_makeTentView::foldBoardAway() {
    armPrompt((engine::random() & 1) != 0 ? 18 : 19, 3.0f);
    buildBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(3.0f),
        engine::Spawn::create(
            engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.5f, 0.0f)),
            engine::RotateBy::create(0.5f, 360.0f)),
        engine::CallFunc::create([this] { startRaising(); })));
}

void Phase1_makeTentView::set_texture_of_nail() {
    // The step of the moment decides: a blow cut short by the next tap leaves its spike as it was.
    switch (ViewStep) {
        case 22:
            spikes[0]->setTexture("p1_nail_2.png");
            break;
        case 24:
            spikes[1]->setTexture("p1_nail_2.png");
            break;
        case 26:
            spikes[2]->setTexture("p1_nail_2.png");
            break;
        case 28:
            spikes[3]->setTexture("p1_nail_2.png");
            break;
        default:
            break;
    }
}

void Phase1_makeTentView::handle_sound() {
    audio::AudioEngine::getInstance()->playEffect("handle drag.mp3");
}

void Phase1_makeTentView::wait_sound_play() {
    audio::AudioEngine::getInstance()->playEffect("nail tap.mp3");
}

// Takes back the tap when a drag ends off its target: step 13 returns to 12, which names the same
// spike, so it can be tapped again. Call it on an odd step only; the range test would also let an
// even one through.
void Phase1_makeTentView::missBoardPart() {
    if (ViewStep < FirstBoardStep + 1 || ViewStep > LastBoardStep) {
        return;
    }
    engine::Sprite* part = boardPart(ViewStep);
    const bool isHammer = partKind(ViewStep) == PartKind::Hammer;
    hintLayer->HideRoundHint();
    --ViewStep;
    part->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.2f, isHammer ? HammerRest : trayPoint()),
                                 engine::Repeat::create(waitingPulse(), ReturnPulses)));
}
