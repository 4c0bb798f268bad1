#include "platform/engine/texture.h"

#include <algorithm>
#include <vector>

#include "platform/engine/asset_report.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/placeholder.h"
#include "platform/render/png.h"

namespace engine {

namespace {

// Bigger sides are taken as a damaged header rather than trusted.
constexpr int kMaxTextureSide = 16384;

// The placeholder picture stretched to the size the file claimed, so texture rects stay valid.
render::Image placeholderOfSize(const std::string& fileName, int width, int height) {
    render::Image source = render::makePlaceholder(fileName);
    if (source.width() == width && source.height() == height) return source;
    render::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        int sy = y * source.height() / height;
        for (int x = 0; x < width; ++x) image.at(x, y) = source.at(x * source.width() / width, sy);
    }
    return image;
}

// The textures made from files whose pixels are still decoding (engine thread only).
std::vector<const Texture*>& decodingTextures() {
    static std::vector<const Texture*> textures;
    return textures;
}

void forgetDecoding(const Texture* texture) {
    auto& decoding = decodingTextures();
    decoding.erase(std::remove(decoding.begin(), decoding.end(), texture), decoding.end());
}

}  // namespace

Texture* Texture::createWithFile(const std::string& fileName, const std::string& fullPath) {
    auto* texture = new Texture();
    texture->fileName_ = fileName;
    texture->path_ = fullPath;
    texture->placeholder_ = true;
    texture->width_ = render::kPlaceholderSize;
    texture->height_ = render::kPlaceholderSize;
    if (fullPath.empty()) {
        reportMissingAsset(fileName);
        return autoreleased(texture);
    }
    std::optional<render::ImageSize> size = render::readPngSize(fullPath);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxTextureSide ||
        size->height > kMaxTextureSide) {
        reportMalformedAsset(fileName, "not a readable PNG image");
        return autoreleased(texture);
    }
    // Decoding starts now, so that damaged pixels are reported by the end of this frame, drawn
    // or not; the placeholder keeps the size the header claimed. The work holds only the path:
    // a texture that goes before its pixels do leaves them.
    texture->placeholder_ = false;
    texture->width_ = size->width;
    texture->height_ = size->height;
    texture->decoding_ =
        WorkerPool::decoding().submit([path = fullPath] { return render::loadPng(path); });
    decodingTextures().push_back(texture);
    return autoreleased(texture);
}

Texture* Texture::createWithImage(render::Image image, const std::string& name) {
    auto* texture = new Texture();
    texture->fileName_ = name;
    texture->setImage(std::move(image));
    return autoreleased(texture);
}

Size Texture::getContentSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

Texture::~Texture() {
    forgetDecoding(this);
}

void Texture::finishDecoding() {
    // Taking pixels in never makes or destroys textures, so the list holds still meanwhile.
    std::vector<const Texture*> textures = std::move(decodingTextures());
    decodingTextures().clear();
    for (const Texture* texture : textures) texture->takeDecoded();
}

void Texture::takeDecoded() const {
    if (!decoding_.valid()) return;
    WorkerPool::decoding().helpUntilReady(decoding_);
    std::optional<render::Image> decoded = decoding_.get();
    forgetDecoding(this);
    if (decoded && decoded->width() == width_ && decoded->height() == height_) {
        image_ = std::make_unique<render::Image>(std::move(*decoded));
    } else {
        reportMalformedAsset(fileName_, "PNG pixels could not be decoded");
        placeholder_ = true;
    }
}

bool Texture::isPlaceholder() const {
    takeDecoded();
    return placeholder_;
}

bool Texture::isLoaded() const {
    return !decoding_.valid();
}

const render::Image& Texture::getImage() const {
    takeDecoded();
    if (!image_) {
        // A placeholder's picture is drawn on first use.
        image_ = std::make_unique<render::Image>(placeholderOfSize(fileName_, width_, height_));
    }
    return *image_;
}

render::Image& Texture::getMutableImage() {
    getImage();
    return *image_;
}

void Texture::setImage(render::Image image) {
    if (decoding_.valid()) {
        decoding_ = {};
        forgetDecoding(this);
    }
    width_ = image.width();
    height_ = image.height();
    image_ = std::make_unique<render::Image>(std::move(image));
}

}  // namespace engine
