/*
 * Clips children by drawing the stencil node into one bit of the canvas's stencil plane, then
 * drawing the children with a test on that bit. Nested clipping nodes on the same canvas take
 * different bits and test the outer ones as well, which intersects their regions. A stencil
 * without a parent gets its enter, exit and cleanup calls from this node; one that has a parent is
 * left to it.
 */
#include "platform/engine/clipping_node.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/canvas.h"

namespace engine {
namespace {

// One stencil bit a nesting level, tracked per canvas: render textures draw into canvases of
// their own while a scene is being drawn.
struct ActiveClip {
    const render::Canvas* canvas;
    uint8_t bit;
};
// An entry exists only while its node's children are being drawn, so the list mirrors the nesting
// of visit calls.
std::vector<ActiveClip>& activeClips() {
    static std::vector<ActiveClip> clips;
    return clips;
}

uint8_t activeBitsOn(const render::Canvas& canvas) {
    uint8_t bits = 0;
    for (const ActiveClip& clip : activeClips()) {
        if (clip.canvas == &canvas) bits |= clip.bit;
    }
    return bits;
}

// Walks up from the node to the root, counting the node itself.
bool isSelfOrAncestor(const Node* candidate, const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == candidate) return true;
    }
    return false;
}

}  // namespace

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return makeAutoreleased(new (std::nothrow) ClippingNode(), [&](ClippingNode* made) {
        if (!made->init()) return false;
        made->setStencil(stencil);
        return true;
    });
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil && isSelfOrAncestor(stencil, this)) {
        log("ClippingNode: a node cannot clip by itself or an ancestor; stencil ignored");
        return;
    }
    // A stencil that lives only here follows this node into and out of the scene.
    const bool ownsLifeCycle = isRunning();
    // The old stencil exits before the assignment, which may drop its last reference.
    if (stencil_ && ownsLifeCycle && !stencil_->getParent() && stencil_->isRunning()) {
        stencil_->onExit();
    }
    assignRetained(stencil_, stencil);
    if (stencil_ && ownsLifeCycle && !stencil_->getParent() && !stencil_->isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // NaN would pass through the clamp, so a value that is not finite becomes 1, the setting
    // without an alpha test.
    alphaThreshold_ = std::isfinite(threshold) ? std::clamp(threshold, 0.0f, 1.0f) : 1.0f;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->getParent() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The reverse of onEnter: the stencil leaves before the node does.
    if (stencil_ && !stencil_->getParent() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_ && !stencil_->getParent()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    if (!isVisible()) return;
    const AffineTransform nodeToCanvas =
        AffineTransformConcat(getNodeToParentTransform(), parentToCanvas);
    const uint8_t outerBits = activeBitsOn(canvas);
    // Finds the lowest free bit: outer bits 0b011 give level 2 and so bit 0b100. With all eight
    // taken, level ends at 8.
    int level = 0;
    while (level < 8 && (outerBits & (1u << level))) ++level;
    // Checked again here because the tree may have changed since setStencil; visiting an ancestor
    // as the stencil would lead back to this node without end.
    if (!stencil_ || level == 8 || isSelfOrAncestor(stencil_, this)) {
        if (stencil_ && level == 8) log("ClippingNode: more than 8 nested levels draw unclipped");
        visitChildren(canvas, nodeToCanvas);
        return;
    }
    const auto bit = static_cast<uint8_t>(1u << level);
    // Kept so that siblings drawn after this node get the outer clip back.
    const render::StencilState outerStencil = canvas.stencil();

    // The stencil's own pixels only mark the stencil plane; its drawing is never seen.
    canvas.clearStencil(render::clipLayerClearValue(bit, inverted_), bit);
    canvas.setStencil(render::clipMaskWrite(bit, inverted_));
    // At threshold 1 no alpha test is set, so transparent pixels of the stencil mark the plane
    // too.
    if (alphaThreshold_ < 1) canvas.setAlphaTest(alphaThreshold_);
    canvas.setColorMask(false, false, false, false);
    stencil_->visit(canvas, nodeToCanvas);
    canvas.setColorMask(true, true, true, true);
    canvas.setAlphaTest(std::nullopt);

    // Outer bits 0b011 with bit 0b100 make the children test 0b111.
    canvas.setStencil(render::clipContentTest(static_cast<uint8_t>(outerBits | bit)));
    activeClips().push_back({&canvas, bit});
    visitChildren(canvas, nodeToCanvas);
    activeClips().pop_back();
    canvas.setStencil(outerStencil);
}

}  // namespace engine
