/*
 * Plays the dinner's conversation as a chain of numbered steps. Each step stores its number in
 * ViewStep, then hands a closure for what follows to one of the helpers, which run spoken lines,
 * thought bubbles and dish wishes on timed actions. The chain halts where the player has to act;
 * at steps 8, 11 and 14 a tap on the next button resumes it, with ViewStep choosing the
 * continuation. Touch handling reads the same number, so a step's number also decides which
 * mini-game responds while it lasts.
 */
#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/dinner_view.h"
#include "levels/dinner/propose_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/round_fade_transition.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

using dinner::scaled;

namespace {

constexpr float ThoughtWait = 0.1f;
constexpr const char* NextStepKey = "nextButtonStep";

// Replaces whatever track 0 is playing with the first animation and queues the second behind it.
// Neither loops, and a null second name leaves the first to play alone.
void animate(skeleton::SkeletonAnimation* who, const char* first, const char* second) {
    who->setAnimation(0, first, false);
    if (second != nullptr) {
        who->addAnimation(0, second, false);
    }
}

}  // namespace

// Waits 0.1 seconds, starts the lips and the voice together, then waits again before calling next.
// The wait counts from the start of the recording, not from its end: step 2 passes 5.0, so step 3
// begins 5.1 seconds after step 2 did. It has to cover the recording, because the next spoken line
// stops this one. The voice name is kept as a bare pointer until the delayed call, so pass a
// string literal or something that lives as long.
void DinnerView::lineStep(int step, skeleton::SkeletonAnimation* who, const char* voice, bool twice,
                          float wait, std::function<void()> next) {
    ViewStep = step;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this, who, voice, twice] {
            animate(who, "Lipsing", twice ? "Lipsing" : nullptr);
            speak(voice);
        }),
        engine::DelayTime::create(wait), engine::CallFunc::create(std::move(next))));
}

// Shows a thought without a recording of its own. The bubble gets two callbacks: the first starts
// the pose and silences the previous line, the second carries the chain on. The animation names
// are captured as pointers and must outlive the popup.
void DinnerView::thoughtStep(int step, ThoughtBubble& thought, skeleton::SkeletonAnimation* who,
                             float scale, const char* first, const char* second, float hold,
                             std::function<void()> next) {
    ViewStep = step;
    thought.popUp(
        scale, scale, hold, ThoughtWait, 0.0f,
        [this, who, first, second] {
            animate(who, first, second);
            // A line's wait can be shorter than its recording; without this stop its tail would
            // play over the silent thought.
            audio::AudioEngine::getInstance()->stopEffect(voiceId);
        },
        std::move(next));
}

void DinnerView::Step_1() {
    thoughtStep(1, boyThought, boySkeleton, isIphone5 ? 1.5f : 1.0f, "Think", "Think", 4.0f,
                [this] { Step_2(); });
}

void DinnerView::Step_2() {
    lineStep(2, boySkeleton, "You look mesmerizing, can't take my eyes off.mp3", true, 5.0f,
             [this] { Step_3(); });
}

void DinnerView::Step_3() {
    lineStep(3, girlSkeleton, "thanks zadovo.mp3", false, 2.0f, [this] { Step_4(); });
}

void DinnerView::Step_4() {
    thoughtStep(4, girlThought, girlSkeleton, 1.0f, "Think", "Think", 4.0f, [this] { Step_5(); });
}

void DinnerView::Step_5() {
    lineStep(5, girlSkeleton, "You look handsome.mp3", false, 3.0f, [this] { Step_6(); });
}

void DinnerView::Step_6() {
    lineStep(6, boySkeleton, "thanks duvar.mp3", false, 2.0f, [this] { Step_7(); });
}

void DinnerView::Step_7() {
    lineStep(7, boySkeleton, "Which kind of music you would like to hear_.mp3", false, 3.0f,
             [this] { Step_8(); });
}

// Ends in a pulsing button instead of a further step. ViewStep stays 8 through the tap, which is
// how tryNextButton knows to bring in the music panel, and it is also the number under which the
// bottle and glasses can be lifted.
void DinnerView::Step_8() {
    lineStep(8, girlSkeleton, "Some soft music will do.mp3", false, 3.0f,
             [this] { pulseNextButton(); });
}

void DinnerView::Step_9() {
    lineStep(9, boySkeleton, "Which kind of cuisine do you prefer to have_.mp3", true, 4.0f,
             [this] { Step_10(); });
}

void DinnerView::Step_10() {
    lineStep(10, girlSkeleton, "I like Italian food, but I mostly have pizzas.mp3", true, 5.0f,
             [this] { Step_11(); });
}

void DinnerView::Step_11() {
    lineStep(11, boySkeleton, "That's great.mp3", false, 2.0f, [this] { pulseNextButton(); });
}

void DinnerView::Step_12() {
    wishStep(12, true);
}

void DinnerView::Step_13() {
    wishStep(13, false);
}

// Bites can be picked up as soon as ViewStep is 14, a second before the indication is due.
void DinnerView::Step_14() {
    ViewStep = 14;
    scheduleOnce([this](float) { Food_Step_Indication(); }, 1.0f, "Food_Step_Indication");
}

void DinnerView::Step_15() {
    lineStep(15, girlSkeleton, "Thanks for amazing food.mp3", false, 3.0f, [this] { Step_16(); });
}

