/*
 * Sets up a bouquet sub-view's background, input and praise, and closes or reopens such a view. A
 * view calls begin first, since the praise takes the background as its guard. Closing is a tagged
 * action, which lets reopening cancel it without touching the view's other actions.
 */
#include "levels/gifts/flower_bouquet_view_frame.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "levels/gifts/flower_bouquet.h"
#include "screenkit/helpers.h"

namespace {
constexpr int CloseActionTag = 0xb0c1;
constexpr const char* AppreciationKey = "Appreciation";
}  // namespace

void FlowerBouquetViewFrame::begin(const std::string& screenName) {
    GoogleAnalytics::sendScreen(screenName);
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(&view_, BackgroundImage, window.width / 2.0f, window.height / 2.0f);
    praise.table = flowerBouquetProfile().praise;
    // Copies the pointer, so the background must already exist.
    praise.guard = background;
}

void FlowerBouquetViewFrame::addKeyboardListener() {
    input.addKeyboardListener(1.0f, LevelInput::KeyStart::OffThenOn);
}

void FlowerBouquetViewFrame::addTouchListener(TouchClaimer view) {
    // The claimer joins the chain before the listener that runs it is added.
    touchChain.add(std::move(view));
    input.addTouchListener(
        touchChain,
        [this](engine::Touch* touch) {
            touchPoint = view_.convertToNodeSpace(touch->getLocation());
        },
        true);
    input.touchListener()->setSwallowTouches(true);
}

void FlowerBouquetViewFrame::scheduleAppreciation() {
    view_.scheduleOnce([this](float) { praise.Appreciation(); }, 0.0f, AppreciationKey);
}

// Null when the view has no parent or its parent is not the bouquet, so callers must check.
FlowerBouquet* FlowerBouquetViewFrame::hub() const {
    return dynamic_cast<FlowerBouquet*>(view_.getParent());
}

void closeViewAfter(engine::Node* view, float pause, float shrink) {
    engine::Action* close = engine::Sequence::create(engine::DelayTime::create(pause),
                                                     engine::ScaleTo::create(shrink, 0.0f));
    // The tag is on the whole sequence, so stopping it cancels the pause as well as the shrink.
    close->setTag(CloseActionTag);
    view->runAction(close);
}

void reopenView(engine::Node* view) {
    view->stopAllActionsByTag(CloseActionTag);
    // Needed even when no close is running: a finished one has left the scale at 0.
    view->setScale(1.0f);
}
