/*
 * Opens an SDL window, feeds its events to a Session as touches, back keys and app state changes,
 * and shows finished frames through one streaming texture. open() must succeed before the other
 * calls, since they use the window and renderer it stores. Input and drawing both go through
 * fitLetterbox(), so a click lands on the frame pixel seen under it; input measures in window
 * units, drawing in output pixels. The held mouse button and the tracked finger share one rule:
 * whichever went down first is the game's only touch until it is released or the window loses
 * focus.
 */
#include "desktop/window.h"

#include <SDL.h>

#include "desktop/session.h"
#include "platform/engine/gl_view.h"
#include "platform/render/image.h"

namespace desktop {

namespace {

// window.h holds the handles as void* and so names no SDL type; these three casts bring the types
// back.
SDL_Window* asWindow(void* p) {
    return static_cast<SDL_Window*>(p);
}
SDL_Renderer* asRenderer(void* p) {
    return static_cast<SDL_Renderer*>(p);
}
SDL_Texture* asTexture(void* p) {
    return static_cast<SDL_Texture*>(p);
}

// Ends both messages about a missing display; later failures in open() carry SDL's own error
// alone.
constexpr const char* kNoDisplayHint =
    "play with --headless, or in a virtual display: xvfb-run scripts/play";

// Without a display SDL quietly picks a driver that shows nothing; one named in
// SDL_VIDEODRIVER was chosen on purpose.
bool drawsOffScreenUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool offScreen = driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 ||
                           SDL_strcmp(driver, "dummy") == 0;
    // An empty variable counts as unset: SDL_VIDEODRIVER=dummy lets open() go on, while an empty
    // value with the same driver makes it fail.
    return offScreen && (asked == nullptr || *asked == '\0');
}

// Measured in window units, the ones SDL mouse events use, and read afresh on each call, so a
// resize needs no handling of its own.
Letterbox windowLetterbox(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return fitLetterbox(Session::kFrameWidth, Session::kFrameHeight, static_cast<float>(width),
                        static_cast<float>(height));
}

}  // namespace

// Goes from texture to renderer to window because each belongs to the next: destroying the
// renderer first would already free the texture. The video subsystem is closed only if open() got
// as far as storing a window, since its earlier failures close it themselves.
Window::~Window() {
    if (texture_) SDL_DestroyTexture(asTexture(texture_));
    if (renderer_) SDL_DestroyRenderer(asRenderer(renderer_));
    if (window_) SDL_DestroyWindow(asWindow(window_));
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(int width, int height, bool shrinkToScreen, std::string& error) {
    // One tap on a touch screen is one touch: SDL's synthetic mouse events are dropped below.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Without this a mouse click could also arrive as finger events, which the finger cases in
    // pumpEvents() would take for a real touch screen.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); " + kNoDisplayHint;
        return false;
    }
    // Can only be asked after the subsystem has started, because that is when SDL picks its
    // driver.
    if (drawsOffScreenUnasked()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string("no display to open a window on; ") + kNoDisplayHint;
        return false;
    }
    // If the query fails or reports an empty area, the size asked for is kept.
    SDL_Rect usable{};
    if (shrinkToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        // Room for the window's frame and title bar.
        const Letterbox fit =
            fitLetterbox(static_cast<float>(width), static_cast<float>(height),
                         static_cast<float>(usable.w) * 0.95f, static_cast<float>(usable.h) * 0.9f);
        // Only ever shrinks. A 1200x1800 window on a usable area of 1920x1000 has 1824x900 to fit
        // in, so the scale is 0.5 and the window becomes 600x900.
        if (fit.scale < 1) {
            width = static_cast<int>(static_cast<float>(width) * fit.scale);
            height = static_cast<int>(static_cast<float>(height) * fit.scale);
        }
    }
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Stored before the renderer is made: if that fails, the destructor still finds the window and
    // closes it along with the subsystem.
    window_ = window;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    // The first attempt leaves the choice of driver to SDL; software drawing is the last resort.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = renderer;
    // SDL reads this hint when a texture is created, so it has to be set before the first
    // present().
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(asWindow(window_), title.c_str());
}

