// Roasting four sausages over the bonfire and feeding them to the couple, and the level's end.
#include "levels/outdoor/bonefire_view.h"
#include "levels/outdoor/bonefire_view_layout.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

using namespace bonfire_layout;

namespace {

constexpr int SausageCount = 4;
// Percent per roastStep over the fire. From an empty bar the events fall after 20, 64 and 120
// steps.
constexpr float RoastStep = 0.5f;
// The roast's events, at the progress where each falls.
constexpr float HoldItAt = 10.0f;
constexpr float ReadyAt = 32.0f;
constexpr float BurnsAt = 60.0f;
constexpr int RoastedPictureMark = 10;
constexpr uint8_t DarkPictureMark = 250;

// Whether the step from `progress` up by one roast step reaches `event` (on the grid of
// 0.5 steps that is the frame where the progress stands at it; off the grid, after a partial
// run-down, the step that passes it).
bool stepReaches(float progress, float event) {
    // Half open, so one rising pass meets an event once. For 32: 31.5 fails because 32 is not
    // below 32.0, 32.0 holds and 32.5 is past it; off the grid 31.7 holds and 32.2 does not.
    return progress <= event && event < progress + RoastStep;
}

engine::Rect mouth(const engine::Vec2& corner) {
    return {fitted(corner), engine::Size{MouthSide, MouthSide}};
}

}  // namespace

// A timeline of nested delays: the Polythene slides in until 0.8 s, the callback at 1.0 s queues
// the rest, and at 4.0 s the Polythene tilts, the skewer flies in and shakeOutSausages starts. The
// three waits of 3 s have to stay equal to keep them together.
void Bonefire_View::startRoasting() {
    showSubtitle(false);
    touchOffFor(0.5f);
    Polythene->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::EaseElasticInOut::create(engine::MoveBy::create(0.5f, {-500.0f, 0.0f}), 0.5f)));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            Polythene->runAction(engine::Sequence::create(
                engine::DelayTime::create(3.0f),
                engine::Spawn::create(engine::MoveBy::create(0.3f, {200.0f, 60.0f}),
                                      engine::RotateTo::create(0.3f, -40.0f)),
                engine::DelayTime::create(0.2f),
                engine::Repeat::create(
                    engine::Sequence::create(engine::RotateTo::create(0.5f, -20.0f),
                                             engine::RotateTo::create(0.3f, -40.0f)),
                    4),
                engine::RotateTo::create(0.5f, -20.0f), engine::DelayTime::create(0.3f),
                engine::MoveBy::create(0.5f, {500.0f, 0.0f})));
            Skewer->runAction(engine::Sequence::create(
                engine::DelayTime::create(3.0f),
                engine::Spawn::create(
                    engine::MoveBy::create(1.0f, {1000.0f + static_cast<float>(I5_Width), 0.0f}),
                    engine::RotateBy::create(1.0f, 360.0f))));
            hintLayer->OneWayHintAnimation(11.0f, 644.0f, 178.0f, 610.0f, 338.0f, EndlessHint, 1);
            runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                               engine::CallFunc::create([this] {
                                                   play("sausages put in stick.mp3");
                                                   shakeOutSausages();
                                               })));
        })));
}

// Sausage i appears after 0.7 + 0.82 * (i + 1) seconds, the first at 1.52 and the fourth at 3.98,
// close to the 0.8 s swing of the Polythene. Each bounces to a common point and then to its own
// plate point, so PlatePoints needs an entry for each.
void Bonefire_View::shakeOutSausages() {
    const float fit = avgFit();
    for (size_t i = 0; i < Sausages.size(); ++i) {
        Sausages[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.7f),
            engine::DelayTime::create(0.82f * static_cast<float>(i + 1)),
            engine::ScaleTo::create(0.0f, 1.0f),
            engine::Spawn::create(
                engine::EaseBounceOut::create(engine::MoveTo::create(0.3f, {853.0f, 485.0f})),
                engine::ScaleTo::create(0.1f, 0.4f * fit)),
            engine::Spawn::create(
                engine::EaseBounceOut::create(engine::MoveTo::create(0.3f, fitted(PlatePoints[i]))),
                engine::ScaleTo::create(0.5f, fit))));
    }
    // The fourth sausage comes to rest at 4.78 s, so the bar enters just after it.
    Roast_Bar_Back->runAction(engine::Sequence::create(
        engine::DelayTime::create(5.0f),
        engine::EaseBounceOut::create(engine::MoveBy::create(0.5f, {500.0f, 0.0f}))));
}

