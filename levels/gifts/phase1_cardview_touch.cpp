/*
 * Handles the touches of the sorry card level. A category button sends the main panel out and its
 * sub-panel in; the done button reverses this, sets the category's flag and schedules the
 * completion check. A picture option swaps a texture on the card, while a text option starts the
 * pencil and uncovers a text. Opacity tells whether an arrow may be used, and running actions tell
 * whether an option may be tapped. Input is switched off for a time that covers each of these
 * animations, which keeps them from overlapping.
 */
#include <string>

#include "levels/gifts/phase1_cardview.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace {

constexpr const char* CheckPhaseCompleteKey = "Check_PhaseComplete";
constexpr float PanelWait = 0.2f;
// The incoming panel starts as the outgoing one arrives: 0.2 + 0.3 = 0.5. It is in place at 0.8 s,
// within the 1 s for which input is off.
constexpr float PanelFollow = 0.5f;
constexpr float PanelSlide = 0.3f;
constexpr float PenStroke = 1.2f;
constexpr float TextReveal = 3.0f;

constexpr const char* CategoryPrompts[Phase1_CardView::CategoryCount] = {
    "Choose the one that you like.mp3",  "Choose your favourite text.mp3",
    "Choose your favourite sticker.mp3", "Choose your favourite text.mp3",
    "select a nice design.mp3",          "Choose your favourite text.mp3",
    "select  the nice bow.mp3"};

// Where the dragging of a card picture may go without hiding the back-to-levels button.
const engine::Rect PanelStrip{engine::Vec2{0.0f, 50.0f}, engine::Size{200.0f, 900.0f}};

engine::Action* slideAfter(float wait, const engine::Vec2& to) {
    return engine::Sequence::create(engine::DelayTime::create(wait),
                                    engine::MoveTo::create(PanelSlide, to));
}

// The chosen option rocks until another is chosen.
engine::Action* rocking() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.4f, -3.0f), engine::RotateTo::create(0.4f, 0.0f),
        engine::RotateTo::create(0.4f, 3.0f), engine::RotateTo::create(0.4f, 0.0f)));
}

engine::FiniteTimeAction* penStroke(const engine::Vec2& to) {
    // Move and turn run side by side and end together, since 0.3 + 0.6 + 0.3 gives the 1.2 s of
    // PenStroke. Changing one means changing the other.
    return engine::Spawn::create(engine::MoveTo::create(PenStroke, to),
                                 engine::Sequence::create(engine::RotateTo::create(0.3f, -47.0f),
                                                          engine::RotateTo::create(0.6f, 13.0f),
                                                          engine::RotateTo::create(0.3f, -17.0f)));
}

// A bounding box is in the space of the node's parent, so the point must be too: inSub for
// children of a sub-panel, touchPoint for pictures lying directly on this layer.
bool hits(engine::Node* node, const engine::Vec2& point) {
    return node->getBoundingBox().containsPoint(point);
}

}  // namespace

void Phase1_CardView::levelTouchBegan(engine::Touch* touch) {
    SubPanel& sub = subPanel(currentCategory);
    const engine::Vec2 inSub = sub.layer->convertToNodeSpace(touch->getLocation());
    if (sub.nextArrow->getOpacity() == ReadyOpacity && hits(sub.nextArrow, inSub)) {
        turnPage(sub, 2);
    }
    // A turn to page 2 has just made this arrow ready within the same touch. What keeps one touch
    // from turning forth and back is the distance between the arrows, at heights 195 and 881.
    if (sub.previousArrow->getOpacity() == ReadyOpacity && hits(sub.previousArrow, inSub)) {
        turnPage(sub, 1);
    }
    if (hits(sub.doneButton, inSub)) {
        closeWithDone(currentCategory);
    }
    for (int k = 1; k <= CategoryCount; ++k) {
        if (isObjectIntersect(touchPoint, categoryButtons[static_cast<size_t>(k - 1)], this)) {
            openCategory(k);
            // Leaving here is essential: openCategory has changed currentCategory while sub still
            // refers to the former panel. Going on could walk eight picture options in a panel
            // that holds three texts.
            return;
        }
    }
    if (isPictureCategory(currentCategory) ? tryPictureOption(sub, inSub)
                                           : tryTextOption(sub, inSub)) {
        return;
    }
    // Only the pictures of categories 3 and 7 start a drag; those of 1 and 5 do not.
    for (int k : {3, 7}) {
        if (hits(pictureSlots[static_cast<size_t>(k - 1)], touchPoint)) {
            TapButtonSound();
            cardDrag = true;
            return;
        }
    }
}

void Phase1_CardView::levelTouchMoved(engine::Touch*) {
    // Outside x 0 to 200 and y 50 to 950 the button is hidden. Returning into the strip does not
    // show it again; lifting the finger does.
    if (cardDrag && !PanelStrip.containsPoint(touchPoint)) {
        backToLevels.button->setVisible(false);
    }
}

void Phase1_CardView::levelTouchEnded(engine::Touch*) {
    backToLevels.button->setVisible(true);
    cardDrag = false;
}

void Phase1_CardView::turnPage(SubPanel& sub, int page) {
    TapSound();
    input.offFor(0.4f);
    sub.nextArrow->setOpacity(page == 2 ? DimmedOpacity : ReadyOpacity);
    sub.previousArrow->setOpacity(page == 2 ? ReadyOpacity : DimmedOpacity);
    for (int n = 1; n <= PictureOptions; ++n) {
        engine::Sprite* option = sub.options[static_cast<size_t>(n - 1)];
        option->setScale(0.0f);
        // True when the option belongs to the page: for page 2, option 6 gives true == true and
        // grows, option 2 gives false == true and stays at 0. Growing takes 0.3 s, less than the
        // 0.4 s without input.
        if ((n > OptionsPerPage) == (page == 2)) {
            option->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
        }
    }
}