void Window::toFrame(float wx, float wy, float& fx, float& fy) const {
    windowLetterbox(asWindow(window_)).windowToContent(wx, wy, fx, fy);
}

// The touch id is 1 for mouse and finger alike, so the game sees a single finger whatever the
// device.
void Window::deliverTouch(Session& session, engine::TouchPhase phase, float wx, float wy) {
    float fx = 0;
    float fy = 0;
    toFrame(wx, wy, fx, fy);
    session.view()->handleTouches(phase, {engine::TouchPoint{1, engine::Vec2{fx, fy}}});
}

// Returns at once on a close event, leaving later events in the queue.
bool Window::pumpEvents(Session& session) {
    using engine::TouchPhase;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        return false;
                    // Not hidden and shown: SDL reports both while it maps a new window.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Forgets the held pointer, so its later moves and release match nothing
                        // and are dropped.
                        mouseDown_ = false;
                        finger_ = -1;
                        session.background();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        session.foreground();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                // A press while another pointer is held is ignored, and so are its moves and
                // release, because mouseDown_ stays false.
                if (finger_ >= 0 || mouseDown_) break;
                mouseDown_ = true;
                deliverTouch(session, TouchPhase::Began, static_cast<float>(event.button.x),
                             static_cast<float>(event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                deliverTouch(session, TouchPhase::Moved, static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                deliverTouch(session, TouchPhase::Ended, static_cast<float>(event.button.x),
                             static_cast<float>(event.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // A real touch screen: its first finger is the game's finger.
                const long long id = static_cast<long long>(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) {
                    if (finger_ >= 0 || mouseDown_) break;
                    finger_ = id;
                } else if (id != finger_) {
                    // With finger 5 held, a second finger 7 is refused above and its moves and
                    // release end here; only finger 5 can end the touch.
                    break;
                }
                // SDL gives finger positions as fractions of the window: 0.5 across a window 800
                // wide is 400, the same units as the mouse, so deliverTouch() serves both.
                int width = 0;
                int height = 0;
                SDL_GetWindowSize(asWindow(window_), &width, &height);
                const float wx = event.tfinger.x * static_cast<float>(width);
                const float wy = event.tfinger.y * static_cast<float>(height);
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                if (event.type == SDL_FINGERUP) finger_ = -1;
                deliverTouch(session, phase, wx, wy);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding the key down gives the game one press and one release, not a stream of
                // presses.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                    event.key.keysym.sym == SDLK_AC_BACK) {
                    session.view()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK,
                                              event.type == SDL_KEYDOWN);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void Window::present(const render::Image& frame) {
    SDL_Renderer* renderer = asRenderer(renderer_);
    // The texture is kept while the frame size stays the same. If creating it fails, texture_
    // stays null and the next call tries again.
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(asTexture(texture_));
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width(), frame.height());
        // The frame is opaque where the game drew and black elsewhere: copy it as it is.
        if (texture_) SDL_SetTextureBlendMode(asTexture(texture_), SDL_BLENDMODE_NONE);
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
    }
    SDL_Texture* texture = asTexture(texture_);
    if (texture && !frame.empty()) {
        // SDL wants the row length in bytes, while stride() counts pixels of four bytes each.
        SDL_UpdateTexture(texture, nullptr, frame.row(0), frame.stride() * 4);
    }
    int outWidth = 0;
    int outHeight = 0;
    // On a high-DPI screen the output can have more pixels than the window has units, so the
    // window size would give too small a picture.
    SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight);
    const Letterbox box =
        fitLetterbox(static_cast<float>(frame.width()), static_cast<float>(frame.height()),
                     static_cast<float>(outWidth), static_cast<float>(outHeight));
    // A 640x960 frame in a 1920x1080 output is scaled by 1.125 and covers 720x1080; fractions of a
    // pixel are cut off.
    const SDL_Rect target{static_cast<int>(box.x), static_cast<int>(box.y),
                          static_cast<int>(static_cast<float>(frame.width()) * box.scale),
                          static_cast<int>(static_cast<float>(frame.height()) * box.scale)};
    // The copy does not cover the bars beside the frame, so the whole output is cleared to black
    // each time. Without a texture, that black is all that shows.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

}  // namespace desktop
