#pragma once

#include <functional>

#include <memory>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/image.h"

namespace render {
class Canvas;
}

namespace engine {

class Sprite;
class Texture;

// An off-screen picture that nodes are drawn into between begin and end, shown by its own sprite
// centred on the node. Like a GL frame buffer its texture holds the picture bottom row first, so
// the display sprite (and any sprite the game puts on the texture) is flipped vertically.
// Drawing happens at once, in call order, so canvas state such as the colour mask applies to
// exactly the draws between its set and its reset.
class RenderTexture : public Node {
  public:
    enum class DepthStencilFormat { NONE, DEPTH24_STENCIL8 };
    enum class ImageFormat { PNG };

    static constexpr int kMaxSide = 8192;

    // nullptr for a size below 1 or above kMaxSide.
    static RenderTexture* create(int width, int height,
                                 DepthStencilFormat format = DepthStencilFormat::DEPTH24_STENCIL8);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, DepthStencilFormat format);

    // Starts drawing, keeping what the texture holds.
    void begin();
    // Starts drawing after clearing colour (0..1, straight alpha), depth and stencil.
    void beginWithClear(float r, float g, float b, float a, float depth = 1.0f, int stencil = 0);
    // begin, clear colour, end.
    void clear(float r, float g, float b, float a);
    void clearStencil(int stencil);
    // Draws the node and its children at the node's own position in the texture, ignoring the
    // node's parents. Only between begin and end.
    void visitNode(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }
    // The canvas over the texture while drawing (for colour masks), else nullptr.
    render::Canvas* getCanvas() const;

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_; }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // The picture the right way up (row 0 at the top); opaque when rgba is false.
    render::Image newImage(bool rgba = true) const;
    // Saves the picture as PNG into the writable folder, beside the frame (see PictureSaves):
    // the file appears whole a few frames later or not at all, and the outcome is logged then;
    // loading the file meanwhile gives the saved picture. The name must stay inside the folder:
    // an absolute path elsewhere or a ".." part is refused, and so is a file whose folder is
    // not there or whose place a folder takes. Returns whether the save started; `outcome`, when
    // given, hears whether the file was written once that is known (see PictureSaves::Outcome).
    bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::PNG,
                    bool rgba = true, std::function<void(bool written)> outcome = {});
    // The full path saveToFile writes for a name, or "" when the name is refused.
    static std::string writablePathFor(const std::string& fileName);

    // Draws the display sprite, then the children.
    void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) override;

  protected:
    RenderTexture() = default;

  private:
    void resetDrawingState();

    Texture* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::unique_ptr<render::Canvas> canvas_;
    bool drawing_ = false;
};

}  // namespace engine
