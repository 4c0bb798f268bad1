/*
 * Creates textures whose size is known before their pixels. A file's header is checked first and
 * decoding is started; the first call that needs the result takes it in through takeDecoded. When
 * no image results, getImage builds a placeholder of the recorded size, so its callers always get
 * a picture.
 */
#include "platform/engine/texture.h"

#include <algorithm>
#include <vector>

#include "platform/engine/asset_report.h"
#include "platform/engine/picture_decode.h"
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
        // Nearest-pixel scaling: stretching 4 source rows to 8 maps row 5 to 5 * 4 / 8 = 2. As y
        // stays below height, the result stays inside the source.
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
    // Set up as a placeholder first, so both early returns below leave a usable texture.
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
    // Decoding starts now; pixels that fail make a placeholder of the size the header claimed.
    texture->placeholder_ = false;
    texture->width_ = size->width;
    texture->height_ = size->height;
    texture->decoding_ = PictureDecode::start(fileName, fullPath, size->width, size->height);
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

Texture::~Texture() = default;

void Texture::takeDecoded() const {
    if (!decoding_) return;
    std::optional<render::Image> decoded = decoding_->take();
    // Dropping the decoder makes this a one-time step; later calls return at once. On failure
    // image_ stays null, which is what makes getImage draw the placeholder.
    decoding_.reset();
    if (decoded) {
        image_ = std::make_unique<render::Image>(std::move(*decoded));
    } else {
        placeholder_ = true;
    }
}

bool Texture::isPlaceholder() const {
    takeDecoded();
    return placeholder_;
}

bool Texture::isLoaded() const {
    // Polls without waiting, unlike isPlaceholder and getImage.
    return !decoding_ || decoding_->finished();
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
    // Called for its effect: afterwards image_ is filled and no pending decode can replace what
    // the caller draws.
    getImage();
    return *image_;
}

void Texture::setImage(render::Image image) {
    // A decode still pending would otherwise overwrite the new pixels at the next access. The size
    // is read before the image is moved from.
    decoding_.reset();
    width_ = image.width();
    height_ = image.height();
    image_ = std::make_unique<render::Image>(std::move(image));
}

}  // namespace engine