void Phase1_CardView::closeWithDone(int category) {
    SubPanel& sub = subPanel(category);
    TapSound();
    TapEffect(sub.doneButton);
    input.offFor(1.0f);
    sub.layer->runAction(slideAfter(PanelWait, {PanelHiddenX - topOffset, 0.0f}));
    mainPanel->runAction(slideAfter(PanelFollow, {-topOffset, 0.0f}));
    doneFlags[static_cast<size_t>(category - 1)] = true;
    // Runs after both slides have ended at 0.8 s and input is back at 1 s.
    scheduleOnce([this](float) { Check_PhaseComplete(); }, 1.1f, CheckPhaseCompleteKey);
}

void Phase1_CardView::openCategory(int category) {
    const auto index = static_cast<size_t>(category - 1);
    if (!promptFlags[index]) {
        promptFlags[index] = true;
        stopPromptThenPlay(CategoryPrompts[index]);
    }
    TapButtonSound();
    TapEffect(categoryButtons[index]);
    input.offFor(1.0f);
    currentCategory = category;
    mainPanel->runAction(slideAfter(PanelWait, {PanelHiddenX - topOffset, 0.0f}));
    subPanel(category).layer->runAction(slideAfter(PanelFollow, {-topOffset, 0.0f}));
}

void Phase1_CardView::stopOptions(std::vector<engine::Sprite*>& options) {
    for (engine::Sprite* option : options) {
        option->stopAllActions();
        // Rocking can be cut short at up to 3 degrees either way, so the option is set upright
        // again.
        option->setRotation(0.0f);
    }
}

void Phase1_CardView::markChosen(engine::Sprite* chosen) {
    TapButtonSound();
    TapEffect(chosen);
    chosen->runAction(rocking());
}

bool Phase1_CardView::tryPictureOption(SubPanel& sub, const engine::Vec2& point) {
    for (int n = 1; n <= PictureOptions; ++n) {
        engine::Sprite* option = sub.options[static_cast<size_t>(n - 1)];
        // The chosen option rocks without end, so its action count stays above 0 and tapping it
        // again does nothing until another choice stops it.
        if (!hits(option, point) || option->getNumberOfRunningActions() != 0) {
            continue;
        }
        // Has to precede markChosen, whose new rocking it would otherwise stop.
        stopOptions(sub.options);
        appriciation();
        markChosen(option);
        input.offFor(0.5f);
        // Not null here, because levelTouchBegan sends only odd categories to this method.
        engine::Sprite* slot = pictureSlots[static_cast<size_t>(currentCategory - 1)];
        slot->setTexture(numbered("ph1_card_SubPanelUse", currentCategory, n));
        particleLayer->ResetParticle(false, slot->getPosition(), 0.0f);
        playSparkle();
        return true;
    }
    return false;
}

bool Phase1_CardView::tryTextOption(SubPanel& sub, const engine::Vec2& point) {
    for (int n = 1; n <= TextOptions; ++n) {
        engine::Sprite* option = sub.options[static_cast<size_t>(n - 1)];
        if (!hits(option, point) || option->getNumberOfRunningActions() != 0) {
            continue;
        }
        stopOptions(sub.options);
        markChosen(option);
        // Covers the two strokes of 1.2 s each as well as the 3 s in which the text appears.
        input.offFor(4.0f);
        writeText(n);
        return true;
    }
    return false;
}

void Phase1_CardView::writeText(int option) {
    pencil->setTexture("ph1_cardview_pensil" + std::to_string(currentCategory) + ".png");
    pencil->setPosition(498.0f, 630.0f);
    pencil->setRotation(-17.0f);
    pencil->runAction(engine::Sequence::create(penStroke({514.0f, 587.0f}),
                                               penStroke({537.0f, 526.0f}),
                                               engine::Place::create(ParkedPosition)));
    particleLayer->ResetParticle(false, {498.0f, 550.0f}, 2.5f);
    // The sparkle sounds just after the pencil is parked, which happens at 2 * 1.2 = 2.4 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                       engine::CallFunc::create([this] { playSparkle(); })));

    // All text categories share the tag, so a new text replaces the old one even if that came from
    // another category. The removal must precede addChild, or the tag could find the new text.
    if (getChildByTag(TextTag) != nullptr) {
        removeChildByTag(TextTag);
    }
    const engine::Vec2 fit = FitScale();
    const engine::Vec2 at{445.0f * fit.x, 700.0f * fit.y};
    engine::Sprite* text =
        engine::Sprite::create(numbered("ph1_card_TextUse", currentCategory, option));
    text->setPosition(at);
    engine::ProgressTimer* reveal = engine::ProgressTimer::create(text);
    reveal->setType(engine::ProgressTimer::Type::BAR);
    reveal->setPosition(at);
    // It grows from its top edge downwards.
    reveal->setMidpoint({0.5f, 1.0f});
    // Nothing changes across and everything changes in height: at 50 percent the upper half shows
    // in full width.
    reveal->setBarChangeRate({0.0f, 1.0f});
    reveal->setPercentage(0.0f);
    addChild(reveal, 0, TextTag);
    reveal->runAction(engine::ProgressTo::create(TextReveal, 100.0f));
}
