/*
 * Runs the tub half of the popcorn scene: it builds three tubs, lets one be dragged to the outlet,
 * pours popcorn into it and fades to the flavour scene. tryPickTub starts a drag and records
 * selectedTub and tubHome; each move then follows the finger until the tub covers the outlet,
 * where dropTub takes over, while lifting the finger earlier leads to releaseTub. isDragging
 * separates these paths, so selected() is used only once a tub has been picked. After a drop, a
 * timer calls PopCornEffect piece by piece, with fillCount as its progress.
 */
#include "levels/cinema/cinema_actions.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "levels/cinema/pop_corn_flavour_view.h"
#include "levels/cinema/pop_corn_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* PourLoopKey = "pour loop";
constexpr const char* PourKey = "PopCornEffect";
constexpr const char* LeaveKey = "to the flavours";
constexpr int TubZ = 30;
constexpr int DraggedTubZ = 50;
constexpr float LabelDrop[3] = {120.0f, 150.0f, 170.0f};
// OutletPoint is the spot a dragged tub's box must cover to count as dropped; UnderOutlet is where
// the tub then slides to.
const engine::Vec2 OutletPoint{630.0f, 551.0f};
const engine::Vec2 UnderOutlet{702.0f, 467.0f};
const engine::Vec2 PourFrom{639.0f, 735.0f};
constexpr uint8_t OtherTubOpacity = 150;
constexpr uint8_t OtherShadowOpacity = 40;

}  // namespace

// Tubs start at x 1001, 1257 and 1513; endPopping later moves them left by 900, to 101, 357 and
// 613.
void PopCornView::buildTubs() {
    for (size_t k = 0; k < tubs.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        engine::Sprite* tub =
            createSprite(playLayer, numberedName("PCV_Plate_%d.png", number),
                         {1001.0f + 256.0f * static_cast<float>(k), 171.0f}, TubZ);
        tub->setAnchorPoint({0.5f, 0.1f});
        tub->setScale(0.85f);
        const engine::Size size = tub->getContentSize();
        tubShadows[k] =
            createSprite(tub, "PCV_Plateshadow.png", {size.width / 2.0f + 15.0f, 25.0f}, -1);
        tubLabels[k] = createSprite(tub, numberedName("PCV_PopCornPLateText_%d.png", number),
                                    {size.width / 2.0f, size.height - LabelDrop[k]});
        // The rim is a sibling of the tub rather than its child, so that pieces at 45 can be drawn
        // between the tub at 30 and the rim at 60. It shares the tub's anchor and scale, which
        // makes both line up once placed at the same point.
        tubRims[k] = createSprite(playLayer, numberedName("PCV_PlateUperPart_%d.png", number),
                                  ParkedPosition, 60);
        tubRims[k]->setAnchorPoint({0.5f, 0.1f});
        tubRims[k]->setScale(0.85f);
        tubs[k] = tub;
    }
    tray = createSprite(playLayer, "plate_for_juice.png", {1300.0f, 221.0f}, 20);
    // PopCornEffect takes pieces by the same index as fillPoints, so a tub with a longer list of
    // points than this array needs a larger array.
    for (engine::Sprite*& piece : pieces) {
        piece = createSprite(playLayer, "PCV_Popcorn.png", ParkedPosition, 45);
        piece->setScale(0.75f);
    }
}

void PopCornView::tryPickTub() {
    const engine::Vec2 point = playPoint();
    for (size_t k = 0; k < tubs.size(); ++k) {
        engine::Sprite* tub = tubs[k];
        // A tub that is still sliding cannot be picked, which keeps tubHome from recording a
        // position halfway along its path. Once dropTub has changed the opacities, no tub passes
        // this test.
        if (!tub->getBoundingBox().containsPoint(point) || tub->getOpacity() != ReadyOpacity ||
            tub->getNumberOfRunningActions() > 0) {
            continue;
        }
        TapSound();
        handHints->HideHint();
        ringHints->RoundHint({636.0f, 513.0f}, 0.0f);
        isDragging = true;
        // Counts from 1, with 0 meaning none yet; selected() and the other users subtract 1 for
        // the index.
        selectedTub = static_cast<int>(k) + 1;
        tubHome = tub->getPosition();
        settingPanel->HideSettingPanel();
        tub->setLocalZOrder(DraggedTubZ);
        tubShadows[k]->setVisible(false);
        tubLabels[k]->setVisible(false);
        return;
    }
}

