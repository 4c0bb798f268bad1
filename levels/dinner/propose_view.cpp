/*
 * Runs the proposal as a timed chain in which each step starts the next: an opening voice, the
 * boy's lines, two thoughts of the girl, then a wait for a tap. The waits sit in action sequences
 * and in the bubble's closing callback, so changing one shifts everything after it. ViewStep and
 * tapState record how far the chain has come, and levelTouchBegan reads them to decide what a
 * touch means. The accepting tap starts Step_6, which brings up the arrow, and a tap on the arrow
 * leaves for Kissing_view_1.
 */
#include "levels/dinner/propose_view.h"

#include <array>

#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "levels/dinner/kissing_view_1.h"
#include "levels/dinner/scene_voice.h"
#include "platform/audio/audio_engine.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using dinner::scaled;

namespace {

// Indexed by the same entry as the two texts given to girlThought in init, so both lists must keep
// one order and length.
constexpr std::array<const char*, 2> ThoughtVoices = {
    "Oh my god he is proposing me.mp3", "I was waiting for this moment since long.mp3"};
constexpr float ThoughtHold = 4.0f;
// The rectangle the accepting tap must land in.
const engine::Rect AcceptArea{400.0f, 600.0f, 100.0f, 100.0f};

}  // namespace

bool ProposeView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : ProposeView";
    if (!beginLevel(dinnerProfile(), setup)) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background =
        createSprite(this, "Praposeview_bg.jpg", {window.width / 2.0f, window.height / 2.0f}, 0);
    addHintLayer(100);
    addSettingPanel(1000);
    skeleton = skeleton::SkeletonAnimation::createWithJsonFile("Propose_View.json",
                                                               "Propose_View.atlas", 1.0f);
    skeleton->setPosition(scaled(311.0f, 494.0f));
    skeleton->setScale(0.65f);
    addChild(skeleton, 2);
    HideSlot(skeleton, "ring2");
    skeleton->setAnimation(0, "Idle", false);
    nextArrow =
        createSprite(this, "Setting_Right.png",
                     scaled(718.0f, 870.0f) + engine::Vec2(0.0f, static_cast<float>(I5_Width)), 50);
    // At scale zero the arrow is unseen and its bounding box has no size to tap; Step_6 grows it.
    nextArrow->setScale(0.0f);

    ThoughtBubble::Layout girl;
    girl.image = "Girl_thinkingPopup_1.png";
    girl.position = scaled(336.0f, 960.0f) - engine::Vec2(100.0f, 0.0f);
    girl.anchor = {1.0f, 1.0f};
    girl.mirrored = true;
    girl.z = 5000;
    girl.labelOffset = {102.0f, 80.0f};
    girl.labelZ = 5000;
    girl.labelWidth = 110.0f;
    girlThought = ThoughtBubble::create(
        this, girl,
        {"Oh my god!\nhe is proposing me.", "I was waiting for\nthis moment since long."},
        {18, 18});

    scheduleOnce([this](float) { Start_Vocal(); }, 0.0f, "Start_Vocal");
    squeezeForTallScreen(Squeeze::Vertical);
    if (isIphone5) {
        background->setScaleY(1.26f);
    }
    addKeyboardListener(1.0f);
    addTouchListener(true);
    return true;
}

void ProposeView::speak(const std::string& file) {
    speakOver(voiceId, file);
}

void ProposeView::Start_Vocal() {
    speak("Finally here is the special.mp3");
    // Step_3 comes about 1.3 seconds after the voice starts: 0.3 from the action, then 1.0 from
    // the timer.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
                                     scheduleOnce([this](float) { Step_3(); }, 1.0f, "Step_3");
                                 })));
}

