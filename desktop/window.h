#pragma once

#include <string>

#include "desktop/letterbox.h"

namespace engine {
enum class TouchPhase;
}
namespace render {
class Image;
}

namespace desktop {

class Session;

// The SDL window that shows the game's frames scaled to fit (aspect kept) and turns the
// player's input into the game's: the mouse (or a real finger) as one finger, Escape and
// Backspace as the back key, focus loss and minimising as the app going to the background.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Fails (with a message) when there is no display, also when the window library would fall
    // back to drawing off screen without being asked to. With shrinkToScreen a window too big
    // for the screen is made smaller, aspect kept.
    bool open(int width, int height, bool shrinkToScreen, std::string& error);
    void setTitle(const std::string& title);
    // Handles every pending event; false once the window was closed.
    bool pumpEvents(Session& session);
    void present(const render::Image& frame);

  private:
    // Window coordinates (top-left origin) in frame pixels.
    void toFrame(float wx, float wy, float& fx, float& fy) const;
    void deliverTouch(Session& session, engine::TouchPhase phase, float wx, float wy);

    void* window_ = nullptr;
    void* renderer_ = nullptr;
    void* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool mouseDown_ = false;
    long long finger_ = -1;
};

}  // namespace desktop
