#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "toolkit/level_input.h"
#include "toolkit/praise.h"
#include "toolkit/touch_chain.h"

class FlowerBouquet;

// What the bouquet's sub-views share: the set-up calls of a scene (screen name, promotion off),
// the popup background that guards their voices, a keyboard listener that is off for the first
// second, one touch listener and the hub's praise.
class FlowerBouquetViewFrame {
  public:
    static constexpr const char* BackgroundImage = "Complete_PopupBg.png";
    static constexpr const char* DoneImage = "Setting_Right.png";

    explicit FlowerBouquetViewFrame(engine::Layer& view) : input(view), view_(view) {}

    // Reports the screen name, switches the promotion off and adds the background at the window
    // centre.
    void begin(const std::string& screenName);
    void addKeyboardListener();
    // A one-by-one listener that runs the view's claimer on every touch, swallowing; the
    // dispatcher on. The touch point is stored in the view's space first.
    void addTouchListener(TouchClaimer view);
    // The hub's compliment, once, on the next frame.
    void scheduleAppreciation();

    // The hub this view belongs to (its parent).
    FlowerBouquet* hub() const;

    engine::Sprite* background = nullptr;
    engine::Vec2 touchPoint;
    LevelInput input;
    TouchChain touchChain;
    Praise praise;

  private:
    engine::Layer& view_;
};

// A view closed by its done shrinks to nothing after a pause and stays a child of the hub; an
// OpenView meanwhile cancels the shrink, so an open view is never left invisible.
void closeViewAfter(engine::Node* view, float pause, float shrink);
void reopenView(engine::Node* view);
