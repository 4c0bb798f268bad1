/*
 * Checks when menu items fire, how hidden menus let touches through, and that items or the whole
 * menu can disappear while a touch is in progress. Callbacks record the tag of their item in
 * fired_, and a listener on the scene beneath counts the touches that the menu did not take, so
 * each test can see both who reacted and who was passed over. SetUp calls the base version first,
 * because the pictures and nodes need its folder and scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/menu.h"
#include "platform/engine/sprite.h"

namespace engine_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// A settings-style menu: two 100 x 50 items over a level that listens for every touch.
class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto makeItem = [this](int tag, Vec2 position) {
            // Arguments are evaluated before the call, so the picture is on disk when create runs.
            // Both items share it, which makes each 100 x 50.
            auto* item = engine::MenuItemImage::create(
                writePicture("button.png", 100, 50), "button.png", [this](engine::Ref* sender) {
                    fired_.push_back(static_cast<engine::Node*>(sender)->getTag());
                });
            item->setTag(tag);
            item->setPosition(position);
            return item;
        };
        home_ = makeItem(1000, Vec2(200, 300));
        next_ = makeItem(1006, Vec2(200, 400));
        menu_ = engine::Menu::create(home_, next_);
        // With the menu at the origin, item positions are also scene positions and can be used
        // directly as touch points.
        menu_->setPosition(Vec2::ZERO);
        scene_->addChild(menu_, 10);

        auto* level = engine::EventListenerTouchOneByOne::create();
        level->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++levelTouches_;
            // Claims the touch, but is reached only if the menu above did not swallow it.
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(level, scene_);
    }

    engine::Menu* menu_ = nullptr;
    engine::MenuItemImage* home_ = nullptr;
    engine::MenuItemImage* next_ = nullptr;
    std::vector<int> fired_;
    int levelTouches_ = 0;
};

TEST_F(MenuTest, AnItemFiresOnlyWhenTheTouchEndsOnIt) {
    struct Case {
        const char* name;
        Vec2 begin;
        Vec2 end;
        std::vector<int> fired;
        int levelTouches;
    };
    // Items are centred on their position: next covers x 150 to 250 and y 375 to 425, so (249,
    // 424) is just inside. Home ends at y 325, so (200, 360) lies in the gap between the two. A
    // touch belongs to whatever it began on, so sliding onto an item from elsewhere never fires
    // it.
    const std::vector<Case> cases = {
        {"tap on home", {200, 300}, {210, 310}, {1000}, 0},
        {"tap near the edge of next", {249, 424}, {249, 424}, {1006}, 0},
        {"begins on home, ends off it", {200, 300}, {200, 360}, {}, 0},
        {"begins on home, ends on next", {200, 300}, {200, 400}, {}, 0},
        {"begins beside the items: the level gets it", {400, 300}, {200, 300}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired_.clear();
        levelTouches_ = 0;
        touch(TouchPhase::Began, c.begin);
        touch(TouchPhase::Moved, c.end);
        touch(TouchPhase::Ended, c.end);
        EXPECT_EQ(fired_, c.fired);
        EXPECT_EQ(levelTouches_, c.levelTouches);
    }
}

TEST_F(MenuTest, AnInvisibleMenuOrItemTakesNoTaps) {
    menu_->setVisible(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(fired_.empty());
    // The hidden menu does not swallow, so the level gets the touch.
    EXPECT_EQ(levelTouches_, 1);

    menu_->setVisible(true);
    home_->setVisible(false);
    tap(Vec2(200, 300));
    EXPECT_TRUE(fired_.empty());
    // The count runs on from 1: hiding a single item lets the touch through just as hiding the
    // menu did.
    EXPECT_EQ(levelTouches_, 2);

    home_->setVisible(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(fired_, std::vector<int>{1000});
}

TEST_F(MenuTest, ItemsAreSizedByTheirImageAndPassOpacityToIt) {
    EXPECT_EQ(home_->getContentSize(), engine::Size(100, 50));
    home_->setScale(0.5f, 2);
    // 100 * 0.5 = 50; the bounding box includes the scale, while the content size does not.
    EXPECT_FLOAT_EQ(home_->getBoundingBox().size.width, 50);
    home_->setOpacity(200);
    EXPECT_EQ(home_->getOpacity(), 200);
    EXPECT_EQ(home_->getNormalImage()->getOpacity(), 200);
}

TEST_F(MenuTest, ACallbackMayRemoveTheWholeMenu) {
    // The callback removes the menu that is still handling the tap which called it.
    home_->setCallback([this](engine::Ref*) { menu_->removeFromParent(); });
    tap(Vec2(200, 300));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tap(Vec2(200, 300));
    // The menu took the first tap; the second meets an empty scene and is the only one the level
    // counts.
    EXPECT_EQ(levelTouches_, 1);
}

TEST_F(MenuTest, AnItemRemovedWhilePressedIsForgotten) {
    touch(TouchPhase::Began, Vec2(200, 300));
    menu_->removeChild(home_);
    // Lets a frame pass, so that the touch ends only after the engine has been through a full step
    // without the item.
    frames(1);
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    touch(TouchPhase::Ended, Vec2(200, 300));

    touch(TouchPhase::Began, Vec2(200, 400));
    // The same with next pressed, this time emptying the menu in one call and adding a move before
    // the end.
    menu_->removeAllChildren();
    frames(1);
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
    touch(TouchPhase::Moved, Vec2(200, 410));
    touch(TouchPhase::Ended, Vec2(200, 410));
    // Covers both gestures: neither removed item fired.
    EXPECT_TRUE(fired_.empty());
}

}  // namespace
}  // namespace engine_test
