/*
 * Answers taps on the panel and ends the level. A sprite with a running action counts as busy, so
 * plain delays put on the arrows and the toggle work as locks. The actions of nextPageArrow also
 * lock the category buttons, whichever page is showing. A category tap advances that category's
 * variant, marks it visited and swaps its pictures, and endTest, run on each touch, closes the
 * level once all ten are visited.
 */
#include <string>

#include "levels/dinner/wedding_hall.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

using namespace wedding_hall;

namespace {

constexpr float ArrowRestSeconds = 2.0f;
constexpr float CategoryRestSeconds = 0.5f;
constexpr float PanelSlideSeconds = 0.5f;
constexpr float EndPopupPause = 4.0f;

engine::FiniteTimeAction* bouncePulse(float low) {
    return engine::EaseBounceOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, low), engine::ScaleTo::create(0.2f, 1.0f)));
}

bool busy(const engine::Node* node) {
    return node->getNumberOfRunningActions() > 0;
}

}  // namespace

void Wedding_Hall::levelTouchBegan(engine::Touch*) {
    // The toggle and the arrows act first; the category buttons and the end test run after them
    // on the same touch.
    tryPanelControls();
    tryCategories();
    endTest();
}

bool Wedding_Hall::arrowAnswers(engine::Sprite* arrow) const {
    // Opacity must equal ReadyOpacity exactly, so a dimmed arrow does not answer; this is what
    // keeps pageNo at 1 or 2. A resting toggle blocks both arrows too, since they move while the
    // panel slides.
    return arrow->getBoundingBox().containsPoint(touchPoint) &&
           arrow->getOpacity() == ReadyOpacity && !busy(arrow) && !busy(panelToggle);
}

bool Wedding_Hall::tryPanelControls() {
    if (arrowAnswers(previousPageArrow)) {
        turnPage(previousPageArrow, -1);
        return true;
    }
    if (arrowAnswers(nextPageArrow)) {
        turnPage(nextPageArrow, 1);
        return true;
    }
    if (panelToggle->getBoundingBox().containsPoint(touchPoint) && !busy(panelToggle)) {
        tapToggle();
        return true;
    }
    return false;
}

void Wedding_Hall::turnPage(engine::Sprite* arrow, int step) {
    TapSound();
    // Delay and pulse run side by side, and the longer delay sets the rest at 2 seconds; on the
    // next-page arrow it holds the category buttons as well.
    arrow->runAction(engine::DelayTime::create(ArrowRestSeconds));
    arrow->runAction(bouncePulse(0.9f));
    pageNo += step;
    if (step < 0) {
        nextPageArrow->setOpacity(ReadyOpacity);
        if (pageNo == 1) {
            previousPageArrow->setOpacity(DimmedOpacity);
        }
    } else {
        previousPageArrow->setOpacity(ReadyOpacity);
        if (pageNo == 2) {
            nextPageArrow->setOpacity(DimmedOpacity);
        }
    }
    fun_manage_button();
}

void Wedding_Hall::fun_manage_button() {
    for (int i = 0; i < CategoryCount; ++i) {
        buttons[static_cast<size_t>(i)]->setScale(0.0f);
        boxes[static_cast<size_t>(i)]->setScale(0.0f);
    }
    // Page 1 covers 0 to 4 and page 2 covers 5 to 9: from (2 - 1) × 5 up to but not including 2 ×
    // 5.
    for (int k = (pageNo - 1) * ButtonsPerPage; k < pageNo * ButtonsPerPage; ++k) {
        engine::log("\n Button = %d", k);
        boxes[static_cast<size_t>(k)]->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        buttons[static_cast<size_t>(k)]->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    }
}

void Wedding_Hall::tapToggle() {
    TapSound();
    panelToggle->runAction(engine::DelayTime::create(ArrowRestSeconds));
    ++panelToggleCount;
    fun_hide_panel();
}

