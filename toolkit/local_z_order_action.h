#pragma once

#include "platform/engine/engine.h"

// Sets its target's local z-order at the moment a sequence reaches it; takes no time. Ends drag
// returns: move home, then put the item back at its z-order.
class LocalZOrderAction : public engine::ActionInterval {
  public:
    static LocalZOrderAction* create(unsigned int z);

    bool initWithZ(unsigned int z);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    LocalZOrderAction* clone() const override;
    LocalZOrderAction* reverse() const override;

  private:
    unsigned int z_ = 0;
};
