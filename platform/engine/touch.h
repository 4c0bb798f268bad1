#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

// One finger on the screen. Locations are in design units, origin at the bottom-left.
class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // The platform moves the finger; the current location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
