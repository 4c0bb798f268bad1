/*
 * Runs the bow task as two stages on one layer. A touch first picks one of four styles; half a
 * second later the buttons give way to the tying stage, where touchEnded measures each swipe
 * against the Steps row for the current step and tie moves on. The step is kept as the tag of
 * bowImage and selects both the table row and the picture. Once the bow is tied the done button
 * grows, and tapping it passes the style to the hub and removes the view.
 */
#include "levels/gifts/flower_bouquet_bow_popup.h"

#include "levels/gifts/add_particle.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_hit.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {

constexpr engine::Vec2 StyleAt[FlowerBouquet_BowPopup::StyleCount] = {
    {224, 643}, {532, 640}, {224, 381}, {532, 385}};
constexpr const char* RibbonSound = "ribbon tap.mp3";
// Five swipes of 20 fill the bar to 100, and the knob moves by 5 x 60 = 300 in the same time, from
// x = 232 to 532.
constexpr float StepPercent = 20.0f;
constexpr float KnobStep = 60.0f;

// The swipe each step asks for and where the guide arrow goes once it is made.
struct TyingStep {
    enum class Swipe { Up, Down, Left } swipe;
    bool arrowShown;
    float arrowRotation;
    engine::Vec2 arrowFrom;
    engine::Vec2 arrowTo;
};
// The row for step n is Steps[n - 1]. Its swipe is the one asked for now, but its arrow shows the
// one after it: row 1 asks for up and then sends the arrow down for row 2. The first arrow is
// therefore set in buildTyingStage, and the last row hides it. There must be TiedStep - 1 rows.
constexpr TyingStep Steps[] = {
    {TyingStep::Swipe::Up, true, 0.0f, {381, 500}, {381, 300}},
    {TyingStep::Swipe::Down, true, 0.0f, {381, 500}, {381, 300}},
    {TyingStep::Swipe::Down, true, 90.0f, {381, 414}, {231, 414}},
    {TyingStep::Swipe::Left, true, 180.0f, {381, 349}, {381, 499}},
    {TyingStep::Swipe::Up, false, 0.0f, {}, {}},
};

bool counts(TyingStep::Swipe swipe, const engine::Vec2& d) {
    using Swipe = TyingStep::Swipe;
    // Only the asked axis is checked, with y growing upwards: a slanted move of (120, 160) still
    // counts as up.
    switch (swipe) {
        case Swipe::Up:
            return d.y > FlowerBouquet_BowPopup::SwipeLength;
        case Swipe::Down:
            return d.y < -FlowerBouquet_BowPopup::SwipeLength;
        case Swipe::Left:
            return d.x < -FlowerBouquet_BowPopup::SwipeLength;
    }
    return false;
}

void guide(engine::Sprite* arrow, float rotation, const engine::Vec2& from,
           const engine::Vec2& to) {
    // The old loop never ends by itself and would go on moving the arrow alongside the new one.
    arrow->stopAllActions();
    arrow->setRotation(rotation);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(from), engine::MoveTo::create(1.0f, to))));
}

}  // namespace

FlowerBouquet_BowPopup* FlowerBouquet_BowPopup::create() {
    return makeNode<FlowerBouquet_BowPopup>();
}

bool FlowerBouquet_BowPopup::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    frame.begin("quillmoor: FlowerBouquet_BowPopup");
    selectionFrame = createSprite(this, "BowPopupselection.png", 384.0f, 512.0f);
    bowStyle = 0;
    for (int i = 0; i < StyleCount; ++i) {
        engine::Sprite* button = createSprite(this, "BowButton.png", StyleAt[i]);
        const engine::Size size = button->getContentSize();
        createSprite(button, numberedFile("BowButton_%d.png", i + 1), size.width / 2.0f,
                     size.height / 2.0f);
        styleButtons[static_cast<size_t>(i)] = button;
    }
    frame.addKeyboardListener();
    TouchClaimer view;
    view.name = "bow view";
    view.began = [this](engine::Touch* touch) {
        // Kept in the same space as frame.touchPoint, from which touchEnded subtracts it; the hit
        // tests take the world position instead.
        swipeStart = frame.touchPoint;
        touchBegan(touch->getLocation());
        return TouchAnswer::Pass;
    };
    view.ended = [this](engine::Touch*) {
        touchEnded();
        return TouchAnswer::Pass;
    };
    frame.addTouchListener(std::move(view));
    return true;
}

void FlowerBouquet_BowPopup::touchBegan(const engine::Vec2& world) {
    if (bowStyle == 0) {
        for (int i = 0; i < StyleCount; ++i) {
            if (touchHits(styleButtons[static_cast<size_t>(i)], world)) {
                chooseStyle(i + 1);
            }
        }
    }
    // The done button's box is empty until it has grown, so it cannot be hit before the bow is
    // tied.
    if (bowStyle != 0 && touchHits(doneButton, world)) {
        TapEffect(doneButton);
        if (FlowerBouquet* hub = frame.hub()) {
            hub->addBow(bowStyle);
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                           engine::RemoveSelf::create(true)));
        TapSound();
    }
}

