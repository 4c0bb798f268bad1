#pragma once

#include "platform/engine/node.h"

namespace engine {

// Draws its children only where its stencil node's pixels have an alpha above the threshold
// (or, inverted, only where they do not). The stencil node itself is never shown. Nested
// clipping nodes intersect their regions.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    // Retains the stencil.
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    // 0..1; a fragment of the stencil counts when its alpha is above the threshold. The default 1
    // lets every drawn pixel of the stencil count, whatever its alpha (the box of its quads).
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    ClippingNode() = default;

  private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
