/*
 * Shows a story page, plays its narration and hands control back to the level through engine
 * actions rather than a per-frame check. open() stores the data, builds the sprites and queues the
 * narration on the popup; that sequence ends in closeNaturally(), while trySkip() can cut in
 * earlier. Either way closed_ is set first, a carrier sprite runs the closing sequence, park()
 * clears the page away and resume() returns the input and starts the first step. closed_ marks the
 * start of a close and yes_open its end, so between the two the popup is no longer open but
 * yes_open is still set.
 */
#include "toolkit/story_popup.h"

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/level_input.h"

namespace {

struct PopupLook {
    int popupZ;
    int skipZ;
    float fontSize;
    float labelLift;
    engine::Size dimensions;
};

const PopupLook StandardLook{1000000, 2000000, 28.0f, -10.0f, {450.0f, 700.0f}};
const PopupLook BonfireLook{10000, 10000, 30.0f, 40.0f, {400.0f, 600.0f}};
constexpr int BackgroundZ = 10000;
// Far below the popup's 10000, so the bonfire's page stays in front of the darkening sheet until
// park() hides it.
constexpr int CloseCarrierZ = 2;
constexpr float PopupStartLift = 1000.0f;
constexpr float BonfireFade = 0.5f;
// The bonfire's skip hides the page 1 s after its close begins, half-way through the dark sheet.
constexpr float BonfireSkipPause = 0.5f;

engine::Vec2 windowCentre() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2.0f, window.height / 2.0f};
}

}  // namespace

void StoryPopup::open(engine::Node* layer, LevelInput& input, engine::Node* firstStepCarrier,
                      StoryData data) {
    layer_ = layer;
    input_ = &input;
    firstStepCarrier_ = firstStepCarrier != nullptr ? firstStepCarrier : layer;
    // Must be stored before buildSprites(), since bonfire() and the positions read data_. The
    // narration comes last because it runs on the popup sprite.
    data_ = std::move(data);
    opened_ = true;
    closed_ = false;
    yes_open = true;
    buildSprites();
    runNarration();
}

void StoryPopup::buildSprites() {
    const PopupLook& look = bonfire() ? BonfireLook : StandardLook;
    const engine::Vec2 centre = windowCentre();

    popup = createSprite(layer_, PopupImage, centre.x, centre.y + PopupStartLift, look.popupZ);
    if (data_.popupScaleY != 1.0f) {
        popup->setScaleY(data_.popupScaleY);
    }
    // The content size leaves out the scale set above, which suits children, as they are placed in
    // the page's unscaled space. On a page 800 high the label's centre is at 400 - 10 = 390, or
    // 400 + 40 = 440 for the bonfire.
    const engine::Size page = popup->getContentSize();
    // As a child of the popup the bonfire's background moves and hides with it, and -1 draws it
    // behind the page. The standard background belongs to the layer and has to be parked
    // separately.
    if (bonfire()) {
        background =
            createSprite(popup, BackgroundImage, page.width / 2.0f, page.height / 2.0f, -1);
    } else {
        background = createSprite(layer_, BackgroundImage, centre.x, centre.y, BackgroundZ);
    }

    label = createLabelSystem(popup, data_.text, Font, page.width / 2.0f,
                              page.height / 2.0f + look.labelLift, look.fontSize,
                              engine::Color3B(255, 255, 255), data_.labelTag);
    label->setDimensions(look.dimensions.width, look.dimensions.height);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B(0, 0, 255, 255));

    const engine::Vec2 fit = FitScale();
    // The fit scales the position but not the button's size: with a fit of 1.5 the default (384,
    // 236) becomes (576, 354).
    skipButton = createSprite(layer_, SkipImage, data_.skipPosition.x * fit.x,
                              data_.skipPosition.y * fit.y, look.skipZ);
    skipButton->setScale(0.0f);
    skipButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.0f), engine::ScaleTo::create(0.0f, 1.0f, data_.skipScaleY)));
}

// Builds one sequence whose waits set the timing, not the real length of the files. Waits of 4 and
// 6 s start the second file at 4 s and the close at 10 s; with no files the close follows the
// opening move directly.
void StoryPopup::runNarration() {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::EaseBackInOut::create(engine::MoveTo::create(0.0f, windowCentre())));
    for (const IntroVocal& vocal : data_.introVocals) {
        steps.push_back(engine::CallFunc::create([file = vocal.file] {
            audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
        }));
        steps.push_back(engine::DelayTime::create(vocal.wait));
    }
    // The callback holds a bare pointer to this object, as do those of the close and the first
    // step, so the StoryPopup must stay alive and at the same address while they are pending.
    steps.push_back(engine::CallFunc::create([this] { closeNaturally(); }));
    popup->runAction(engine::Sequence::create(steps));
}

// Gives the close a node of its own to run on. The popup would not do, as a bonfire close goes on
// fading after the popup is hidden.
engine::Sprite* StoryPopup::addCloseCarrier() {
    // The bonfire's carrier is the dark sheet the close fades through; the others show nothing.
    auto* carrier = bonfire() ? engine::Sprite::create(BackgroundImage) : engine::Sprite::create();
    carrier->setPosition(windowCentre());
    carrier->setOpacity(0);
    layer_->addChild(carrier, CloseCarrierZ);
    return carrier;
}

// The label needs no line of its own in either layout, because it is a child of the popup.
void StoryPopup::park() {
    if (bonfire()) {
        skipButton->setScale(0.0f);
        popup->setVisible(false);
        return;
    }
    skipButton->setPosition(ParkedPosition);
    popup->setPosition(ParkedPosition);
    background->setPosition(ParkedPosition);
}

