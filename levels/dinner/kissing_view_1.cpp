/*
 * Plays the kiss scene from a spoken introduction to the closing popup. Two thought bubbles follow
 * each other, after which a dimmed screen offers a kiss button; the tap on it starts the
 * animation, sounds and hearts on a fixed timeline. ViewStep and kissTaken together make sure that
 * the tap counts only at that point and only once.
 */
#include "levels/dinner/kissing_view_1.h"

#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "levels/dinner/scene_voice.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

using dinner::scaled;

// Runs under the dinner's level profile, so this scene shares the level's number and closing
// sentence instead of defining its own. It returns false, with nothing built, if beginLevel
// refuses.
bool Kissing_view_1::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : Kissing_view_1";
    setup.promotion = SceneSetup::Promotion::None;
    if (!beginLevel(dinnerProfile(), setup)) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addParticleLayer(50);
    background = createSprite(this, "kissing_background.png",
                              {window.width / 2.0f, window.height / 2.0f}, 0);
    heartsParticle = engine::ParticleSystemQuad::create("heartsCover.plist");
    heartsParticle->setPosition(scaled(384.0f, 550.0f));
    addChild(heartsParticle, 0);
    // A new particle system starts emitting by itself. It is stopped here so that no hearts fly
    // until the kiss button restarts it.
    heartsParticle->stopSystem();
    skeleton = skeleton::SkeletonAnimation::createWithJsonFile("prapose kiss.json",
                                                               "prapose kiss.atlas", 1.0f);
    skeleton->setPosition(scaled(400.0f, -60.0f) -
                          engine::Vec2(0.0f, static_cast<float>(I5_Height)));
    skeleton->setScale(0.75f);
    addChild(skeleton, 2);
    skeleton->setAnimation(0, "Idle", false);
    buildThoughts();
    // The shade sits at z 10, above the couple at 2 and just below the button at 11, so it dims
    // the scene but not the button. Opacity 150 of 255 is roughly 59 percent.
    kissShade = createSprite(this, "PopUp_Bg.png", {384.0f, 512.0f}, 10);
    kissShade->setVisible(false);
    kissShade->setOpacity(150);
    kissButton = createSprite(this, "kissbutton.png", scaled(384.0f, 282.0f), 11);
    kissButton->setVisible(false);
    // The pulse starts now although the button is hidden, since actions run on invisible nodes
    // too; showing the button later is enough. One round takes 1.7 seconds, the last of them a
    // full second of rest.
    kissButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.1f),
        engine::ScaleTo::create(0.1f, 1.1f, 1.2f), engine::DelayTime::create(0.2f),
        engine::ScaleTo::create(0.2f, 0.9f), engine::DelayTime::create(1.0f))));
    addSettingPanel(1000);

    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
    addKeyboardListener(2.0f);
    addTouchListener(true);
    if (isIphone5) {
        background->setScaleY(1.26f);
    }
    squeezeForTallScreen(Squeeze::Vertical);
    return true;
}

void Kissing_view_1::buildThoughts() {
    // Subtracted from both positions, so a positive I5_Width moves the bubbles down.
    const engine::Vec2 lift{0.0f, static_cast<float>(I5_Width)};
    ThoughtBubble::Layout boy;
    boy.image = "boy_thinkingPopup_1.png";
    boy.position = scaled(200.0f, 770.0f) - lift;
    boy.z = 500;
    boy.labelOffset = {130.0f, 80.0f};
    boy.labelZ = 50;
    boyThought = ThoughtBubble::create(this, boy, {"I just can't\nbelieve it."}, {30});
    ThoughtBubble::Layout girl;
    girl.image = "Girl_thinkingPopup_1.png";
    girl.position = scaled(610.0f, 720.0f) - lift;
    girl.z = 500;
    girl.labelOffset = {115.0f, 86.0f};
    girl.labelZ = 50;
    girl.labelWidth = 80.0f;
    girlThought = ThoughtBubble::create(this, girl, {"What an amazing\nfeeling it is."}, {18});
}

void Kissing_view_1::speak(const std::string& file) {
    speakOver(voiceId, file);
}