// --- the skewer -------------------------------------------------------------------------------

bool Bonefire_View::pickSkewer(const engine::Vec2& point) {
    if (!Skewer->getBoundingBox().containsPoint(point) ||
        Rub_Stick_2->getBoundingBox().containsPoint(point)) {
        return false;
    }
    Is_Dragging = true;
    play("common pick.mp3");
    Moving_Item = SkewerItem;
    hintLayer->HideHint();
    Skewer->setPosition(point);
    return true;
}

void Bonefire_View::moveSkewer(const engine::Vec2& point) {
    Skewer->setPosition(point.x + 20.0f, point.y);
    Food_Marker->setPosition(point.x - 100.0f, point.y + 40.0f);
    for (engine::Sprite* sausage : Sausages) {
        // Tested inside the loop, so it stops a skewer that came loaded as well as one loaded a
        // turn earlier: two sausages under the tip still put one on the skewer.
        if (Food_On_Skewer) {
            return;
        }
        if (!markerHolds(Skewer_Tip, sausage->getPosition())) {
            continue;
        }
        Skewer->setTexture("mash_Rom_With.png");
        // The tip test reads positions and not scale, so a sausage that was merely hidden could be
        // picked again; it has to leave its plate too.
        sausage->setScale(0.0f);
        sausage->setPosition(ParkedPosition);
        Eat_Hint->setOpacity(255);
        Food_On_Skewer = true;
    }
}

// A ready sausage keeps its progress and can be picked up again. Otherwise the bar runs down, and
// through Roast_Draining roastStep knows to stop that run when the skewer is back over the fire.
void Bonefire_View::releaseSkewer() {
    Moving_Item = NoItem;
    endDrag();
    Food_Marker->setPosition(ParkedPosition);
    Roast_Draining = true;
    Skewer->runAction(engine::MoveTo::create(0.1f, fitted(SkewerHome)));
    if (Hold_Label->getTag() == Ready) {
        return;
    }
    // A raw sausage cools down to nothing within a second.
    Roast_Bar->runAction(engine::ProgressFromTo::create(1.0f, Roast_Bar->getPercentage(), 0.0f));
    hintLayer->OneWayHintAnimation(3.0f, 679.0f, 184.0f, 675.0f, 314.0f, EndlessHint, 1);
}

// --- every frame --------------------------------------------------------------------------------

bool Bonefire_View::levelEnded() {
    if (Items_Done != SausageCount) {
        return false;
    }
    // Stopped first, or the next frame would find the count still at four and add the popup and
    // the burst again. Burnt sausages count towards the four like eaten ones.
    unscheduleUpdate();
    audio::AudioEngine::getInstance()->stopEffect(Bonfire_Sound);
    // The popup first, the burst half a second after it.
    addWellDonePopup(1000);
    phaseBurst(0.5f);
    return true;
}

// Reads the bar once, tests the events against that value and then writes the next one. Over the
// fire it rises; away from it a sausage that is not ready falls back at the same speed, and a
// ready one stays where it is.
void Bonefire_View::roastStep() {
    const float progress = Roast_Bar->getPercentage();
    const bool overFire = markerHolds(Skewer_Tip, Fire_Spot->getPosition());
    if (overFire && Food_On_Skewer) {
        if (Roast_Draining) {
            // Ends the run-down begun by releaseSkewer, which would go on writing its own
            // percentages over the rising ones; roasting resumes from the value reached.
            Roast_Bar->stopAllActions();
            Roast_Draining = false;
        }
        if (progress > 30.0f && Skewer->getTag() != RoastedPictureMark) {
            Skewer->setTag(RoastedPictureMark);
            Skewer->setTexture("Boner_Fire_Msh_room_2.png");
        } else if (progress > 55.0f && Skewer->getOpacity() == 255) {
            Skewer->setOpacity(DarkPictureMark);
            Skewer->setTexture("Boner_Fire_Msh_room_3.png");
        }
        Hold_Label->setScaleX(1.0f);
        // Each event comes once per sausage, when the rising progress reaches it.
        if (!readySaid && stepReaches(progress, ReadyAt)) {
            sayReady();
        } else if (!heldItSaid && stepReaches(progress, HoldItAt)) {
            sayHoldIt();
        } else if (!burnt && stepReaches(progress, BurnsAt)) {
            burnSausage();
        }
        Roast_Bar->setPercentage(progress + RoastStep);
    } else if (Food_On_Skewer && Hold_Label->getTag() != Ready) {
        Hold_Label->setScaleX(0.0f);
        Roast_Draining = true;
        Roast_Bar->setPercentage(progress - RoastStep);
    }
}

