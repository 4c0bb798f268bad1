// PNG files as the engine reads them: the size from the header, the pixels in both alpha
// layouts, and a texture of the file drawn as a sprite.
#include <cstddef>
#include <cstdint>

#include "fuzz_engine.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/render/png.h"

namespace {

// Premultiplied colour never exceeds its alpha: blending relies on it.
bool premultiplied(const render::Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const render::Color* pixel = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if (pixel[x].r > pixel[x].a || pixel[x].g > pixel[x].a || pixel[x].b > pixel[x].a) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz::runningScene();
    const std::string path = fuzz::writeInput("input.png", data, size);
    const std::optional<render::ImageSize> header = render::readPngSize(path);
    for (render::StoredAlpha stored :
         {render::StoredAlpha::Straight, render::StoredAlpha::Premultiplied}) {
        const std::optional<render::Image> image = render::loadPng(path, stored);
        if (!image) continue;
        if (!header || image->width() != header->width || image->height() != header->height ||
            !premultiplied(*image)) {
            __builtin_trap();
        }
    }
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::Texture::createWithFile("input.png", path));
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    fuzz::playAndDraw(1, 1.0f / 60.0f);
    sprite->removeFromParent();
    fuzz::forgetRecords();
    return 0;
}
