/*
 * Measures and draws the current pose of a skeleton node. Both paths walk the draw order, skip
 * slots with nothing to show and have computeWorldVertices turn each remaining attachment into x,y
 * pairs in the node's space. Bounds take the extremes of those pairs, while drawing joins them
 * with texture coordinates and a premultiplied colour and submits triangles in one batch. World
 * transforms must be current before either runs. A placeholder skips all this and uses a fixed
 * box.
 */
#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/engine/render_affine.h"
#include "platform/engine/texture.h"
#include "platform/render/canvas.h"
#include "platform/render/placeholder.h"
#include "platform/skeleton/attachment_vertices.h"
#include "platform/skeleton/skeleton_animation.h"

namespace skeleton {

namespace {

render::BlendFunc blendFor(BlendMode mode) {
    using render::BlendFactor;
    // Textures hold premultiplied alpha.
    switch (mode) {
        case BlendMode::Normal:
            return render::kPremultipliedAlpha;
        case BlendMode::Additive:
            // The source colour already carries its alpha, so plain addition still fades with it.
            return {BlendFactor::One, BlendFactor::One};
        case BlendMode::Multiply:
            // Gives src * dst + dst * (1 - alpha), so a fully transparent source leaves the
            // destination unchanged.
            return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
        case BlendMode::Screen:
            // Gives src + dst * (1 - src), which brightens without passing full white.
            return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    }
    return render::kPremultipliedAlpha;
}

uint8_t toByte(float channel) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. The clamp keeps the result within
    // 0 to 255, as converting an out-of-range float would be undefined.
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Two triangles sharing the diagonal from corner 0 to corner 2, matching the corner order of
// Attachment::quad.
constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

engine::Rect SkeletonAnimation::localBounds() const {
    if (placeholder_) {
        // Centred on the origin horizontally and standing on it: at scale 2 the box runs from x
        // -100 to 100 and y 0 to 400.
        return engine::Rect(-kPlaceholderWidth / 2 * scale_, 0, kPlaceholderWidth * scale_,
                            kPlaceholderHeight * scale_);
    }
    bool any = false;
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    std::vector<float> positions;
    for (int index : skeleton_->getDrawOrder()) {
        const Slot& slot = *skeleton_->getSlots()[static_cast<size_t>(index)];
        const Attachment* attachment = slot.getAttachment();
        // The node's own opacity plays no part here, so a faded-out node keeps its box.
        if (attachment == nullptr || slot.getColor().a <= 0 || attachment->color.a <= 0) {
            continue;
        }
        computeWorldVertices(*skeleton_, slot, *attachment, positions);
        for (size_t i = 0; i + 1 < positions.size(); i += 2) {
            // The first vertex seeds the extremes; starting from zero would stretch the box to the
            // origin. With nothing visible the result is an empty box at the origin.
            if (!any) {
                minX = maxX = positions[i];
                minY = maxY = positions[i + 1];
                any = true;
            }
            minX = std::min(minX, positions[i]);
            maxX = std::max(maxX, positions[i]);
            minY = std::min(minY, positions[i + 1]);
            maxY = std::max(maxY, positions[i + 1]);
        }
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

engine::Rect SkeletonAnimation::getBoundingBox() const {
    return engine::RectApplyAffineTransform(localBounds(), getNodeToParentTransform());
}

void SkeletonAnimation::drawPlaceholder(render::Canvas& canvas,
                                        const engine::AffineTransform& nodeToCanvas) {
    // Made on the first draw and kept, so a placeholder that is never drawn costs no image.
    if (!placeholderImage_) {
        placeholderImage_ = std::make_unique<render::Image>(render::makePlaceholder(fileName_));
    }
    engine::Rect box = localBounds();
    render::TexturedQuad quad;
    quad.source = render::TexRect{0, 0, static_cast<float>(placeholderImage_->width()),
                                  static_cast<float>(placeholderImage_->height())};
    // Stretches the image to the box, then moves it to the box's origin: a 50 pixel wide image in
    // a 100 wide box is scaled by 2. The node's transform comes after that.
    render::Affine place =
        render::concat(render::Affine::scaling(box.size.width / quad.source.width,
                                               box.size.height / quad.source.height),
                       render::Affine::translation(box.origin.x, box.origin.y));
    quad.transform = render::concat(place, engine::toRenderAffine(nodeToCanvas));
    const engine::Color3B& tint = getColor();
    quad.color = render::vertexColor(tint.r, tint.g, tint.b, getOpacity());
    canvas.drawTexturedQuad(*placeholderImage_, quad);
}

void SkeletonAnimation::draw(render::Canvas& canvas, const engine::AffineTransform& nodeToCanvas) {
    if (placeholder_) {
        drawPlaceholder(canvas, nodeToCanvas);
        return;
    }
    render::Affine transform = engine::toRenderAffine(nodeToCanvas);
    const engine::Color3B& tint = getColor();
    float nodeR = tint.r / 255.0f;
    float nodeG = tint.g / 255.0f;
    float nodeB = tint.b / 255.0f;
    float nodeA = getOpacity() / 255.0f;
    // The slots' draws go together: a skeleton's many small attachments then share the
    // canvas's threads (the pages they read stay as they are meanwhile).
    canvas.beginBatch();
    for (int index : skeleton_->getDrawOrder()) {
        const Slot& slot = *skeleton_->getSlots()[static_cast<size_t>(index)];
        const Attachment* attachment = slot.getAttachment();
        if (attachment == nullptr) {
            continue;
        }
        const Color& s = slot.getColor();
        const Color& c = attachment->color;
        // The node, slot and attachment alphas multiply, so a zero in one of them hides the slot.
        float alpha = std::clamp(nodeA * s.a * c.a, 0.0f, 1.0f);
        if (alpha <= 0) {
            continue;
        }
        // Channels are multiplied by alpha to match the premultiplied textures: white at alpha 0.5
        // becomes 128 in all four bytes.
        render::Color color{toByte(nodeR * s.r * c.r * alpha), toByte(nodeG * s.g * c.g * alpha),
                            toByte(nodeB * s.b * c.b * alpha), toByte(alpha)};
        computeWorldVertices(*skeleton_, slot, *attachment, scratchPositions_);
        const bool region = attachment->type == AttachmentType::Region;
        // Positions and texture coordinates are matched by index, so the array must hold a pair
        // for each computed vertex.
        const float* uvs = region ? attachment->quadUVs : attachment->uvs.data();
        size_t count = scratchPositions_.size() / 2;
        scratchVertices_.resize(count);
        for (size_t i = 0; i < count; ++i) {
            scratchVertices_[i] =
                render::Vertex{scratchPositions_[i * 2], scratchPositions_[i * 2 + 1], uvs[i * 2],
                               uvs[i * 2 + 1], color};
        }
        std::span<const uint32_t> indices = kQuadIndices;
        if (!region) {
            // Mesh indices are stored as 16-bit values and widened here to the canvas's 32-bit
            // ones. The span refers to the member buffer, which outlives this block.
            scratchIndices_.assign(attachment->triangles.begin(), attachment->triangles.end());
            indices = scratchIndices_;
        }
        render::DrawState state;
        state.blend = blendFor(slot.getData().blendMode);
        const render::Image* image = nullptr;
        // Without a usable page the image stays null and the attachment is drawn as a flat tint.
        if (attachment->region && attachment->region->page >= 0 &&
            static_cast<size_t>(attachment->region->page) < pages_.size()) {
            size_t page = static_cast<size_t>(attachment->region->page);
            image = &pages_[page]->getImage();
            state.sampling =
                pageNearest_[page] ? render::Sampling::Nearest : render::Sampling::Bilinear;
        }
        canvas.drawTriangles(image, scratchVertices_, indices, transform, state);
    }
    // Must be reached once per beginBatch; the skips above leave only the current slot, not the
    // method.
    canvas.endBatch();
}

}  // namespace skeleton