// Gives the introduction 7 seconds and then sets a one-second timer, so Step_1 begins 8 seconds
// after the voice.
void Kissing_view_1::Start_Vocal() {
    speak(
        "Kiss is the most amazing feeling, especially when you are in deeply love with "
        "each-other.mp3");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(7.0f),
        call([this] { scheduleOnce([this](float) { Step_1(); }, 1.0f, "Step_1"); })));
}

// The line is spoken from the bubble's own callback, which ties the voice to the popup instead of
// to a separate timer. The second callback starts Step_2.
void Kissing_view_1::Step_1() {
    ViewStep = 1;
    const engine::Vec2 fit = FitScale();
    boyThought.popUp(
        fit.x, fit.y, 3.0f, 0.0f, 0.0f, [this] { speak("I just can't believe it.mp3"); },
        [this] { Step_2(); });
}

// Ends by revealing the shade and the button instead of calling another step. ViewStep stays 2
// while the scene waits, and that is the value levelTouchBegan requires.
void Kissing_view_1::Step_2() {
    ViewStep = 2;
    const engine::Vec2 fit = FitScale();
    girlThought.popUp(
        fit.x, fit.y, 4.0f, 0.0f, 1.0f, [this] { speak("What an amazing feeling it is.mp3"); },
        [this] {
            kissShade->setVisible(true);
            kissButton->setVisible(true);
        });
}

void Kissing_view_1::levelTouchBegan(engine::Touch*) {
    // Step 2 begins before the button is shown, and a hidden sprite still has a bounding box, so
    // the visibility test is what keeps an early tap from counting.
    if (ViewStep != 2 || kissTaken || !kissButton->isVisible() ||
        !kissButton->getBoundingBox().containsPoint(touchPoint)) {
        return;
    }
    // Set before the shrink starts. The button stays visible for that half second, and without the
    // flag another tap would restart the sequence.
    kissTaken = true;
    playEffectOnce(dinner::PanelTap);
    // The endless pulse would fight the shrink.
    kissButton->stopAllActions();
    kissButton->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::ScaleTo::create(0.1f, 0.0f), call([this] {
            kissButton->setVisible(false);
            heartsParticle->resetSystem();
            kissShade->setVisible(false);
            // Together with the shrink of 0.2 + 0.2 + 0.1 seconds, the kiss begins about 0.6
            // seconds after the tap.
            scheduleOnce([this](float) { Step_3(); }, 0.1f, "Step_3");
        })));
}

void Kissing_view_1::levelTouchEnded(engine::Touch*) {
    engine::log("touch ended at %f, %f", static_cast<double>(touchPoint.x),
                static_cast<double>(touchPoint.y));
}

// Starts the animations and then follows them by fixed delays. Counted from the start, the kiss
// sounds at 1.5 seconds, the hearts stop and the parting sound plays at 3.5, the particles burst
// at 6.5 and the popup arrives at 9.5. Nothing listens for the end of an animation, so a change in
// its length means adjusting these delays.
void Kissing_view_1::Step_3() {
    ViewStep = 3;
    skeleton->setAnimation(0, "Idle_To_Kiss", false);
    // A separate track: it starts at the same moment as track 0 and does not replace it, as a
    // second call on track 0 would.
    skeleton->setAnimation(1, "Kiss", false);
    playEffectOnce("Idle_To_Kiss.mp3");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), call([] { playEffectOnce("Kiss.mp3"); }),
        engine::DelayTime::create(2.0f), call([this] {
            heartsParticle->stopSystem();
            playEffectOnce("Kiss_To_Idle.mp3");
        }),
        engine::DelayTime::create(3.0f), call([this] {
            particleLayer->ResetParticle(true, {384.0f, 200.0f}, 0.1f);
        }),
        engine::DelayTime::create(3.0f), call([this] {
            addWellDonePopup(1000);
            // The popup is fetched by its tag. The cast gives null if no child has the tag or it
            // is of another type, and then the pulse on its button is simply skipped.
            if (auto* popup = dynamic_cast<ExitPopup*>(getChildByTag(ExitPopupTag))) {
                ScaleInOutEffect(popup->nextButton);
            }
            ViewStep = 4;
        })));
}
