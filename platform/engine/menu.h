#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Sprite;

// A node that can be tapped as part of a Menu. The callback receives the item as sender.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    void setCallback(const Callback& callback) { callback_ = callback; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    virtual void selected();
    virtual void unselected();
    // Runs the callback (when enabled).
    virtual void activate();
    // The item's box in the menu's space.
    Rect rect() const;

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn as an image: the normal image, the selected one while pressed, the disabled one
// when disabled (each falls back to the normal image). The item's size is the normal image's.
// Its opacity and colour reach its images.
class MenuItemImage : public MenuItem {
  public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void selected() override;
    void unselected() override;

  private:
    MenuItemImage() = default;
    void showImage();

    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

// A window-sized holder of items, placed with its origin at the window centre (game code usually
// moves it to (0, 0)). A touch that begins on a visible, enabled item of a visible menu is claimed
// and swallowed; the item's callback runs when the touch ends on that same item. An invisible menu
// (or one with an invisible ancestor) takes no touches.
class Menu : public Layer {
  public:
    static Menu* create();
    template <typename... Items>
    static Menu* create(MenuItem* item, Items*... items) {
        return createWithArray({item, items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    bool initWithArray(const std::vector<MenuItem*>& items);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, or nullptr.
    MenuItem* getSelectedItem() const { return selectedItem_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;

  private:
    Menu() = default;
    MenuItem* itemForTouch(const Vec2& location);
    bool isShownOnScreen() const;

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
