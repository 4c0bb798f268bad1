/*
 * Builds the level's corner menu and carries out its buttons. A tap reaches ActionOnSettingPanel,
 * which checks that leaving is allowed, stops pending work and hands over to leaveForLevelScreen
 * or leaveForNeighbour. Both switch input off and arm a timer on the panel that makes the actual
 * change. Once leaving_ is set, further taps are ignored.
 */
#include "toolkit/setting_panel.h"

#include "bridge/demo_class.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "state/globals.h"

namespace {

// Neither the panel's nor the level's pending work may run while the panel takes the level away.
void stopPendingWork(engine::Node* node) {
    if (node == nullptr) return;
    node->stopAllActions();
    node->unscheduleUpdate();
    node->unscheduleAllCallbacks();
}

}  // namespace

SettingPanel* SettingPanel::create() {
    return makeNode<SettingPanel>();
}

bool SettingPanel::init() {
    if (!engine::Layer::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void SettingPanel::setSettingPanel(bool withPrevious, bool withNext, int) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const auto callback = [this](engine::Ref* sender) { ActionOnSettingPanel(sender); };
    auto makeItem = [&](const std::string& file, int tag) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(file, file, callback);
        item->setScale(fit.x, fit.y);
        item->setTag(tag);
        return item;
    };

    std::vector<engine::MenuItem*> items;
    homeButton = makeItem("Setting_1_1.png", HomeTag);
    // With a fit of 1, a window height of 600 and I5_Height at 0, the home button sits at (55,
    // 545).
    homeButton->setPosition(55 * fit.x,
                            win.height - 55 * fit.y + 3.0f * static_cast<float>(I5_Height));
    items.push_back(homeButton);
    const engine::Vec2 home = homeButton->getPosition();
    if (withPrevious) {
        previousButton = makeItem("back11.png", PreviousTag);
        // The step down is the home button's scaled width plus a gap of 10: a width of 80 puts
        // this button 90 below home.
        previousButton->setPosition(home.x,
                                    home.y - homeButton->getBoundingBox().size.width - 10 * fit.y);
        items.push_back(previousButton);
    }
    if (withNext) {
        nextButton = makeItem("next_btn11.png", NextTag);
        nextButton->setPosition(win.width - 70 * fit.x, home.y);
        items.push_back(nextButton);
    }
    menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the item positions above count from the panel's own origin.
    menu->setPosition(0, 0);
    addChild(menu);
}

void SettingPanel::ShowSettingPanel() {
    // The menu is null until setSettingPanel has run, so showing or hiding before that does
    // nothing.
    if (menu != nullptr) menu->setVisible(true);
}

void SettingPanel::HideSettingPanel() {
    if (menu != nullptr) menu->setVisible(false);
}

void SettingPanel::ActionOnSettingPanel(engine::Ref* sender) {
    if (FlagViewOpen || dot || yes_open || leaving_) return;
    auto* item = dynamic_cast<engine::MenuItemImage*>(sender);
    if (item == nullptr) return;
    const int tag = item->getTag();
    // A neighbour that does not exist (before the first level, after the last, or not built yet) changes
    // nothing at all: the steps below would switch input off with no scene change to bring it
    // back.
    const int step = tag == PreviousTag ? -1 : (tag == NextTag ? 1 : 0);
    if (step != 0 && !hasLevel(replace_scene_value + step)) return;

    // Must come before the leave methods, because it removes every timer on the panel and would
    // cancel the one they arm.
    stopPendingWork(this);
    audio::AudioEngine::getInstance()->stopAllEffects();
    if (tag == HomeTag) {
        leaving_ = true;
        leaveForLevelScreen();
    } else if (step != 0 && item->getOpacity() == ReadyOpacity) {
        leaving_ = true;
        leaveForNeighbour(item, step);
    }
}

void SettingPanel::leaveForLevelScreen() {
    audio::AudioEngine::getInstance()->stopAllEffects();
    engine::Node* level = getParent();
    stopPendingWork(level);
    auto* director = engine::Director::getInstance();
    // Input goes off before the half-second wait, so no second tap can arrive while the change is
    // pending.
    director->getEventDispatcher()->setEnabled(false);
    if (level != nullptr) level->pause();
    TapSound();
    // Armed on the panel rather than on the level, whose own work has just been stopped and
    // paused.
    scheduleOnce(
        [](float) {
            demoClass::Show_Banner();
            demoClass::ShowFullScreenAd();
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(0.1f, LevelScreen::createScene()));
        },
        0.5f, "setting_panel_home");
}

void SettingPanel::leaveForNeighbour(engine::MenuItemImage* button, int step) {
    stopPendingWork(getParent());
    auto* director = engine::Director::getInstance();
    director->getTextureCache()->removeAllTextures();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();

    button->setOpacity(200);
    const engine::Vec2 fit = FitScale();
    const float avg = avgFit();
    // Both animations last 0.2 s, the same as the timer below. With a fit of 1 the previous button
    // shrinks to 0.9 and returns to 1, while the next button ends 1.1 high.
    if (step < 0) {
        button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * avg),
                                                   engine::ScaleTo::create(0.1f, avg)));
    } else {
        button->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * fit.x, 0.9f * fit.y),
                                     engine::ScaleTo::create(0.1f, fit.x, 1.1f * fit.y)));
    }
    audio::AudioEngine::getInstance()->stopAllEffects();
    // ActionOnSettingPanel has already checked with hasLevel that this level exists. From 4 a step
    // of -1 gives 3, and the timer's callback opens whatever number stands here when it fires.
    replace_scene_value += step;
    director->getEventDispatcher()->setEnabled(false);
    scheduleOnce(
        [this](float) {
            TapButtonSound();
            openLevel(replace_scene_value, LevelColumn::Replay);
            // Kept last, since leaving the parent may destroy the panel and nothing may touch its
            // members afterwards.
            removeFromParent();
        },
        0.2f, "setting_panel_neighbour");
}
