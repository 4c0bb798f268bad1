#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
    // Both axes stretched to the frame: no borders, no cropping.
    EXACT_FIT,
    // The design size is the frame size.
    UNKNOWN,
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger of an input batch: an id the platform chose and a position.
struct TouchPoint {
    intptr_t id = 0;
    Vec2 position;
};

// The drawing surface: a frame size in pixels (a window's, or none headless) and the design
// resolution the game works in. Input enters here: touches in frame pixels (origin top-left, as
// windows report them) or directly in design units, and keys. With multi-touch off (the default)
// only the first finger down is followed; others are dropped until it lifts.
class GLView : public Ref {
  public:
    // Headless: a frame of 768 x 1024 until setFrameSize.
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& viewName) { viewName_ = viewName; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The frame size until a design resolution is set.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const;
    float getScaleY() const;
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    // Drawing-surface attributes, as the app asks for them.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
    };
    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& getSurfaceAttributes();

    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled() const { return multipleTouch_; }

    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    // A batch of fingers in one phase, in frame pixels with the origin at the top-left.
    void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& framePoints);
    // The same in design units, origin bottom-left (the test driver's taps).
    void handleTouchesInDesignUnits(TouchPhase phase, const std::vector<TouchPoint>& designPoints);
    void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);
    // Ends every finger still down (focus loss), cancelling it.
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return active_.size(); }

    ~GLView() override;

  private:
    GLView() = default;

    struct Active {
        intptr_t platformId;
        Touch* touch;
    };

    std::string viewName_;
    Size frameSize_{768, 1024};
    Size designSize_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    bool multipleTouch_ = false;
    std::vector<Active> active_;
};

}  // namespace engine
