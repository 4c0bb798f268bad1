#pragma once

#include <memory>
#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"

namespace engine {

// An image a sprite shows, decoded when it is made. A missing or unreadable file gives a
// placeholder texture of render::kPlaceholderSize, a file whose pixels fail to decode one of the
// size its header claimed (each reported once per name), so nothing that draws it ever fails.
class Texture : public Ref {
  public:
    // fullPath is the resolved file (empty when not found); fileName the name as asked.
    static Texture* createWithFile(const std::string& fileName, const std::string& fullPath);
    // Pixels made in memory (render textures, text, tests).
    static Texture* createWithImage(render::Image image, const std::string& name);

    const std::string& getFileName() const { return fileName_; }
    const std::string& getPath() const { return path_; }
    bool isPlaceholder() const { return placeholder_; }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const;

    // A placeholder's picture is drawn on first use.
    const render::Image& getImage() const;
    // For render textures that draw into their own pixels; the size may not change.
    render::Image& getMutableImage();
    // Replaces the pixels (and size) of a texture made in memory.
    void setImage(render::Image image);

    void setAntiAliasTexParameters() { sampling_ = render::Sampling::Bilinear; }
    void setAliasTexParameters() { sampling_ = render::Sampling::Nearest; }
    render::Sampling getSampling() const { return sampling_; }

  private:
    Texture() = default;

    std::string fileName_;
    std::string path_;
    bool placeholder_ = false;
    int width_ = 0;
    int height_ = 0;
    mutable std::unique_ptr<render::Image> image_;
    render::Sampling sampling_ = render::Sampling::Bilinear;
};

}  // namespace engine
