#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"

namespace engine {

class PictureDecode;

// An image a sprite shows. Its size is known from the PNG header at once; the pixels decode
// from then on beside the frames (several pictures of one set-up at a time) and are taken in
// when first used or when due (see PictureDecode). A missing or unreadable file gives a
// placeholder texture of render::kPlaceholderSize, a file whose pixels fail to decode one of the
// size its header claimed (each reported once per name, the latter at the end of the frame its
// pixels were due by), so nothing that draws it ever fails.
class Texture : public Ref {
  public:
    // fullPath is the resolved file (empty when not found); fileName the name as asked.
    static Texture* createWithFile(const std::string& fileName, const std::string& fullPath);
    // Pixels made in memory (render textures, text, tests).
    static Texture* createWithImage(render::Image image, const std::string& name);

    const std::string& getFileName() const { return fileName_; }
    const std::string& getPath() const { return path_; }
    // Waits for the pixels if they are still decoding (pixels that fail make a placeholder).
    bool isPlaceholder() const;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const;

    // Waits for the pixels if they are still decoding. A file whose header was fine but whose
    // pixels fail to decode turns into the placeholder (keeping the size it reported).
    const render::Image& getImage() const;
    // For render textures that draw into their own pixels; the size may not change.
    render::Image& getMutableImage();
    // Replaces the pixels (and size) of a texture made in memory.
    void setImage(render::Image image);
    // Whether the pixels are in (or known not to decode).
    bool isLoaded() const;

    void setAntiAliasTexParameters() { sampling_ = render::Sampling::Bilinear; }
    void setAliasTexParameters() { sampling_ = render::Sampling::Nearest; }
    render::Sampling getSampling() const { return sampling_; }

  private:
    Texture() = default;
    ~Texture() override;

    // Takes the decoded pixels in (or the placeholder when they could not be decoded).
    void takeDecoded() const;

    std::string fileName_;
    std::string path_;
    mutable bool placeholder_ = false;
    int width_ = 0;
    int height_ = 0;
    mutable std::unique_ptr<render::Image> image_;
    mutable std::shared_ptr<PictureDecode> decoding_;
    render::Sampling sampling_ = render::Sampling::Bilinear;
};

}  // namespace engine