// Returns a single action that the closing sequences can place where they need it. With a hold of
// 0.5 s, resume() runs half a second after the sequence reaches this step; with 0 there is no
// delay action.
engine::FiniteTimeAction* StoryPopup::resumeSteps(StoryData::Close close) {
    auto* resumeNow = engine::CallFunc::create([this, close] { resume(close); });
    if (data_.openHeldAfterClose > 0.0f) {
        return engine::Sequence::create(engine::DelayTime::create(data_.openHeldAfterClose),
                                        resumeNow);
    }
    return resumeNow;
}

void StoryPopup::closeNaturally() {
    if (closed_) {
        return;
    }
    // Set before the carrier starts, so a touch during the fade finds isOpen() false and cannot
    // begin a second close.
    closed_ = true;
    // The level resumes before the sheet fades out: without a hold, park() and resume() come at
    // 0.5 s and the sheet is gone at 1 s. A hold also puts off the fade-out.
    if (bonfire()) {
        addCloseCarrier()->runAction(engine::Sequence::create(
            engine::FadeIn::create(BonfireFade), engine::CallFunc::create([this] { park(); }),
            resumeSteps(StoryData::Close::Natural), engine::FadeOut::create(BonfireFade)));
        return;
    }
    addCloseCarrier()->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.0f), engine::CallFunc::create([this] { park(); }),
        engine::FadeOut::create(0.0f), resumeSteps(StoryData::Close::Natural)));
}

// The bounding box is in the layer's coordinates, so touchPoint must be too. The standard button
// answers once it has no running action, which keeps it deaf during its reveal.
bool StoryPopup::skipAnswers(const engine::Vec2& touchPoint) const {
    if (!skipButton->getBoundingBox().containsPoint(touchPoint)) {
        return false;
    }
    if (bonfire()) {
        return skipButton->getOpacity() == ReadyOpacity;
    }
    return skipButton->getNumberOfRunningActions() == 0;
}

// The first two tests shield skipAnswers(), which dereferences skipButton without checking it.
bool StoryPopup::trySkip(const engine::Vec2& touchPoint) {
    // Closed also covers a natural close that began this frame: the popup closes once.
    if (!isOpen() || skipButton == nullptr || !skipAnswers(touchPoint)) {
        return false;
    }
    closed_ = true;
    skip();
    return true;
}

void StoryPopup::skip() {
    // Comes before the close is started: the first step may run on the layer itself, and stopping
    // the layer's actions later would cancel it.
    stopLevelWork();
    // Stopping the layer's actions does not reach its children, so the narration is stopped here.
    // This also drops the pending closeNaturally() call.
    popup->stopAllActions();
    audio::AudioEngine::getInstance()->stopAllEffects();
    if (bonfire()) {
        TapButtonSound();
        skipButton->setOpacity(MarkedOpacity);
        skipButton->setScale(0.0f);
        // Without a hold the page is hidden and the level resumes at 0.5 + 0.5 = 1 s, and the
        // sheet has faded by 1.5 s.
        addCloseCarrier()->runAction(engine::Sequence::create(
            engine::FadeIn::create(BonfireFade), engine::DelayTime::create(BonfireSkipPause),
            engine::CallFunc::create([this] { park(); }), resumeSteps(StoryData::Close::Skip),
            engine::FadeOut::create(BonfireFade)));
        return;
    }
    TapSound();
    ScaleInOutEffectOnce(skipButton);
    if (input_->inputSwitch() == InputSwitch::TouchListener && data_.skipSwitchesTouchOff) {
        input_->off(InputSwitch::TouchListener);
    }
    addCloseCarrier()->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { park(); }), resumeSteps(StoryData::Close::Skip)));
}

// The order counts: yes_open is already clear and the input calls are made when atClose runs, and
// the first step is queued last, so its delay counts from here.
void StoryPopup::resume(StoryData::Close close) {
    yes_open = false;
    if (close == StoryData::Close::Natural) {
        input_->on();
    } else {
        // A touch-listener level that keeps its listener through a skip gets no call here,
        // matching the test in skip(). An event-dispatcher level gets it whatever the flag says.
        if (input_->inputSwitch() == InputSwitch::EventDispatcher || data_.skipSwitchesTouchOff) {
            input_->onAfter(data_.touchBackAfterSkip);
        }
        if (data_.keyBackAfterSkip.has_value()) {
            input_->keyBackAfter(*data_.keyBackAfterSkip);
        }
    }
    if (data_.atClose) {
        data_.atClose(close);
    }
    runFirstStep();
}

void StoryPopup::stopLevelWork() {
    switch (data_.skipStops) {
        case StoryData::SkipStops::Nothing:
            return;
        case StoryData::SkipStops::Actions:
            layer_->stopAllActions();
            return;
        case StoryData::SkipStops::ActionsAndOneShotTimers:
            layer_->stopAllActions();
            // Goes through input_ instead of unscheduling everything on the layer, as the next two
            // cases do.
            input_->cancelPending();
            return;
        case StoryData::SkipStops::ActionsAndTimers:
            layer_->stopAllActions();
            layer_->unscheduleAllCallbacks();
            return;
        case StoryData::SkipStops::ActionsTimersAndUpdate:
            layer_->stopAllActions();
            layer_->unscheduleAllCallbacks();
            layer_->unscheduleUpdate();
            return;
    }
}

// Does nothing without a first step. With the default 1 s delay and no hold, a bonfire's step
// comes 1.5 s after a natural close begins and 2 s after a skip. Stopping the carrier's actions in
// that time cancels it.
void StoryPopup::runFirstStep() {
    if (!data_.firstStep) {
        return;
    }
    firstStepCarrier_->runAction(
        engine::Sequence::create(engine::DelayTime::create(data_.firstStepDelay),
                                 engine::CallFunc::create([this] { data_.firstStep(); })));
}
