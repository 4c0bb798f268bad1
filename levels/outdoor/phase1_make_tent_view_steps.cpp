// The tent's steps on the scene itself: the colour, unrolling, raising, the bedding and the tap
// on the flag.
#include <string>

#include "levels/outdoor/phase1_make_tent_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* TentRollKey = "Tent_Roll_Animation";
constexpr int HintForever = 10000000;

// "p1_cl<colour>_<middle><n>.png"
std::string tentPicture(int color, const char* middle, int n) {
    // The middle part brings its own trailing underscore: colour 2 with "tent_" and 3 gives
    // p1_cl2_tent_3.png.
    return "p1_cl" + std::to_string(color) + "_" + middle + std::to_string(n) + ".png";
}

// A one-frame animation of 0.3 s that leaves the sprite on the new picture.
engine::FiniteTimeAction* showPicture(const std::string& file) {
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithFile(file);
    animation->setDelayPerUnit(0.3f);
    return engine::Animate::create(animation);
}

}  // namespace

// Builds one beat of 1 s, down to 0.9 of the average fit and back; the callers wrap it in a
// repeat. The targets are absolute and uniform, so a node with different x and y scales would lose
// them.
engine::ActionInterval* Phase1_makeTentView::waitingPulse() {
    const float fit = avgFit();
    return engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f * fit),
                                    engine::ScaleTo::create(0.5f, fit));
}

// Same shape as waitingPulse in 0.4 s. A node caught halfway through a pulse still comes to rest
// at the full fit, because the targets are absolute.
engine::FiniteTimeAction* Phase1_makeTentView::tapBounce() {
    const float fit = avgFit();
    return engine::Sequence::create(
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 0.9f * fit)),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, fit)));
}

// Waits 0.5 s, then grows the node from its present scale to (1, scaleY) during one full turn, so
// it ends upright after 1 s. The node has to start at scale 0 to appear out of nothing.
engine::FiniteTimeAction* Phase1_makeTentView::spinIn(float scaleY) {
    return engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(
            engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.5f, 1.0f, scaleY)),
            engine::RotateBy::create(0.5f, 360.0f)));
}

void Phase1_makeTentView::color_selection_popup() {
    ViewStep = 0;
    armPrompt(2, 0.1f);
    const engine::Vec2 fit = FitScale();
    const auto inset = static_cast<float>(I5_Width);

    // Pad, panel and thumbs all hang on this layer, so a single scale action opens them here and
    // another closes them in chooseColor.
    colorPopup = engine::Layer::create();
    colorPopup->setScale(0.0f);
    addChild(colorPopup, 5);
    colorPopup->runAction(spinIn(BtnScaleY));

    engine::Sprite* pad = createSprite(colorPopup, "p1_i_pad.png", 384.0f * fit.x, 512.0f * fit.y);
    pad->setScale(3.0f * fit.x, fit.y);
    engine::Sprite* panel =
        createSprite(colorPopup, "p1_popup_panel.png", 384.0f * fit.x - inset, 250.0f * fit.y);
    panel->setScale(0.95f * fit.x, 0.65f * fit.y);
    for (size_t n = 0; n < tentThumbs.size(); ++n) {
        const float x = (120.0f + 170.0f * static_cast<float>(n)) * fit.x - inset;
        tentThumbs[n] = createSprite(colorPopup, "p1_tent_" + std::to_string(n + 1) + ".png", x,
                                     250.0f * fit.y);
        tentThumbs[n]->setScale(fit.x, BtnScaleY * fit.y);
    }
}

void Phase1_makeTentView::chooseColor() {
    const float fit = avgFit();
    // Every thumb is tested: where boxes overlap the highest number is the colour.
    for (size_t n = 0; n < tentThumbs.size(); ++n) {
        if (!tentThumbs[n]->getBoundingBox().containsPoint(touchPoint)) {
            continue;
        }
        TapSound();
        tentColor = static_cast<int>(n) + 1;
        tentThumbs[n]->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f * fit),
                                                          engine::ScaleTo::create(0.2f, fit)));
        particleLayer->ResetParticle(false, {205.0f + 200.0f * static_cast<float>(n), 330.0f},
                                     0.2f);
        // The delay lets the thumb finish its 0.4 s squeeze before the popup shrinks; it is gone
        // after 1 s.
        colorPopup->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                       engine::ScaleTo::create(0.5f, 0.0f)));
        // The step moves on at once, though the tent sprites come 0.5 s later; unrollTent covers
        // that gap with its null test.
        ViewStep = 1;
        dropTarget->runAction(engine::MoveTo::create(0.8f, {195.0f, 420.0f}));
        // One restartable arming: overlapping thumbs build the tent once, in the last colour.
        scheduleOnce([this](float) { Tent_Roll_Animation(); }, 0.5f, TentRollKey);
    }
}

