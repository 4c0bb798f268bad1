/*
 * Runs the drinks of the dinner: pouring the bottle, handing over the glasses, the toast and the
 * later sips. The bottle is dragged to each glass, and after the second pour both glasses become
 * GlassToGive. Once both are handed over, toast plays and puts them back as GlassWaitingForSip,
 * which lets the feeding use them through sipGlass. Index 0 is the boy's glass and 1 the girl's
 * throughout. Running actions on a sprite serve as a lock against lifting it, and input is
 * switched off during pours and the toast.
 */
#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "levels/dinner/scene_voice.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using dinner::scaled;

namespace {

// A glass's state: empty or sipped, waiting for its sip in the feeding, poured and waiting to
// be handed over.
constexpr int GlassEmpty = 0;
constexpr int GlassWaitingForSip = 1;
constexpr int GlassToGive = 2;

// Opacity is used as the bottle's state. tryLiftBottle refuses a value below MarkedOpacity, so
// this one has to stay below it.
constexpr uint8_t BottleFinished = 253;
const engine::Vec2 BottleTableHome{125.0f, 369.0f};
const engine::Vec2 TrayHome{-442.0f, 384.0f};

}  // namespace

// Bottle and tray start outside the left edge. Their anchors are at the bottom centre, so a
// position gives the point they stand on.
void DinnerView::CreateTool() {
    bottleTray = createSprite(this, "Dinnner_FoodPlate_4.png", TrayHome, 5);
    bottleTray->setAnchorPoint({0.5f, 0.0f});
    bottleTray->setScale(1.0f);
    bottle = createSprite(this, "Dinner_bottle.png", {-442.0f, 410.0f}, 5);
    bottle->setAnchorPoint({0.5f, 0.0f});
    bottle->setScale(1.0f);
    bottleShadow = engine::Sprite::create("Dinner_bottleShadow.png");
    bottleShadow->setPosition(26.0f, 7.0f);
    // The shadow is a child drawn behind the bottle, so it moves along and has to be hidden while
    // the bottle is in the air.
    bottle->addChild(bottleShadow, -1);
    pourStream = engine::ProgressTimer::create(engine::Sprite::create("Dinner_bottledrop.png"));
    pourStream->setType(engine::ProgressTimer::Type::BAR);
    // The bar changes in height only, and the midpoint at the top makes the stream grow downwards.
    pourStream->setBarChangeRate({0.0f, 1.0f});
    pourStream->setMidpoint({0.0f, 1.0f});
    pourStream->setPercentage(0.0f);
    pourStream->setPosition(scaled(225.0f, 471.0f));
    addChild(pourStream, 5);

    girlPlate = createSprite(this, "Dinnner_FoodPlate_1.png", scaled(529.0f, 421.0f));
    boyPlate = createSprite(this, "Dinnner_FoodPlate_1.png", scaled(217.0f, 423.0f));
    for (size_t k = 0; k < girlBites.size(); ++k) {
        const std::string bite = "Dinner_Food_Eat_1_" + std::to_string(k + 1) + ".png";
        girlBites[k] = createSprite(this, bite, scaled(529.0f, 435.0f));
        girlBites[k]->setVisible(false);
        boyBites[k] = createSprite(this, bite, scaled(217.0f, 430.0f));
        boyBites[k]->setVisible(false);
    }
}

bool DinnerView::tryLiftBottle() {
    if (!bottle->getBoundingBox().containsPoint(touchPoint) ||
        bottle->getNumberOfRunningActions() > 0 || bottle->getOpacity() < MarkedOpacity) {
        return false;
    }
    effect(dinner::PanelTap);
    dragKind = DragBottle;
    hintLayer->HideHint();
    bottleTray->stopAllActions();
    bottleTray->runAction(engine::MoveTo::create(0.2f, TrayHome));
    bottle->stopAllActions();
    // Remembers where a release or the end of the first pour brings the bottle back to. On the
    // first lift this is replaced below by the place on the table, because the bottle is then
    // still on its tray.
    dragHome = bottle->getPosition();
    bottleZOrder = bottle->getLocalZOrder();
    bottle->setLocalZOrder(20);
    bottle->setPosition(touchPoint);
    bottleShadow->stopAllActions();
    bottleShadow->setVisible(false);
    // Ready means the bottle has not been lifted before. Later lifts find it marked, keep the
    // position it was taken from and repeat the spoken prompt.
    if (bottle->getOpacity() == ReadyOpacity) {
        bottle->setOpacity(MarkedOpacity);
        dragHome = BottleTableHome;
    } else {
        speak("Pour the champagne into the glasses.mp3");
    }
    return true;
}

