#include "platform/engine/render_texture.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_saves.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/render/canvas.h"

namespace engine {
namespace {

uint8_t unitToByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

render::Color premultiplied(float r, float g, float b, float a) {
    const uint8_t alpha = unitToByte(a);
    return render::vertexColor(unitToByte(r), unitToByte(g), unitToByte(b), alpha);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, DepthStencilFormat format) {
    return makeAutoreleased(new (std::nothrow) RenderTexture(), [&](RenderTexture* made) {
        return made->initWithWidthAndHeight(width, height, format);
    });
}

RenderTexture::~RenderTexture() {
    canvas_.reset();
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, DepthStencilFormat) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: refused size %d x %d", width, height);
        return false;
    }
    if (!Node::init()) return false;
    texture_ = Texture::createWithImage(render::Image(width, height), "RenderTexture");
    if (!texture_) return false;
    texture_->retain();
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    sprite_->retain();
    sprite_->setFlippedY(true);
    canvas_ = std::make_unique<render::Canvas>(texture_->getMutableImage());
    return true;
}

int RenderTexture::getPixelsWide() const {
    return texture_->getPixelsWide();
}

int RenderTexture::getPixelsHigh() const {
    return texture_->getPixelsHigh();
}

render::Canvas* RenderTexture::getCanvas() const {
    return drawing_ ? canvas_.get() : nullptr;
}

void RenderTexture::resetDrawingState() {
    canvas_->setColorMask(true, true, true, true);
    canvas_->setStencil({});
    canvas_->setAlphaTest(std::nullopt);
    canvas_->setScissor(std::nullopt);
}

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    // The texture's pixels may have been replaced since the last pass.
    if (&canvas_->target() != &texture_->getMutableImage()) {
        canvas_ = std::make_unique<render::Canvas>(texture_->getMutableImage());
    }
    resetDrawingState();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int stencil) {
    begin();
    // Nothing tests depth in 2-D drawing, so the depth value has nothing to clear.
    canvas_->clear(premultiplied(r, g, b, a), static_cast<uint8_t>(stencil & 0xFF));
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasDrawing = drawing_;
    begin();
    canvas_->clear(premultiplied(r, g, b, a));
    if (!wasDrawing) end();
}

void RenderTexture::clearStencil(int stencil) {
    canvas_->clearStencil(static_cast<uint8_t>(stencil & 0xFF));
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        log("RenderTexture: a node was drawn outside begin/end and is ignored");
        return;
    }
    // Points map to pixels with y turned over: the texture keeps the bottom row first.
    const AffineTransform pointsToPixels{1, 0, 0, -1, 0, static_cast<float>(getPixelsHigh())};
    node->visit(*canvas_, pointsToPixels);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    resetDrawingState();
}

render::Image RenderTexture::newImage(bool rgba) const {
    const render::Image& stored = texture_->getImage();
    render::Image upright(stored.width(), stored.height());
    for (int y = 0; y < stored.height(); ++y) {
        const render::Color* from = stored.row(stored.height() - 1 - y);
        render::Color* to = upright.row(y);
        if (rgba) {
            std::copy(from, from + stored.width(), to);
            continue;
        }
        for (int x = 0; x < stored.width(); ++x) to[x] = {from[x].r, from[x].g, from[x].b, 255};
    }
    return upright;
}

std::string RenderTexture::writablePathFor(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName.empty()) return {};
    const fs::path folder =
        fs::path(FileUtils::getInstance()->getWritablePath()).lexically_normal();
    fs::path target = fs::path(fileName);
    target = (target.is_absolute() ? target : folder / target).lexically_normal();
    // The target must lie inside the writable folder.
    const fs::path relative = target.lexically_relative(folder);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return target.string();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat, bool rgba,
                               std::function<void(bool written)> outcome) {
    const std::string path = writablePathFor(fileName);
    if (path.empty()) {
        log("RenderTexture: refused to save \"%s\" outside the writable folder", fileName.c_str());
        return false;
    }
    // What can be seen now is refused now: a folder that is not there, or a folder in the
    // file's place. Only a failure while writing is left to be logged later.
    std::error_code error;
    const std::filesystem::path target(path);
    if (!std::filesystem::is_directory(target.parent_path(), error) ||
        std::filesystem::is_directory(target, error)) {
        log("RenderTexture: could not write \"%s\"", path.c_str());
        return false;
    }
    Director* director = Director::getInstance();
    // A picture of an earlier save may be cached under this path: loads now take the new one.
    director->getTextureCache()->removeTextureForKey(path);
    PictureSaves::instance().save(path, newImage(rgba), director->getTotalFrames(),
                                  std::move(outcome));
    return true;
}

void RenderTexture::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    if (!isVisible()) return;
    // A texture cannot be read while it is being drawn into; that draw is skipped.
    if (&canvas == canvas_.get()) return;
    const AffineTransform nodeToCanvas =
        AffineTransformConcat(getNodeToParentTransform(), parentToCanvas);
    sprite_->visit(canvas, nodeToCanvas);
    visitChildren(canvas, nodeToCanvas);
}

}  // namespace engine
