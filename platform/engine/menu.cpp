/*
 * Makes nodes tappable. A menu registers one touch listener that finds the item under the finger,
 * marks it selected, and activates it on release if the finger is still there. The touch callbacks
 * share selectedItem_: set when a touch is claimed, cleared when it ends or is cancelled, or when
 * the item or menu goes away. It is a plain pointer, so code that removes children has to clear it
 * first. Image items answer selection by switching which of their sprites is visible.
 */
#include "platform/engine/menu.h"

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

namespace engine {

// --- MenuItem ------------------------------------------------------------------------------------

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}
void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or the whole menu): keep it alive until it returns.
    retain();
    // Calling a copy keeps the running function alive if it replaces the item's callback through
    // setCallback.
    Callback callback = callback_;
    callback(this);
    release();
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- MenuItemImage -------------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    auto* item = new MenuItemImage();
    item->init();
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setCallback(callback);
    auto addImage = [item](const std::string& fileName) {
        Sprite* image = Sprite::create(fileName);
        // Bottom-left anchors line the images up at one corner, whatever their sizes.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        item->addChild(image);
        return image;
    };
    item->normal_ = addImage(normalImage);
    if (!selectedImage.empty()) item->selected_ = addImage(selectedImage);
    if (!disabledImage.empty()) item->disabled_ = addImage(disabledImage);
    item->setContentSize(item->normal_->getContentSize());
    item->showImage();
    return autoreleased(item);
}

// Disabled wins over selected, and a state without its own image keeps the normal one. Here
// selected_ is the sprite; the pressed flag of the same name is private to MenuItem and read
// through isSelected().
void MenuItemImage::showImage() {
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemImage::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image) image->setOpacity(opacity);
    }
}

void MenuItemImage::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Sprite* image : {normal_, selected_, disabled_}) {
        if (image) image->setColor(color);
    }
}

void MenuItemImage::selected() {
    // The flag must change first, because showImage reads it.
    MenuItem::selected();
    showImage();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showImage();
}

// --- Menu ----------------------------------------------------------------------------------------

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithArray(items);
    return autoreleased(menu);
}

Menu::~Menu() {
    if (listener_) listener_->release();
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    Size window = Director::getInstance()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z and so lie on top. Nulls use up no number: {a, null, b} gives
        // a 0 and b 1.
        if (item) addChild(item, z++);
    }
    listener_ = EventListenerTouchOneByOne::create();
    // Held until the destructor releases it.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A second finger is refused while an item is pressed; returning false leaves the touch
        // unclaimed.
        if (!enabled_ || selectedItem_ || !isShownOnScreen()) return false;
        MenuItem* item = itemForTouch(touch->getLocation());
        if (!item) return false;
        selectedItem_ = item;
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (!selectedItem_) return;
        // Sliding off the item only lifts its pressed look; sliding back restores it, since
        // selectedItem_ is kept meanwhile.
        if (itemForTouch(touch->getLocation()) == selectedItem_) {
            selectedItem_->selected();
        } else {
            selectedItem_->unselected();
        }
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        MenuItem* item = selectedItem_;
        // Cleared before the callback runs, as that may remove the item or the menu itself.
        selectedItem_ = nullptr;
        if (!item) return;
        item->unselected();
        // Fires only when the touch ends on the item it began on.
        if (itemForTouch(touch->getLocation()) == item) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& location) {
    // The reverse walk finds the topmost item only if the children are in drawing order.
    sortAllChildren();
    const std::vector<Node*>& children = getChildren();
    // Topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the hit box follow its scale and rotation: a 100 x
        // 40 item is tested against (0, 0) to (100, 40) however it is placed.
        Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit() {
    if (selectedItem_) {
        // Takes off the pressed look, which would otherwise still be there if the menu were shown
        // again.
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::onExit();
}

}  // namespace engine