void Wedding_Hall::fun_hide_panel() {
    // The count starts at 1, so the first tap makes it 2 and sends the panel down. With I5_Width
    // at 0 the two heights are 250 - 240 = 10 and -190 - 240 = -430.
    const bool up = panelToggleCount % 2 == 1;
    const float y = (up ? 250.0f : -190.0f) - static_cast<float>(I5_Width) + PanelBaseY;
    panelToggle->setTexture(up ? "Show_btn.png" : "Hide_btn.png");
    const auto slide = [y](engine::Node* node, float x) {
        node->runAction(engine::MoveTo::create(PanelSlideSeconds, {x, y}));
    };
    for (int i = 0; i < CategoryCount; ++i) {
        slide(buttons[static_cast<size_t>(i)], buttonX(i));
        slide(boxes[static_cast<size_t>(i)], buttonX(i));
    }
    // This move also makes nextPageArrow busy, so the category buttons stay locked for the
    // half-second slide, starting with the very touch that tapped the toggle.
    slide(nextPageArrow, NextArrowX);
    slide(previousPageArrow, PreviousArrowX);
    slide(panel, PanelBackgroundX);
}

void Wedding_Hall::tryCategories() {
    for (int i = 0; i < CategoryCount; ++i) {
        // The first hit puts a delay on nextPageArrow, so later passes fail the busy test and one
        // touch changes at most one category.
        if (buttons[static_cast<size_t>(i)]->getBoundingBox().containsPoint(touchPoint) &&
            !busy(nextPageArrow)) {
            tapCategory(i);
        }
    }
}

void Wedding_Hall::tapCategory(int category) {
    const auto k = static_cast<size_t>(category);
    nextPageArrow->runAction(engine::DelayTime::create(CategoryRestSeconds));
    buttons[k]->runAction(bouncePulse(0.7f));
    boxes[k]->runAction(bouncePulse(0.7f));
    visited[k] = 1;
    // Counters run 1 to 5: set-up shows 1, the first tap gives 2, and a tap at 5 wraps to 1.
    var_dis_counter[k] = var_dis_counter[k] >= VariantCount ? 1 : var_dis_counter[k] + 1;
    currentCategory = category;
    engine::log("*****var_index=%d*******", category);
    appriciation();
    fun_manage_display();
}

void Wedding_Hall::addBurstAt(engine::Node* picture) {
    auto* burst = engine::ParticleSystemQuad::create("ToolCompleteParticle.plist");
    const engine::Vec2 fit = FitScale();
    burst->setScaleX(fit.x);
    burst->setScaleY(fit.y);
    burst->setPosition(picture->getPosition());
    // A finished burst leaves the layer; without this every tap would keep one or two for good.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 10000);
}

void Wedding_Hall::fun_manage_display() {
    const auto k = static_cast<size_t>(currentCategory);
    const Category& category = Categories[k];
    engine::log("\n var_dis_counter[%d]=%d", currentCategory, var_dis_counter[k]);
    // Category 0 at variant 2 gives wh_used_food_2.png.
    const std::string file = category.filePrefix + std::to_string(var_dis_counter[k]) + ".png";
    addBurstAt(decorations[static_cast<size_t>(category.firstBurst)]);
    if (category.secondBurst >= 0) {
        addBurstAt(decorations[static_cast<size_t>(category.secondBurst)]);
    }
    // One category can own several pictures, such as the four chairs of category 8, and all of
    // them change, though bursts play on two at most.
    for (size_t i = 0; i < Decorations.size(); ++i) {
        if (Decorations[i].category == currentCategory) {
            decorations[i]->setTexture(file);
        }
    }
    audio::AudioEngine::getInstance()->playEffect("PARTICLE.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Wedding_Hall::endTest() {
    for (int seen : visited) {
        if (seen != 1) {
            return;
        }
    }
    if (isDecorationDone) {
        return;
    }
    input.off();
    isDecorationDone = true;
    addParticleLayer(100);
    particleLayer->ResetParticle(true, PhaseBurstPoint, 0.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(EndPopupPause),
                                       engine::CallFunc::create([this] { addWellDonePopup(); })));
}
