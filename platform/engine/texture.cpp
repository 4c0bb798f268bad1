#include "platform/engine/texture.h"

#include "platform/engine/asset_report.h"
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
    // Decoded now, so that damaged pixels are reported when the picture is asked for, drawn
    // or not; the placeholder keeps the size the header claimed.
    texture->width_ = size->width;
    texture->height_ = size->height;
    std::optional<render::Image> decoded = render::loadPng(fullPath);
    if (decoded && decoded->width() == size->width && decoded->height() == size->height) {
        texture->placeholder_ = false;
        texture->image_ = std::make_unique<render::Image>(std::move(*decoded));
    } else {
        reportMalformedAsset(fileName, "PNG pixels could not be decoded");
    }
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

const render::Image& Texture::getImage() const {
    if (!image_) {
        image_ = std::make_unique<render::Image>(placeholderOfSize(fileName_, width_, height_));
    }
    return *image_;
}

render::Image& Texture::getMutableImage() {
    getImage();
    return *image_;
}

void Texture::setImage(render::Image image) {
    width_ = image.width();
    height_ = image.height();
    image_ = std::make_unique<render::Image>(std::move(image));
}

}  // namespace engine
