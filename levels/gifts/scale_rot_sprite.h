#pragma once

#include <string>

#include "platform/engine/engine.h"

// The tag of the ring designer's next sticker (its host numbers them from 1000 up and never
// reuses one) and the flag that keeps every sticker still while one is being worked.
inline int stickerTag = 1000;
inline bool isStikerInUse = false;

// A sticker: a picture dropped onto a design that the player then moves, resizes, turns, mirrors
// or deletes through four handles on a frame around it. It is a full-window layer of its own, a
// child of its host's layer, with a touch listener that does not swallow: the host sees every
// touch too. The handles fade out shortly after each use and come back when the picture is
// tapped. Sprite tags double as state: the picture's and the scale and rotate handles' are 10
// while held and 1 after; the flip handle's is 10 while mirrored and 5 after an even number of
// flips.
class ScaleRotSprite : public engine::Layer {
  public:
    static constexpr int HeldTag = 10;
    static constexpr int ReleasedTag = 1;
    static constexpr int MirroredTag = 10;
    static constexpr int UnmirroredTag = 5;

    static ScaleRotSprite* create();
    bool init() override;

    void createScaleRotSprite(const std::string& file, const engine::Vec2& position);
    // Hides the frame and the handles at once (the host, for the stickers not being worked).
    void visitStiker();

    engine::Sprite* stickerImage = nullptr;
    engine::Sprite* stickerFrame = nullptr;
    engine::Sprite* closeHandle = nullptr;
    engine::Sprite* scaleHandle = nullptr;
    engine::Sprite* flipHandle = nullptr;
    engine::Sprite* rotateHandle = nullptr;
    engine::Vec2 touchPoint;
    engine::Vec2 dragOffset;
    float minScale = 0.5f;
    float maxScale = 1.5f;

  private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    // The frame and the four handles.
    void forEachHandle(const std::function<void(engine::Sprite*)>& action);
    void showHandles();
    void fadeOutHandles();
    // The touch, taken into the frame's space, lies on the handle while the handle shows.
    bool handleHit(engine::Sprite* handle, engine::Touch* touch) const;
    void hold(engine::Sprite* handle);
    void close();
    void startBodyDrag();
    void flip();
    void dragBody();
    void scaleToFinger();
    void release(engine::Sprite* handle);
};

// Creates a sticker of `file` at `position`, adds it to `parent` with `z` and `tag`; nothing is
// added when its set-up fails.
ScaleRotSprite* createScaleRotateSprite(engine::Node* parent, const std::string& file,
                                        const engine::Vec2& position, int z, int tag);

// Degrees that turn a node at `a` towards `b` (the engine's rotation, clockwise positive).
float rotateNodeToPoint(const engine::Vec2& a, const engine::Vec2& b);
