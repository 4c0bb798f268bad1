/*
 * Shows five germs among leaves and lets the player tap them away, each shrinking to nothing while
 * its icon changes. Lifting the finger after the last one starts the done button pulsing. The view
 * can be opened again after closing: done() sets the task's flag, has the hub check for completion
 * and closes the view, and OpenView() makes it take touches and the back key again. While it is
 * closed, open_ makes touchBegan decline what it hears.
 */
#include "levels/gifts/flower_bouquet_bug_view.h"

#include "levels/gifts/add_particle.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_hit.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {

// The three tables share one index: icon, germ and leaf i belong together and use picture number i
// + 1.
constexpr engine::Vec2 IconAt[FlowerBouquet_BugView::GermCount] = {
    {90, 703}, {97, 598}, {97, 487}, {97, 392}, {97, 282}};
constexpr engine::Vec2 GermAt[FlowerBouquet_BugView::GermCount] = {
    {281, 625}, {574, 658}, {270, 436}, {491, 353}, {635, 434}};
constexpr engine::Vec2 LeafAt[FlowerBouquet_BugView::GermCount] = {
    {257, 647}, {616, 596}, {250, 367}, {488, 299}, {628, 379}};

}  // namespace

FlowerBouquet_BugView* FlowerBouquet_BugView::create() {
    return makeNode<FlowerBouquet_BugView>();
}

bool FlowerBouquet_BugView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    frame.begin("quillmoor: FlowerBouquet_BugView");
    createSprite(this, "Leave_Popup.png", 384.0f, 512.0f);
    doneButton = createSprite(this, FlowerBouquetViewFrame::DoneImage, 720.0f, 755.0f, 1);
    for (int i = 0; i < GermCount; ++i) {
        const auto k = static_cast<size_t>(i);
        icons[k] =
            createSprite(this, numberedFile("LeavePopup_PanelBug_2_%d.png", i + 1), IconAt[i]);
        icons[k]->setScale(1.2f);
    }
    for (int i = 0; i < GermCount; ++i) {
        const auto k = static_cast<size_t>(i);
        germs[k] = createSprite(this, numberedFile("LeavePopup_UsedBug_%d.png", i + 1), GermAt[i]);
        germs[k]->setScale(1.5f);
    }
    // Drawn over the germs.
    for (int i = 0; i < GermCount; ++i) {
        leaves[static_cast<size_t>(i)] =
            createSprite(this, numberedFile("LeavePopup_Leaf_%d.png", i + 1), LeafAt[i]);
    }
    frame.addKeyboardListener();
    TouchClaimer view;
    view.name = "germ view";
    view.began = [this](engine::Touch* touch) { return touchBegan(touch->getLocation()); };
    view.ended = [this](engine::Touch*) {
        touchEnded();
        return TouchAnswer::Pass;
    };
    frame.addTouchListener(std::move(view));
    return true;
}

void FlowerBouquet_BugView::OpenView() {
    open_ = true;
    // Turns swallowing back on after done() switched it off; otherwise touches on the view would
    // also reach the hub below.
    frame.input.touchListener()->setSwallowTouches(true);
    frame.input.touchListenerOn();
    frame.input.keyBackOn();
    reopenView(this);
}

bool FlowerBouquet_BugView::germRemoved(int index) const {
    const engine::Sprite* germ = germs[static_cast<size_t>(index)];
    // The only action a germ is given is the 0.2 s shrink, so one that is running counts as gone.
    // That lets the lift of the very tap that hit the last germ find them all removed.
    return germ->getScale() == 0.0f || germ->getNumberOfRunningActions() > 0;
}

TouchAnswer FlowerBouquet_BugView::touchBegan(const engine::Vec2& world) {
    if (!open_) {
        return TouchAnswer::Decline;
    }
    // Ignored while the view itself runs an action. The button does not wait for the germs; only
    // its pulse does.
    if (getNumberOfRunningActions() == 0 && touchHits(doneButton, world)) {
        done();
    }
    for (int i = 0; i < GermCount; ++i) {
        engine::Sprite* germ = germs[static_cast<size_t>(i)];
        // The action check keeps a shrinking germ from being removed twice; at scale 0 its box is
        // empty and cannot be hit.
        if (germ->getNumberOfRunningActions() == 0 && touchHits(germ, world)) {
            removeGerm(i);
        }
    }
    return TouchAnswer::Pass;
}

void FlowerBouquet_BugView::done() {
    // Set before ViewDone(), so the flag already holds 1 when the hub checks.
    IsFloweViewDone = 1;
    if (FlowerBouquet* hub = frame.hub()) {
        hub->ViewDone();
    }
    TapSound();
    TapEffect(doneButton);
    frame.input.keyboardListener()->setEnabled(false);
    // The hub below hears touches again; this view hears none until it is opened again.
    frame.input.touchListener()->setSwallowTouches(false);
    // Cleared at once and not when the closing is over, so touches in between are declined.
    open_ = false;
    closeViewAfter(this, 0.5f, 0.2f);
}

void FlowerBouquet_BugView::removeGerm(int index) {
    frame.scheduleAppreciation();
    audio::AudioEngine::getInstance()->playEffect("germ kill 1.mp3", false, 1.0f, 0.0f, 1.0f);
    icons[static_cast<size_t>(index)]->setTexture(
        numberedFile("LeavePopup_PanelBug_1_%d.png", index + 1));
    engine::Sprite* germ = germs[static_cast<size_t>(index)];
    germ->runAction(engine::ScaleTo::create(0.2f, 0.0f));
    addParticle(this, germ->getPosition());
}

void FlowerBouquet_BugView::touchEnded() {
    engine::log("FlowerBouquet_BugView touch ended at (%.1f, %.1f)", frame.touchPoint.x,
                frame.touchPoint.y);
    // The pulse repeats for ever, so it must not be started a second time on a later lift.
    if (doneButton->getNumberOfRunningActions() > 0) {
        return;
    }
    for (int i = 0; i < GermCount; ++i) {
        if (!germRemoved(i)) {
            return;
        }
    }
    doneButton->runAction(
        engine::RepeatForever::create(engine::EaseBounceOut::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.3f, 1.0f)))));
}