// wishStep covered the bubble's text with a dish picture, so the picture is hidden and the label
// shown again before the bubble is reused for its entry 1.
void DinnerView::Step_16() {
    girlWishThumb->setVisible(false);
    girlThought.label->setVisible(true);
    girlThought.selectEntry(1);
    thoughtStep(16, girlThought, girlSkeleton, 1.0f, "Happy", "Happy_EB", 4.0f,
                [this] { Step_17(); });
}

void DinnerView::Step_17() {
    boyWishThumb->setVisible(false);
    boyThought.label->setVisible(true);
    boyThought.selectEntry(1);
    thoughtStep(17, boyThought, boySkeleton, 1.0f, "Happy", "Happy", 3.0f, [this] { Step_18(); });
}

// Making the arrow visible is what enables it in tryNextArrow, so the player can leave while this
// last thought is still on screen.
void DinnerView::Step_18() {
    nextArrow->setVisible(true);
    ScaleInOutEffect(nextArrow);
    nextButton->setVisible(false);
    boyThought.selectEntry(2);
    thoughtStep(18, boyThought, boySkeleton, 1.0f, "Happy", "Happy", 5.0f, [this] { endBurst(); });
}

void DinnerView::endBurst() {
    particleLayer->ResetParticle(true, PhaseBurstPoint, 0.5f);
}

// Draws one of five dishes, stores it as the girl's or boy's wish and shows its picture in place
// of the bubble's text. A draw of 7 gives 7 % 5 + 1 = 3, hence Dinner_Thumb_Foord_3.png and, for
// the overlay, Dinner_Thumb_Foord_3_1.png. No next step is passed on, so the chain rests here.
void DinnerView::wishStep(int step, bool girl) {
    ViewStep = step;
    // The unsigned cast keeps the remainder from going negative: a signed draw of -1 would end as
    // wish 0, while the cast keeps the result within 1 to 5.
    const int wish = static_cast<int>(static_cast<unsigned long>(engine::random()) % 5) + 1;
    (girl ? girlWish : boyWish) = wish;
    engine::Sprite* thumb = girl ? girlWishThumb : boyWishThumb;
    engine::Sprite* overlay = girl ? girlWishOverlay : boyWishOverlay;
    ThoughtBubble& thought = girl ? girlThought : boyThought;
    skeleton::SkeletonAnimation* who = girl ? girlSkeleton : boySkeleton;
    const std::string dish = "Dinner_Thumb_Foord_" + std::to_string(wish);
    thumb->setTexture(dish + ".png");
    overlay->setTexture(dish + "_1.png");
    if (girl) {
        overlay->setVisible(false);
    }
    thumb->setVisible(true);
    thought.label->setVisible(false);
    thought.popUpAndStay([who] { animate(who, "Think", "Think"); },
                         [this, girl] {
                             if (girl) {
                                 openFoodPanel();
                             }
                         });
}

void DinnerView::openFoodPanel() {
    foodPanel->setPosition(0.0f, -static_cast<float>(I5_Width));
    input.on();
    foodMenu->setEnabled(true);
    const engine::Vec2 from = scaled(187.0f, 189.0f);
    const engine::Vec2 plate = girlPlate->getPosition();
    // The hint starts at a spot lowered by I5_Width because the panel was lowered by the same
    // amount above; it ends at the girl's plate, which needs no such shift.
    hintLayer->OneWayHintAnimation(1.0f, from.x, from.y - static_cast<float>(I5_Width), plate.x,
                                   plate.y, -1, 1);
    speak("Serve the food which they want.mp3");
}

void DinnerView::pulseNextButton() {
    nextButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f))));
}

// Returns true for a hit even when the step has no continuation, so the touch goes no further. The
// button shrinks to nothing in 0.5 seconds and only then is ViewStep read. A second tap during the
// shrink cancels the first sequence before starting its own, so a single continuation runs.
bool DinnerView::tryNextButton() {
    if (!nextButton->getBoundingBox().containsPoint(touchPoint)) {
        return false;
    }
    effect(dinner::PanelTap);
    nextButton->stopAllActions();
    nextButton->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::ScaleTo::create(0.1f, 0.0f), engine::CallFunc::create([this] {
            std::function<void()> next;
            switch (ViewStep) {
                case 8:
                    next = [this] { MusicP_IN(); };
                    break;
                case 11:
                    next = [this] { Step_12(); };
                    break;
                case 14:
                    next = [this] { Step_15(); };
                    break;
                default:
                    return;
            }
            // The chosen closure is copied into the timer because the local variable is gone when
            // it fires.
            scheduleOnce([next](float) { next(); }, 0.1f, NextStepKey);
        })));
    return true;
}

bool DinnerView::tryNextArrow() {
    // A hidden sprite still has a bounding box, so visibility must be tested as well as the
    // position.
    if (!nextArrow->isVisible() || !nextArrow->getBoundingBox().containsPoint(touchPoint)) {
        return false;
    }
    auto* sound = audio::AudioEngine::getInstance();
    sound->stopAllEffects();
    stopAllActions();
    unscheduleAllCallbacks();
    // Played after stopAllEffects, which would otherwise cut the tap sound off.
    effect(dinner::PanelTap);
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(0.5f, ProposeView::createScene()));
    return true;
}
