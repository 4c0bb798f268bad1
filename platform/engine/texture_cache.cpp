/*
 * Shares one texture per resolved path, so different names for the same file yield the same
 * object. addImage tries a pending saved picture, then the table, then the file. The table holds
 * one reference to each texture, given back by the remove methods, and callers receive borrowed
 * pointers.
 */
#include "platform/engine/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/engine/file_utils.h"
#include "platform/engine/picture_saves.h"
#include "platform/engine/texture.h"

namespace engine {

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& fileName) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    // Missing files are cached under their name so the placeholder is made (and reported) once.
    return path.empty() ? "missing:" + fileName : path;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (Texture* saved = savedPicture(fileName)) return saved;
    std::string key = keyFor(fileName);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    // The prefix marks a name that did not resolve; the empty path makes createWithFile report it
    // and return a placeholder.
    std::string path = key.starts_with("missing:") ? std::string() : key;
    Texture* texture = Texture::createWithFile(fileName, path);
    // The new texture is autoreleased, so the cache needs this reference to keep it.
    texture->retain();
    textures_.emplace(key, texture);
    return texture;
}

// Serves a picture that PictureSaves still has pending, straight from memory. Returns nullptr when
// there is none, and addImage goes on to its normal lookup.
Texture* TextureCache::savedPicture(const std::string& fileName) {
    const bool absolute = std::filesystem::path(fileName).is_absolute();
    // Absolute names skip the file search and are normalised as text, so "/a/b/../c.png" becomes
    // "/a/c.png".
    const std::string path = absolute ? std::filesystem::path(fileName).lexically_normal().string()
                                      : FileUtils::getInstance()->fullPathForFilename(fileName);
    std::shared_ptr<const render::Image> picture = PictureSaves::instance().pending(path);
    if (!picture) return nullptr;
    auto found = textures_.find(path);
    // A texture already cached under this path is reused instead of building a second one.
    if (found != textures_.end()) return found->second;
    Texture* texture = Texture::createWithImage(*picture, fileName);
    texture->retain();
    textures_.emplace(path, texture);
    return texture;
}

// A pure lookup: nothing is loaded, and an uncached name gives nullptr.
Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto found = textures_.find(keyFor(fileName));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // One reference left means the cache is the sole holder.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Searches by pointer, since a texture does not know its key. Erasing invalidates the iterator, so
// the loop ends there; a texture not in the table is left alone.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    auto found = textures_.find(keyFor(fileName));
    if (found == textures_.end()) return;
    Texture* texture = found->second;
    // Erased before the release, so the table does not point at a destroyed texture.
    textures_.erase(found);
    texture->release();
}

std::vector<std::string> TextureCache::getCachedFileNames() const {
    std::vector<std::string> names;
    for (const auto& [key, texture] : textures_) names.push_back(texture->getFileName());
    // Sorted so that the result does not depend on the table's order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