void FlowerBouquet_BowPopup::chooseStyle(int style) {
    engine::Sprite* button = styleButtons[static_cast<size_t>(style - 1)];
    addParticle(this, button->getPosition());
    TapEffect(button);
    audio::AudioEngine::getInstance()->playEffect(RibbonSound, false, 1.0f, 0.0f, 1.0f);
    // Set at once, which closes the choice of style, while the stage follows 0.5 s later. The
    // listener is off meanwhile and comes back only after buildTyingStage has made the nodes that
    // the swipes work on.
    bowStyle = style;
    frame.input.off(InputSwitch::TouchListener);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                     for (engine::Sprite* b : styleButtons) {
                                         b->setPosition(ParkedPosition);
                                     }
                                     buildTyingStage();
                                     frame.input.touchListenerOn();
                                     frame.input.keyBackOn();
                                 })));
}

void FlowerBouquet_BowPopup::buildTyingStage() {
    tyingLayer = engine::Layer::create();
    addChild(tyingLayer);
    selectionFrame->setTexture("Flower_Bow_Popup.png");
    doneButton = createSprite(tyingLayer, FlowerBouquetViewFrame::DoneImage, 683.0f, 809.0f);
    doneButton->setScale(0.0f);
    bowImage = createSprite(tyingLayer, numberedFile("Flower_Bow_Color_%d_%d.png", bowStyle, 1),
                            388.0f, 567.0f);
    bowImage->setTag(1);
    createSprite(tyingLayer, "Flower_Bow_Progress_1.png", 385.0f, 810.0f);
    progressBar =
        engine::ProgressTimer::create(engine::Sprite::create("Flower_Bow_Progress_2.png"));
    progressBar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left edge and a change rate in x only make the bar grow from left to right
    // at full height.
    progressBar->setMidpoint({0.0f, 0.5f});
    progressBar->setBarChangeRate({1.0f, 0.0f});
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(385.0f, 810.0f);
    tyingLayer->addChild(progressBar);
    progressKnob = createSprite(tyingLayer, "Flower_Bow_Progress_3.png", 232.0f, 812.0f);
    guideArrow = createSprite(tyingLayer, "Common_hint_Arrow.png", 381.0f, 412.0f);
    // A swipe up.
    guide(guideArrow, 180.0f, {381.0f, 357.0f}, {381.0f, 557.0f});
}

void FlowerBouquet_BowPopup::touchEnded() {
    engine::log("FlowerBouquet_BowPopup touch ended at (%.1f, %.1f)", frame.touchPoint.x,
                frame.touchPoint.y);
    // The tying stage comes 0.5 s after the style, while the listener is off.
    if (bowStyle == 0 || bowImage == nullptr || doneButton->getNumberOfRunningActions() > 0) {
        return;
    }
    const int step = bowImage->getTag();
    // Keeps the index step - 1 within the five rows of Steps.
    if (step < 1 || step >= TiedStep) {
        return;
    }
    // A swipe that is too short or goes the wrong way changes nothing, so the player can simply
    // repeat the step.
    if (counts(Steps[step - 1].swipe, frame.touchPoint - swipeStart)) {
        tie(step);
    }
}

void FlowerBouquet_BowPopup::tie(int step) {
    audio::AudioEngine::getInstance()->playEffect(RibbonSound, false, 1.0f, 0.0f, 1.0f);
    const TyingStep& row = Steps[step - 1];
    if (row.arrowShown) {
        guide(guideArrow, row.arrowRotation, row.arrowFrom, row.arrowTo);
    } else {
        guideArrow->stopAllActions();
        guideArrow->setVisible(false);
    }
    // With style 2, step 1 sets tag 2 and Flower_Bow_Color_2_2.png, the bar to 20 and the knob to
    // 292. Step 5 sets tag 6, at which touchEnded stops taking swipes.
    bowImage->setTag(step + 1);
    bowImage->setTexture(numberedFile("Flower_Bow_Color_%d_%d.png", bowStyle, step + 1));
    progressBar->setPercentage(progressBar->getPercentage() + StepPercent);
    progressKnob->setPositionX(progressKnob->getPositionX() + KnobStep);
    if (step + 1 == TiedStep) {
        addParticle(this, bowImage->getPosition());
        // The pulse also brings the button up from scale 0, which gives it a box that can be
        // tapped.
        doneButton->runAction(
            engine::RepeatForever::create(engine::EaseBounceOut::create(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1.0f)))));
    }
}
