/*
 * Hides a scene change behind a black square whose round hole shrinks and grows. onEnter runs a
 * single sequence on the iris: close, swap the visible scene, open, finish. onExit takes the iris
 * away by its tag. The texture is built on first use and shared by later transitions.
 */
#include "screenkit/round_fade_transition.h"

#include <new>

namespace {

// The iris is drawn, not loaded: an opaque black square with a round hole. At scale 1 it covers
// a window of either orientation but for a small peephole; at scale 17 the hole holds the whole
// window.
constexpr int IrisSide = 1300;
// At scale 17 the radius is 680, more than the 640 from the centre to a corner of a 768 x 1024
// window.
constexpr float IrisHoleRadius = 40.0f;

engine::Texture* irisTexture() {
    static engine::Texture* texture = [] {
        render::Image image(IrisSide, IrisSide, render::kBlack);
        const float centre = static_cast<float>(IrisSide) / 2.0f;
        for (int y = 0; y < IrisSide; ++y) {
            for (int x = 0; x < IrisSide; ++x) {
                // Half a pixel is added to measure from pixel centres: with the centre at 650,
                // columns 649 and 650 give -0.5 and 0.5, so the hole is symmetrical.
                const float dx = static_cast<float>(x) + 0.5f - centre;
                const float dy = static_cast<float>(y) + 0.5f - centre;
                if (dx * dx + dy * dy < IrisHoleRadius * IrisHoleRadius) {
                    image.at(x, y) = render::kTransparent;
                }
            }
        }
        engine::Texture* made =
            engine::Texture::createWithImage(std::move(image), "round_fade_iris");
        // The static pointer outlives any one transition, so it needs a reference of its own.
        made->retain();
        return made;
    }();
    return texture;
}

}  // namespace

// The value is above the largest 32-bit int, so the cast keeps the bits and gives -86050082.
const int RoundFadeTransition::IrisTag = static_cast<int>(0xFADEFADEu);

RoundFadeTransition* RoundFadeTransition::create(float duration, engine::Scene* scene) {
    return engine::makeAutoreleased(new (std::nothrow) RoundFadeTransition(),
                                    [&](RoundFadeTransition* transition) {
                                        return transition->initWithDuration(duration, scene);
                                    });
}

void RoundFadeTransition::onEnter() {
    engine::TransitionScene::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* iris = engine::Sprite::createWithTexture(irisTexture());
    iris->setPosition(win.width / 2, win.height / 2);
    iris->setScale(OpenScale);
    // Hidden until hideOutShowIn runs at the closed point, so the closing half shows only the
    // outgoing scene.
    getInScene()->setVisible(false);
    addChild(iris, 2, IrisTag);
    const float half = getDuration() / 2.0f;
    iris->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, 1.0f), engine::CallFunc::create([this] { hideOutShowIn(); }),
        engine::ScaleTo::create(half, OpenScale), engine::CallFunc::create([this] { finish(); })));
}

void RoundFadeTransition::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(IrisTag);
}