bool DinnerView::tryLiftGlass(int glass, bool forSip) {
    engine::Sprite* lifted = glasses[static_cast<size_t>(glass)];
    if (!lifted->getBoundingBox().containsPoint(touchPoint) ||
        lifted->getNumberOfRunningActions() > 0) {
        return false;
    }
    // At the toast's step only a glass being handed over; a glass back from the toast waits
    // for its sip in the feeding.
    const int state = glassState[static_cast<size_t>(glass)];
    // A glass offered for a sip must be waiting for it. For handing over it must be GlassToGive
    // and still visible, since giveGlass hides a glass once it is given. An empty glass fails in
    // both modes.
    if (forSip ? state != GlassWaitingForSip : (state != GlassToGive || !lifted->isVisible())) {
        return false;
    }
    if (glass == 0 && !forSip) {
        TapButtonSound();
    }
    liftGlass(glass);
    return true;
}

void DinnerView::liftGlass(int glass) {
    engine::Sprite* lifted = glasses[static_cast<size_t>(glass)];
    effect(dinner::PanelTap);
    dragKind = glass == 0 ? DragBoyGlass : DragGirlGlass;
    lifted->stopAllActions();
    lifted->setLocalZOrder(20);
    lifted->setPosition(touchPoint);
    glassShadows[static_cast<size_t>(glass)]->setVisible(false);
    hintLayer->HideHint();
}

// The first unpoured glass the bottle touches is filled, with the boy's tested first if it
// overlaps both. Returning at once matters, because pour has already ended the drag.
void DinnerView::moveBottle() {
    bottle->setPosition(touchPoint);
    const engine::Rect box = bottle->getBoundingBox();
    for (int g = 0; g < 2; ++g) {
        if (box.intersectsRect(glasses[static_cast<size_t>(g)]->getBoundingBox()) &&
            glassPoured[static_cast<size_t>(g)] == 0) {
            pour(g);
            return;
        }
    }
}

// Three timelines run side by side. The glass fills from 0.5 to 2.5 seconds, the stream is gone at
// 2.8, and the bottle starts turning upright at that same 2.8, so it does not straighten while
// still pouring. Input comes back in the bottle's own sequence, which keeps a second drag from
// starting meanwhile.
void DinnerView::pour(int glass) {
    const auto g = static_cast<size_t>(glass);
    const size_t other = 1 - g;
    dragKind = DragNothing;
    glassPoured[g] = 1;
    input.off();
    const engine::Vec2 at = glasses[g]->getPosition();
    glassFills[g]->stopAllActions();
    // The fill runs from 50 to 100 percent; other code takes a value below 100 to mean the glass
    // is still to be poured.
    glassFills[g]->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::ProgressFromTo::create(2.0f, 50.0f, 100.0f),
        call([this, at] {
            burstLayer->ResetParticle(false, at + engine::Vec2(0.0f, 50.0f), 1.0f);
        })));
    pourStream->stopAllActions();
    pourStream->setPosition(glass == 0 ? scaled(330.0f, 476.0f) : scaled(407.0f, 473.0f));
    pourStream->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), call([this] { effect("wine pour.mp3"); }),
        engine::ProgressFromTo::create(0.3f, 0.0f, 100.0f), engine::DelayTime::create(2.0f),
        engine::ProgressFromTo::create(0.3f, 100.0f, 0.0f)));

    bottle->stopAllActions();
    std::vector<engine::FiniteTimeAction*> tilt{
        engine::Spawn::create(engine::MoveTo::create(0.2f, glass == 0 ? scaled(133.0f, 525.0f)
                                                                      : scaled(210.0f, 521.0f)),
                              engine::RotateTo::create(0.2f, 90.0f)),
        engine::DelayTime::create(0.3f), engine::DelayTime::create(2.3f),
        engine::RotateTo::create(0.2f, 0.0f)};
    // Tells the first pour from the second: if the other glass is not full, the bottle goes back
    // to its place and the hint points on. Input is off while a pour runs, so the other glass
    // cannot be half filled at this point.
    if (glassFills[other]->getPercentage() < 100.0f) {
        tilt.push_back(engine::EaseBackIn::create(engine::MoveTo::create(0.3f, dragHome)));
        tilt.push_back(call([this] {
            Appreciation();
            input.on();
            bottleShadow->stopAllActions();
            bottleShadow->setVisible(true);
            effect("bottle Put.mp3");
            if (glassFills[0]->getPercentage() < 100.0f) {
                const engine::Vec2 to = scaled(515.0f, 745.0f);
                hintLayer->OneWayHintAnimation(1.0f, 385.0f, 507.0f, to.x, to.y, -1, 1);
            } else if (glassFills[1]->getPercentage() < 100.0f) {
                const engine::Vec2 to = scaled(554.0f, 745.0f);
                hintLayer->OneWayHintAnimation(1.0f, 392.0f, 439.0f, to.x, to.y, -1, 1);
            }
        }));
    } else {
        // Both glasses change state together, so none can be handed over before both are full.
        // Input is still off here, so the change takes effect for the player once the bottle is
        // upright.
        glassState = {GlassToGive, GlassToGive};
        tilt.push_back(call([this] {
            Appreciation();
            input.on();
            bottle->setOpacity(BottleFinished);
            bottleTray->stopAllActions();
            // From its home at x -442 the tray moves in by 500 to x 58, waits, and leaves again.
            // The bottle heads for the same x 58 and then moves out by 500, ending at -442 too.
            bottleTray->runAction(engine::Sequence::create(
                engine::MoveBy::create(0.1f, {500.0f, 0.0f}), engine::DelayTime::create(0.1f),
                engine::MoveBy::create(0.2f, {-500.0f, 0.0f})));
        }));
        tilt.push_back(engine::MoveTo::create(0.3f, {58.0f, 410.0f}));
        tilt.push_back(engine::MoveBy::create(0.2f, {-500.0f, 0.0f}));
        tilt.push_back(call([this] {
            const engine::Vec2 to = scaled(515.0f, 745.0f);
            hintLayer->OneWayHintAnimation(1.0f, 385.0f, 507.0f, to.x, to.y, -1, 1);
        }));
    }
    bottle->runAction(engine::Sequence::create(tilt));
}