// Creates the props of the later steps in one go, most of them hidden or at scale 0. tentColor
// must be set first, as four file names use it. A second run would overwrite the pointers to the
// first set, which would stay on the scene.
void Phase1_makeTentView::Tent_Roll_Animation() {
    armPrompt(8, 0.1f);
    const engine::Vec2 fit = FitScale();
    const auto inset = static_cast<float>(I5_Width);

    // Serves as a touch area: unrollTent and raiseTent test its bounding box, which a hidden node
    // still has.
    dummyTent = createSprite(this, "p1_tent_dummy_img.png", 393.0f, 314.0f + inset, 200);
    dummyTent->setVisible(false);
    rolledTent = createSprite(this, tentPicture(tentColor, "tent_", 1), 369.0f - inset, 384.0f, 0);
    rolledTent->setScale(fit.x, BtnScaleY * fit.y);
    tentFrame =
        createSprite(this, tentPicture(tentColor, "make_tent_", 1), 369.0f - inset, 512.0f, 5);
    tentFrame->setScale(fit.x, 1.3f * BtnScaleY * BtnScaleY * fit.y);
    tentFrame->setVisible(false);
    closedMattress =
        createSprite(this, "p1_matteress_close_color_" + std::to_string(tentColor) + ".png",
                     200.0f - inset, 157.0f, 20);
    closedMattress->setVisible(false);
    openMattress = createSprite(this, "p1_matteress_color_" + std::to_string(tentColor) + ".png",
                                368.0f - inset, 332.0f + 2.0f * inset, 5);
    openMattress->setVisible(false);
    tentFlag = createSprite(this, "p1_flag.png", 550.0f, 150.0f, 18);
    // With the anchor at the bottom centre the flag grows upwards from its foot, which stays at
    // (550, 150).
    tentFlag->setAnchorPoint({0.5f, 0.0f});
    tentFlag->setScale(0.0f);

    hintLayer->RoundHint({200.0f - inset, 405.0f - inset}, 0.1f);
}

// The else-if chain lets one touch advance ViewStep by one at most, from 1 through to 4. Steps 1
// and 2 are hit on dropTarget, step 3 on dummyTent.
void Phase1_makeTentView::unrollTent() {
    // The tent is built 0.5 s after the colour; until then there is nothing to unroll.
    if (rolledTent == nullptr) {
        return;
    }
    const auto inset = static_cast<float>(I5_Width);
    if (ViewStep == 1 && dropTarget->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        rolledTent->runAction(showPicture(tentPicture(tentColor, "tent_", 2)));
        particleLayer->ResetParticle(false, {500.0f, 320.0f}, 0.4f);
        dropTarget->setPosition(358.0f - inset, 407.0f);
        hintLayer->HideRoundHint();
        hintLayer->RoundHint({358.0f - inset, 407.0f - inset}, 0.5f);
        ViewStep = 2;
    } else if (ViewStep == 2 && dropTarget->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        const engine::Vec2 fit = FitScale();
        // The picture takes 0.3 s and the delay 0.5 s, so the pulse starts 0.8 s after the tap. A
        // Sequence needs parts of finite length, hence a huge count instead of RepeatForever.
        // waitingPulse would not do, since this sprite has its own x and y scales.
        rolledTent->runAction(engine::Sequence::create(
            showPicture(tentPicture(tentColor, "tent_", 3)), engine::DelayTime::create(0.5f),
            engine::Repeat::create(
                engine::Sequence::create(
                    engine::ScaleTo::create(0.5f, 0.9f * fit.x, 0.9f * fit.y * BtnScaleY),
                    engine::ScaleTo::create(0.5f, fit.x, BtnScaleY * fit.y)),
                100000)));
        particleLayer->ResetParticle(false, {500.0f, 320.0f}, 0.4f);
        hintLayer->HideRoundHint();
        tentSkeleton->clearTracks();
        anim_Happy();
        startIdleCycle();
        ViewStep = 3;
        armPrompt(3, 0.1f);
    } else if (ViewStep == 3 && dummyTent->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        make_tent_method();
        ViewStep = 4;
    }
}

// Swaps the rolled picture for the standing frame and lays the drop target where dragMattress will
// later test the mattress against it. ViewStep is left alone here.
void Phase1_makeTentView::startRaising() {
    const auto inset = static_cast<float>(I5_Width);
    dropTarget->setPosition(512.0f - inset, 300.0f);
    rolledTent->setVisible(false);
    tentFrame->setVisible(true);
    hintLayer->OneWayHintAnimation(3.5f, 512.0f - inset, 225.0f + inset, 512.0f - inset,
                                   325.0f + inset, HintForever, 3);
}