void PopCornView::levelTouchMoved(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    selected()->setPosition(playPoint());
    // The drop happens as soon as the box reaches the outlet, without waiting for the finger to
    // lift. dropTub clears isDragging, so the rest of that touch is ignored.
    if (selected()->getBoundingBox().containsPoint(OutletPoint)) dropTub();
}

void PopCornView::dropTub() {
    const auto k = static_cast<size_t>(selectedTub - 1);
    ringHints->HideRoundHint();
    settingPanel->ShowSettingPanel();
    isDragging = false;
    for (size_t i = 0; i < tubs.size(); ++i) {
        tubs[i]->setOpacity(OtherTubOpacity);
        tubShadows[i]->setOpacity(OtherShadowOpacity);
    }
    engine::Sprite* tub = tubs[k];
    tub->setOpacity(MarkedOpacity);
    tubShadows[k]->setOpacity(MarkedOpacity);
    tub->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, UnderOutlet),
                                            LocalZOrderAction::create(TubZ)));
    // The rim waits out the 0.3 s slide and then appears in one step where the tub has stopped.
    tubRims[k]->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                   engine::Place::create(UnderOutlet)));
    tubShadows[k]->runAction(showAfter(0.35f));
    scheduleOnce(
        [](float) {
            TagSFX =
                audio::AudioEngine::getInstance()->playEffect("pop corn take in bucket.mp3", true);
        },
        0.35f, PourLoopKey);
    // Set before scheduling, because the list's size goes into the schedule and PopCornEffect
    // reads its landing points from it.
    fillPoints = tubFillPoints(selectedTub);
    schedule([this](float) { PopCornEffect(); }, 0.2f, static_cast<unsigned>(fillPoints.size()),
             1.0f, PourKey);
}

void PopCornView::levelTouchEnded(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    releaseTub();
}

void PopCornView::releaseTub() {
    const auto k = static_cast<size_t>(selectedTub - 1);
    ringHints->HideRoundHint();
    settingPanel->ShowSettingPanel();
    isDragging = false;
    // Slightly longer than the 0.35 s trip home, so no touch arrives while the tub is moving.
    input.offFor(0.4f);
    tubs[k]->runAction(engine::Sequence::create(engine::MoveTo::create(0.35f, tubHome),
                                                LocalZOrderAction::create(TubZ)));
    tubShadows[k]->runAction(showAfter(0.35f));
    tubLabels[k]->runAction(showAfter(0.35f));
}

void PopCornView::PopCornEffect() {
    const int n = ++fillCount;
    // Gives an index from 27 to 37 (44 - 17 plus 0 to 10). That resting kernel hops on the spot as
    // a piece pours out.
    const auto hopper = static_cast<size_t>(KernelCount - 17 + engine::random() % 11);
    kernels[hopper]->runAction(engine::JumpBy::create(0.4f, engine::Vec2::ZERO, 120.0f, 1));
    engine::Sprite* piece = pieces[static_cast<size_t>(n - 1)];
    piece->setPosition(PourFrom);
    piece->runAction(engine::MoveTo::create(0.2f, fillPoints[static_cast<size_t>(n - 1)]));
    // The tub counts as full one piece early; the last piece still lands after the burst.
    if (n != static_cast<int>(fillPoints.size()) - 1) return;
    audio::AudioEngine::getInstance()->stopEffect(TagSFX);
    particleLayer->ResetParticle(false, {635.0f, 597.0f}, 0.3f);
    // The following piece starts 0.2 s from now and needs 0.2 s to fall, so it has landed well
    // before the 1.5 s are over.
    scheduleOnce(
        [](float) {
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
                ChainFadeSeconds, PopCornFlavourView::createScene()));
        },
        1.5f, LeaveKey);
}
