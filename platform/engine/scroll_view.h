#pragma once

#include "platform/engine/layer.h"

namespace engine {

class EventListenerTouchOneByOne;

// A window onto a larger container: children go into the container, only the part inside the
// view size shows, and a finger dragged in the view moves the container along the scroll
// direction, kept between the offsets where its edges meet the view's.
class ScrollView : public Layer {
  public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // A container is made when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The container's size (the scrolled content), not the view's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return container_; }

    // The container's position in the view. Offsets outside the allowed range are clamped.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves there over `seconds` (clamped at the end like any offset).
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The offsets at which the content's far and near edges meet the view's.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    bool isDragging() const { return dragging_; }

    // Children are added to the container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    ScrollView() = default;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    Vec2 clampOffset(const Vec2& offset) const;
    bool isInView(const Vec2& worldPoint) const;

    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    Node* container_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool dragging_ = false;
};

}  // namespace engine
