#pragma once

#include "platform/engine/node.h"

namespace engine {

// A window-sized node placed by its bottom-left corner that scales and rotates about its centre.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace engine
