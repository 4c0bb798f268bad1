/*
 * Waits for the host's flag and image, then reveals the button and reports taps on it. update
 * checks on each frame and unschedules itself once the texture is set, so the image is applied a
 * single time. The owner places the public button sprite itself.
 */
#include "screenkit/more_app_btn_common.h"

#include "bridge/demo_class.h"
#include "screenkit/screen_factory.h"
#include "state/globals.h"

MoreAppBTNCommon* MoreAppBTNCommon::create() {
    return makeNode<MoreAppBTNCommon>();
}

bool MoreAppBTNCommon::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
    button = engine::Sprite::create();
    button->setPosition(10000, 10000);
    button->setVisible(false);
    addChild(button, 20);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_, this);
    scheduleUpdate();
    return true;
}

void MoreAppBTNCommon::update(float) {
    if (!isMoreAppShowFromService) return;
    // The flag can be up before the path is set or the file exists, so the check simply repeats on
    // the next frame.
    if (MoreAppPath.empty() || !engine::FileUtils::getInstance()->isFileExist(MoreAppPath)) return;
    button->setTexture(MoreAppPath);
    button->setVisible(true);
    unscheduleUpdate();
}

void MoreAppBTNCommon::Touch_Method(float seconds) {
    touchListener_->setEnabled(false);
    scheduleOnce([this](float) { touchListener_->setEnabled(true); }, seconds, "more_app_touch_on");
}

bool MoreAppBTNCommon::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The touch location is converted to this layer's space because the button's box is expressed
    // there.
    if (button->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        demoClass::MoreAppBTNOnClickListener(false);
    }
    // The touch is claimed even when it misses the button.
    return true;
}