// Called for a release without a pour. The slide home keeps the bottle locked; afterwards its
// drawing order and shadow are restored and the hint leads to the first glass that is not yet
// full.
void DinnerView::releaseBottle() {
    dragKind = DragNothing;
    bottle->stopAllActions();
    bottle->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(0.3f, dragHome)), call([this] {
            bottle->setLocalZOrder(bottleZOrder);
            effect("bottle Put.mp3");
            bottleShadow->stopAllActions();
            bottleShadow->setVisible(true);
            for (size_t g = 0; g < glasses.size(); ++g) {
                if (glassFills[g]->getPercentage() < 100.0f) {
                    const engine::Vec2 from = bottle->getPosition();
                    const engine::Vec2 to = glasses[g]->getPosition();
                    hintLayer->OneWayHintAnimation(0.5f, from.x, from.y + 80.0f, to.x, to.y + 80.0f,
                                                   -1, 1);
                    return;
                }
            }
        })));
}

void DinnerView::moveGlass() {
    const size_t g = dragKind == DragBoyGlass ? 0 : 1;
    glasses[g]->setPosition(touchPoint);
    skeleton::SkeletonAnimation* drinker = g == 0 ? boySkeleton : girlSkeleton;
    // Tests the finger and not the glass, and only against the glass's own drinker; holding the
    // boy's glass over the girl does nothing.
    if (!drinker->getBoundingBox().containsPoint(touchPoint)) {
        return;
    }
    // Cleared before the glass is used, so further moves of the same touch cannot give or sip it
    // twice.
    dragKind = DragNothing;
    if (glassState[g] == GlassToGive) {
        giveGlass(static_cast<int>(g));
    } else {
        sipGlass(static_cast<int>(g));
    }
}

void DinnerView::giveGlass(int glass) {
    const auto g = static_cast<size_t>(glass);
    glasses[g]->stopAllActions();
    glasses[g]->setVisible(false);
    (g == 0 ? boySkeleton : girlSkeleton)->setAnimation(0, "Drink_Idle", true);
    engine::Sprite* other = glasses[1 - g];
    // Visibility records what has been handed over. While the other glass is still visible, a hint
    // points to it; when it is hidden as well, the toast begins.
    if (other->isVisible()) {
        if (g == 0) {
            const engine::Vec2 to = scaled(550.0f, 606.0f);
            hintLayer->OneWayHintAnimation(1.0f, other->getPositionX(),
                                           other->getPositionY() + 50.0f, to.x, to.y, -1, 1);
        } else {
            hintLayer->OneWayHintAnimation(1.0f, 322.0f, 555.0f, 213.0f, 706.0f, -1, 1);
        }
        return;
    }
    input.off();
    toast(g == 0);
}