void ProposeView::Step_3() {
    ViewStep = 3;
    skeleton->setAnimation(0, "Happy_To_Praposal", false);
    // setAnimation replaces what track 0 plays, while addAnimation queues behind it, so the lip
    // movement runs three times after the first clip.
    for (int i = 0; i < 3; ++i) {
        skeleton->addAnimation(0, "prapose_Step_1_Lipsing_Boy", false);
    }
    // The voice starts at 0.5 seconds and Step_4 follows 7 + 1 seconds later, 8.5 after this step
    // began, so a longer recording needs a longer delay.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                     speak("I found the reason of my smile, the day I.mp3");
                                 }),
                                 engine::DelayTime::create(7.0f), engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([this] { Step_4(); })));
}

// The entry must be 0 or 1, since it indexes both the texts and the voices. onDone carries the
// chain onward: without it the scene would stop at this bubble.
void ProposeView::thought(int entry, std::function<void()> onDone) {
    const float shown = isIphone5 ? 1.0f : 0.75f;
    girlThought.selectEntry(static_cast<size_t>(entry));
    girlThought.popUp(
        shown, shown, ThoughtHold, 0.0f, 0.0f,
        [this, entry] { speak(ThoughtVoices[static_cast<size_t>(entry)]); }, std::move(onDone));
}

void ProposeView::Step_4() {
    ViewStep = 4;
    thought(0, [this] { Step_5(); });
}

void ProposeView::Step_5() {
    ViewStep = 5;
    skeleton->setAnimation(0, "prapose_Step_1_Lipsing_Girl", false);
    thought(1, [this] {
        audio::AudioEngine::getInstance()->stopEffect(voiceId);
        hintLayer->ShowTapHintHand(
            scaled(400.0f, 655.0f) + engine::Vec2(0.0f, 2.0f * static_cast<float>(I5_Height)), 0.0f,
            0.5f);
        // Set only once the second bubble is done, so touches during either bubble are not taken
        // as the answer.
        tapState = 1;
    });
}

void ProposeView::Step_6() {
    ViewStep = 6;
    skeleton->setAnimation(0, "prapose_Step_4_Lipsing_Girl", false);
    skeleton->addAnimation(0, "prapose_Step_4_Lipsing_Girl_Take", false);
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { speak("Yes, I would love to.mp3"); }),
        engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this] { skeleton->addAnimation(0, "Sitting_Ideal", true); }),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
            nextArrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f))));
            auto* burst = ParticleSetup::create();
            // Equal z with the background, but added later, so the burst draws over it and under
            // the skeleton at 2.
            addChild(burst, 0);
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            burst->ResetParticle(true, {window.width / 2.0f, window.height / 2.0f}, 1.0f);
        })));
}

void ProposeView::levelTouchBegan(engine::Touch*) {
    const bool inArea =
        touchPoint.x >= AcceptArea.getMinX() && touchPoint.x <= AcceptArea.getMaxX() &&
        touchPoint.y >= AcceptArea.getMinY() && touchPoint.y <= AcceptArea.getMaxY();
    if (tapState == 1 && inArea) {
        hintLayer->HideHint();
        // Moving off 1 keeps a second tap from starting Step_6 again.
        tapState = 5;
        Step_6();
        return;
    }
    if (ViewStep == 6 && nextArrow->getBoundingBox().containsPoint(touchPoint)) {
        leaveForTheKiss();
    }
}

void ProposeView::levelTouchEnded(engine::Touch*) {
    engine::log("touch ended at %f, %f", static_cast<double>(touchPoint.x),
                static_cast<double>(touchPoint.y));
}

void ProposeView::leaveForTheKiss() {
    // Input goes off first so that a second tap during the half-second shrink cannot replace the
    // scene twice.
    input.off();
    input.keyboardListener()->setEnabled(false);
    TapSound();
    // The endless pulse also drives the scale and would fight the shrink if left running.
    nextArrow->stopAllActions();
    nextArrow->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::ScaleTo::create(0.1f, 0.0f), engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(1.0f, Kissing_view_1::createScene()));
        })));
}
