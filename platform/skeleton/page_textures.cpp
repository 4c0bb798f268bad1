/*
 * Hands out page textures by reference count, from one of two sources. Premultiplied pages live in
 * a process-wide table keyed by resolved path, which holds one reference of its own; other pages
 * come from the engine's texture cache. Each acquire adds a reference for the caller that must be
 * returned through releasePageTexture, which also sweeps the table.
 */
#include "platform/skeleton/page_textures.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/image.h"
#include "platform/render/png.h"

namespace skeleton {

namespace {

// Premultiplied pages by resolved path. The table holds a reference of its own, given up once
// it is the last one left.
std::unordered_map<std::string, engine::Texture*>& sharedPages() {
    static std::unordered_map<std::string, engine::Texture*> pages;
    return pages;
}

void dropUnsharedPages() {
    std::erase_if(sharedPages(), [](const auto& entry) {
        // A count above one means somebody besides the table still holds the page.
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
            if (std::optional<render::Image> image =
                    render::loadPng(path, render::StoredAlpha::Premultiplied)) {
                texture = engine::Texture::createWithImage(std::move(*image), page.file);
                // This is the table's reference; the caller's is added at the end.
                texture->retain();
                sharedPages().emplace(path, texture);
            }
        }
    }
    // Also reached when a premultiplied page has no path or fails to decode. Nothing enters the
    // table then, so the next acquire tries the file again.
    if (texture == nullptr) {
        texture = engine::Director::getInstance()->getTextureCache()->addImage(page.file);
    }
    texture->retain();
    return texture;
}

void releasePageTexture(engine::Texture* texture) {
    // Must precede the sweep, or the caller's own reference would keep the page in the table.
    texture->release();
    dropUnsharedPages();
}

}  // namespace skeleton
