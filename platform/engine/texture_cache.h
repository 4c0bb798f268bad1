#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// Textures by resolved file. The cache holds one reference to each; sprites hold their own, so
// purging the cache never invalidates a texture a live node still shows.
class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file looked up through FileUtils (a placeholder when missing).
    // A file a render texture is still saving (named by its absolute path, or by a name that
    // finds the earlier file) gives the picture being saved.
    Texture* addImage(const std::string& fileName);
    // nullptr when the file is not cached.
    Texture* getTextureForKey(const std::string& fileName) const;

    void removeAllTextures();
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& fileName);

    std::size_t getTextureCount() const { return textures_.size(); }
    // The file names of the cached textures, sorted.
    std::vector<std::string> getCachedFileNames() const;

  private:
    std::string keyFor(const std::string& fileName) const;
    // The cached texture of a picture being saved under that name, or nullptr.
    Texture* savedPicture(const std::string& fileName);

    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
