#include "platform/skeleton/page_textures.h"

#include <png.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/image.h"

namespace skeleton {

namespace {

constexpr png_uint_32 kMaxSide = 16384;

// The pixels exactly as stored: colour already multiplied by alpha. A channel above its alpha
// cannot be premultiplied and is capped, so blending never overflows.
std::optional<render::Image> readPremultipliedPng(const std::string& path) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&description, path.c_str())) {
        return std::nullopt;
    }
    if (description.width == 0 || description.height == 0 || description.width > kMaxSide ||
        description.height > kMaxSide) {
        png_image_free(&description);
        return std::nullopt;
    }
    description.format = PNG_FORMAT_RGBA;
    render::Image image(static_cast<int>(description.width), static_cast<int>(description.height));
    static_assert(sizeof(render::Color) == 4);
    if (!png_image_finish_read(&description, nullptr, image.data(), 0, nullptr)) {
        png_image_free(&description);
        return std::nullopt;
    }
    render::Color* pixel = image.data();
    render::Color* end = pixel + static_cast<size_t>(image.width()) * image.height();
    for (; pixel != end; ++pixel) {
        pixel->r = std::min(pixel->r, pixel->a);
        pixel->g = std::min(pixel->g, pixel->a);
        pixel->b = std::min(pixel->b, pixel->a);
    }
    return image;
}

// Premultiplied pages by resolved path. The table holds a reference of its own, given up once
// it is the last one left.
std::unordered_map<std::string, engine::Texture*>& sharedPages() {
    static std::unordered_map<std::string, engine::Texture*> pages;
    return pages;
}

void dropUnsharedPages() {
    std::erase_if(sharedPages(), [](const auto& entry) {
        if (entry.second->getReferenceCount() > 1) {
            return false;
        }
        entry.second->release();
        return true;
    });
}

}  // namespace

engine::Texture* acquirePageTexture(const PageFile& page) {
    engine::Texture* texture = nullptr;
    if (page.premultiplied) {
        dropUnsharedPages();
        std::string path = engine::FileUtils::getInstance()->fullPathForFilename(page.file);
        auto found = sharedPages().find(path);
        if (found != sharedPages().end()) {
            texture = found->second;
        } else if (!path.empty()) {
            if (std::optional<render::Image> image = readPremultipliedPng(path)) {
                texture = engine::Texture::createWithImage(std::move(*image), page.file);
                texture->retain();
                sharedPages().emplace(path, texture);
            }
        }
    }
    if (texture == nullptr) {
        texture = engine::Director::getInstance()->getTextureCache()->addImage(page.file);
    }
    texture->retain();
    return texture;
}

void releasePageTexture(engine::Texture* texture) {
    texture->release();
    dropUnsharedPages();
}

}  // namespace skeleton
