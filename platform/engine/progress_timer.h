#pragma once

#include "platform/engine/node.h"

namespace engine {

class Sprite;

// Shows a part of a sprite that grows with a percentage: a bar that fills from its midpoint
// along the axes its change rate names.
class ProgressTimer : public Node {
  public:
    enum class Type { BAR };

    // Holds the sprite (retained); takes over its colour and opacity. nullptr shows nothing.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    // Kept within 0..100 (non-finite values read as 0).
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The point (0..1 of the sprite) the bar grows from; clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // How much each axis follows the percentage: (1, 0) grows in x only, (0, 1) in y only.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // The shown part of the sprite, as fractions (0..1) of its box: origin and size.
    Rect getVisibleFraction() const;

    void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas) override;

  protected:
    ProgressTimer() = default;

  private:
    Type type_ = Type::BAR;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    Sprite* sprite_ = nullptr;
};

}  // namespace engine