// The glasses are back on the table 7.5 seconds after the call: 1 second of waiting plus 6.5.
// Step_9 follows 1 second later if the boy's glass was given last, otherwise 2.
void DinnerView::toast(bool firstGivenLast) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), call([this] {
            for (skeleton::SkeletonAnimation* who : {boySkeleton, girlSkeleton}) {
                who->setAnimation(0, "Cheerss", false);
                who->addAnimation(0, "Drink_Idle", false);
                who->addAnimation(0, "Drink", false);
            }
            // The sounds need a sequence of their own, because the outer one is already counting
            // down its 6.5 seconds. The clink comes 2 seconds after toast was called and the
            // drinking sound at 5.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), call([this] { effect("glass cheer.mp3"); }),
                engine::DelayTime::create(3.0f), call([this] { effect("drink.mp3"); })));
        }),
        engine::DelayTime::create(6.5f), call([this, firstGivenLast] {
            glassFills[0]->setPercentage(75.0f);
            glassFills[1]->setPercentage(85.0f);
            for (size_t g = 0; g < glasses.size(); ++g) {
                glasses[g]->setPosition(scaled(dinner::GlassBacks[g]));
                glasses[g]->setLocalZOrder(1);
                glasses[g]->setVisible(true);
                glassShadows[g]->setVisible(true);
                // From here the same glasses are accepted for a sip and no longer for handing
                // over, so moveGlass will lead to sipGlass.
                glassState[g] = GlassWaitingForSip;
            }
            input.on();
            scheduleOnce([this](float) { Step_9(); }, firstGivenLast ? 1.0f : 2.0f, "Step_9");
        })));
}

// The glass is hidden while the drinker's animation plays, but its sequence keeps running and so
// keeps it locked. It is marked empty at the start, which makes the sip a single one. It reappears
// 0.1 seconds before the animation ends, and the next feeding hint follows 2 seconds later.
void DinnerView::sipGlass(int glass) {
    const auto g = static_cast<size_t>(glass);
    skeleton::SkeletonAnimation* drinker = g == 0 ? boySkeleton : girlSkeleton;
    engine::Sprite* sipped = glasses[g];
    sipped->stopAllActions();
    sipped->setVisible(false);
    sipped->runAction(engine::Sequence::create(
        call([this, g, drinker] {
            runAction(engine::Sequence::create(engine::DelayTime::create(0.7f),
                                               call([this] { effect("drink.mp3"); })));
            drinker->setAnimation(0, "Drink_2", false);
            glassState[g] = GlassEmpty;
            glassFills[g]->setPercentage(0.0f);
        }),
        engine::DelayTime::create(GetAnimationDuration(drinker, "Drink_2") - 0.1f),
        call([this, g, sipped] {
            sipped->setLocalZOrder(1);
            sipped->setPosition(scaled(dinner::GlassBacks[g]));
            sipped->setVisible(true);
            glassShadows[g]->setVisible(true);
            scheduleOnce([this](float) { Food_Step_Indication(); }, 2.0f, "Food_Step_Indication");
        })));
}

void DinnerView::showGlassHint(int glass) {
    engine::Sprite* shown = glasses[static_cast<size_t>(glass)];
    const engine::Vec2 to = glass == 0 ? scaled(222.0f, 620.0f) : scaled(550.0f, 606.0f);
    hintLayer->OneWayHintAnimation(1.0f, shown->getPositionX(), shown->getPositionY() + 50.0f, to.x,
                                   to.y, -1, 1);
}

// The state decides where a dropped glass returns to: its first place before the toast, or the
// place it was set back to afterwards. The new drawing order and the shadow are applied on
// arrival, so the glass stays on top while it slides.
void DinnerView::releaseGlass() {
    const size_t g = dragKind == DragBoyGlass ? 0 : 1;
    dragKind = DragNothing;
    engine::Sprite* released = glasses[g];
    released->stopAllActions();
    if (glassState[g] == GlassToGive) {
        released->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, dinner::GlassHomes[g]), call([this, g] {
                glasses[g]->setLocalZOrder(6);
                glassShadows[g]->setVisible(true);
                for (int k = 0; k < 2; ++k) {
                    const auto i = static_cast<size_t>(k);
                    // Looks for a full glass not yet handed over, the boy's first, so the hint may
                    // point to a different glass from the one just dropped.
                    if (glasses[i]->isVisible() && glassFills[i]->getPercentage() > 80.0f) {
                        showGlassHint(k);
                        return;
                    }
                }
            })));
        return;
    }
    released->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, scaled(dinner::GlassBacks[g])), call([this, g] {
            glasses[g]->setLocalZOrder(1);
            glassShadows[g]->setVisible(true);
            showGlassHint(static_cast<int>(g));
        })));
}