// The Ready tag opens feedStep and keeps roastStep and releaseSkewer from running the bar down.
// Left over the fire, the sausage still goes on to 60 and burns.
void Bonefire_View::sayReady() {
    readySaid = true;
    play("ready.mp3");
    Hold_Label->setString("ready");
    Skewer->setTexture("Boner_Fire_Msh_room_2.png");
    Hold_Label->setTag(Ready);
    Eat_Hint->setOpacity(255);
    Hold_Label->runAction(engine::FadeTo::create(0.1f, 255));
}

void Bonefire_View::sayHoldIt() {
    heldItSaid = true;
    play("hold it.mp3");
    Hold_Label->runAction(engine::FadeTo::create(0.1f, 255));
    Hold_Label->setString("hold it");
    Hold_Label->setTag(HoldIt);
    Eat_Hint->setOpacity(255);
}

void Bonefire_View::burnSausage() {
    burnt = true;
    settingPanel->ShowSettingPanel();
    play("it's burnt.mp3");
    Hold_Label->runAction(engine::FadeTo::create(0.1f, 255));
    Hold_Label->setString("burned");
    Eat_Hint->setOpacity(0);
    Hold_Label->setTag(Finished);
    touchOffFor(4.0f);
    Skewer->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                               engine::MoveBy::create(0.5f, {-800.0f, 0.0f}),
                                               engine::CallFunc::create([this] {
                                                   Skewer->setTexture("mash_Rom_Without.png");
                                                   endSausage(false);
                                               })));
}

void Bonefire_View::feedStep() {
    if (Hold_Label->getTag() != Ready) {
        return;
    }
    const engine::Rect marker = Food_Marker->getBoundingBox();
    // The 3 s delay on background is a timer that changes nothing on screen: while it runs the boy
    // takes no further bite. The girl's runs on bag, so the two can bite in quick succession.
    // Without the timers each frame of contact would count as a bite.
    if (marker.intersectsRect(mouth(BoyMouth)) && background->getNumberOfRunningActions() == 0) {
        background->runAction(engine::DelayTime::create(3.0f));
        Boy->setAnimation(1, "Eat", false);
        play("Bonefire_Boy_Eat.mp3");
        biteBy(true);
    } else if (marker.intersectsRect(mouth(GirlMouth)) && bag->getNumberOfRunningActions() == 0) {
        bag->runAction(engine::DelayTime::create(3.0f));
        Girl->setAnimation(1, "Eat", false);
        play("Bonefire_girl_Eat.mp3");
        biteBy(false);
    }
}

void Bonefire_View::biteBy(bool boy) {
    if (Bites == 0) {
        Skewer->setTexture("Bone_Fire_View_02.png");
    } else if (Bites == 1) {
        Skewer->setTexture("Bone_Fire_View_03.png");
    } else if (Bites == 2) {
        eatSausage(boy);
    }
    // Counted last, which works because eatSausage reaches endSausage through an action; a direct
    // call would zero Bites before this line and start the next sausage at 1.
    ++Bites;
}

void Bonefire_View::eatSausage(bool boy) {
    Skewer->setTexture("mash_Rom_Without.png");
    Hold_Label->runAction(engine::FadeTo::create(0.1f, 255));
    Hold_Label->setTag(Finished);
    touchOffFor(3.0f);
    Skewer->runAction(engine::Sequence::create(
        engine::DelayTime::create(boy ? 1.0f : 0.0f), engine::MoveBy::create(0.5f, {-800.0f, 0.0f}),
        engine::CallFunc::create([this] { endSausage(true); })));
}

void Bonefire_View::endSausage(bool eaten) {
    Skewer->runAction(engine::Spawn::create(engine::MoveTo::create(1.0f, fitted(SkewerHome)),
                                            engine::RotateBy::create(1.0f, 360.0f)));
    if (eaten) {
        Food_Marker->setPosition(ParkedPosition);
        settingPanel->ShowSettingPanel();
    }
    Moving_Item = NoItem;
    Hold_Label->setString("");
    endDrag();
    Roast_Draining = true;
    Food_On_Skewer = false;
    // Back at 0 together with the three flags below: from a bar left at 60 the next sausage could
    // not rise through 10 and 32 again.
    Roast_Bar->setPercentage(0.0f);
    Bites = 0;
    heldItSaid = false;
    readySaid = false;
    burnt = false;
    ++Items_Done;
}