// Each hit lifts the tent by one picture; the first two return early and the third goes on to the
// mattress. The panel hides before the hit test, so a miss hides it too, and only the third hit
// shows it again here.
void Phase1_makeTentView::raiseTent() {
    settingPanel->HideSettingPanel();
    if (!dummyTent->getBoundingBox().containsPoint(touchPoint)) {
        return;
    }
    // Holds for ViewStep 28 to 30 only: 28 gives make_tent_2, 30 gives make_tent_4.
    const int stage = ViewStep - 26;  // the frame picture 2, 3 or 4
    audio::AudioEngine::getInstance()->playEffect("tent Up.mp3");
    tentFrame->setTexture(tentPicture(tentColor, "make_tent_", stage));
    const float fitY = FitScale().y;
    if (ViewStep == 28 || ViewStep == 29) {
        const bool first = ViewStep == 28;
        ViewStep = first ? 29 : 30;
        hintLayer->HideHint();
        hintLayer->OneWayHintAnimation(4.0f, 512.0f, 225.0f, 512.0f, first ? 350.0f : 450.0f,
                                       HintForever, 3);
        particleLayer->ResetParticle(false, {512.0f, 225.0f}, 0.1f);
        armRandomPraise(0.2f);
        // The box rises with the tent.
        dummyTent->setPositionY(dummyTent->getPositionY() + (first ? 50.0f : 100.0f));
        // The move is relative and the scale absolute: two hits shift the box by 150 in all and
        // leave it at 5.5 * fitY.
        dummyTent->setScaleY((first ? 3.5f : 5.5f) * fitY);
        return;
    }
    settingPanel->ShowSettingPanel();
    ViewStep = 31;
    closedMattress->setVisible(true);
    closedMattress->runAction(engine::RepeatForever::create(waitingPulse()));
    armPrompt(9, 0.2f);
    hintLayer->HideHint();
    particleLayer->ResetParticle(false, {512.0f, 220.0f}, 0.1f);
    tentSkeleton->clearTracks();
    anim_Happy();
    startIdleCycle();
}

void Phase1_makeTentView::tapMattress() {
    if (!closedMattress->getBoundingBox().containsPoint(touchPoint)) {
        return;
    }
    TapSound();
    hintLayer->RoundHint({512.0f, 250.0f}, 0.1f);
    ViewStep = 32;
    // The endless pulse, or the way home begun by returnMattress, has to end here: it would
    // otherwise keep writing the scale or the position against the bounce and the drag.
    closedMattress->stopAllActions();
    closedMattress->runAction(tapBounce());
}

void Phase1_makeTentView::dragMattress() {
    settingPanel->HideSettingPanel();
    closedMattress->setPosition(touchPoint);
    // The mattress drops in as soon as the boxes touch, without waiting for the release.
    if (!closedMattress->getBoundingBox().intersectsRect(dropTarget->getBoundingBox())) {
        return;
    }
    settingPanel->ShowSettingPanel();
    audio::AudioEngine::getInstance()->playEffect("bad put in tent.mp3");
    hintLayer->HideRoundHint();
    closedMattress->runAction(engine::Spawn::create(engine::MoveTo::create(0.2f, {512.0f, 275.0f}),
                                                    engine::FadeTo::create(0.2f, 0)));
    const engine::Vec2 fit = FitScale();
    openMattress->setVisible(true);
    openMattress->runAction(engine::ScaleTo::create(0.2f, fit.x, fit.y));
    // The flag grows in while it already pulses.
    tentFlag->runAction(engine::ScaleTo::create(0.5f, avgFit()));
    // Both actions start from scale 0, and the pulse, added last, also writes last in each frame:
    // 0.9 of the fit after 0.5 s, the full fit after 1 s.
    tentFlag->runAction(engine::RepeatForever::create(waitingPulse()));
    armPrompt(11, 0.6f);
    ViewStep = 33;
    particleLayer->ResetParticle(false, {512.0f, 250.0f}, 0.1f);
}

// Sends the mattress back to the place where Tent_Roll_Animation put it. Step 31 is the one before
// tapMattress, so a new tap comes before the next drag.
void Phase1_makeTentView::returnMattress() {
    hintLayer->HideRoundHint();
    closedMattress->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, {200.0f - static_cast<float>(I5_Width), 157.0f}),
        engine::Repeat::create(waitingPulse(), 2000000)));
    ViewStep = 31;
}

void Phase1_makeTentView::tapFlag() {
    if (!tentFlag->getBoundingBox().containsPoint(touchPoint)) {
        return;
    }
    armPrompt(10, 0.1f);
    audio::AudioEngine::getInstance()->playEffect("open flag popUp window.mp3");
    withUnsqueezedScene([this] { draw_method(); });
    ViewStep = 34;
}
