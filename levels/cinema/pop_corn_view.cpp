/*
 * Sets up the popcorn scene and runs the machine half of it. init builds everything under
 * playLayer, apart from one machine part; a tap on the switch starts the popping, and a timer ends
 * it and brings in the tubs and tray for the drag that follows. The switch's opacity is its state:
 * it goes from ReadyOpacity to MarkedOpacity to SwitchUsedUp, and only the first answers a tap, so
 * the machine runs once. TagSFX holds the playing sound loop between the step that starts it and
 * the step that stops it.
 */
#include "levels/cinema/pop_corn_view.h"

#include <numeric>
#include <utility>

#include "bridge/demo_class.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/local_z_order_action.h"

namespace {

constexpr const char* EndPoppingKey = "popping over";
constexpr const char* PopLoopKey = "popping loop";
constexpr int ShuffledKernels = 40;
// Seconds between one kernel's start and the next. It also sets the length of the popping: 44 x
// 0.2 = 8.8 s.
constexpr float KernelStep = 0.2f;
const engine::Vec2 KernelStart{469.0f, 671.0f};

struct PartPlace {
    engine::Vec2 position;
    int z;
};
// The machine's parts 1 to 9; the ninth is the switch.
const PartPlace PartPlaces[9] = {
    {{386.0f, 687.0f}, 0},  {{318.0f, 709.0f}, 0},  {{388.0f, 732.0f}, 2},
    {{386.0f, 687.0f}, 10}, {{386.0f, 687.0f}, 10}, {{609.0f, 738.0f}, 10},
    {{610.0f, 734.0f}, 10}, {{386.0f, 687.0f}, 10}, {{392.0f, 467.0f}, 10},
};
// Indexes count from 0 while picture numbers count from 1, so FlippingPart 2 shows
// PCV_MachineParts_3.png.
constexpr size_t HoppingPart = 1;
constexpr size_t FlippingPart = 2;
constexpr size_t TopPart = 6;
// The platform has no global z-order: the part drawn over everything sits above every overlay
// of the scene layer instead.
constexpr int OverEverythingZ = 100000;

}  // namespace

PopCornView* PopCornView::create() {
    return makeNode<PopCornView>();
}

engine::Scene* PopCornView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (PopCornView* layer = create()) scene->addChild(layer, 0);
    return scene;
}

bool PopCornView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: PopCornView";
    setup.stopEffects = true;
    // Nothing else is set up when this fails, and init passes the failure on.
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    addKeyboardListener(1.0f);
    addTouchListener(false);
    addParticleLayer(100);
    addSettingPanel(1000);
    idleCarrier.setUp(*this);
    scheduleOnce([this](float) { Start_Vocal(); }, 0.8f, "Start_Vocal");
    CreatePopCornMachine();
    squeezeForTallScreen();
    input.offFor(4.5f);
    idleCarrier.arm();
    return true;
}

void PopCornView::Start_Vocal() {
    demoClass::PlayVocal("Movie is incomplete without popcorn.mp3", 0.0f);
    demoClass::PlayVocal("Switch on the popcorn maker.mp3", 3.5f);
}

// playLayer has to exist before the hints, machine and tubs, which are all added to it.
void PopCornView::CreatePopCornMachine() {
    shuffleKernels();
    playLayer = engine::Layer::create();
    addChild(playLayer, 5);
    ringHints = HintAnimation::create();
    playLayer->addChild(ringHints, 20);
    ringHints->ring->setColor(engine::Color3B(255, 255, 0));
    handHints = HintAnimation::create();
    playLayer->addChild(handHints, 100);
    buildMachine();
    buildTubs();
    handHints->ShowTapHintHand({387.0f, 504.0f}, 0.0f, 4.0f);
}

// A Fisher-Yates shuffle of 0 to 39: going down from the last slot, each is swapped with a random
// slot at or below it, so every number stays in exactly once.
void PopCornView::shuffleKernels() {
    std::iota(Random_Popcorn.begin(), Random_Popcorn.begin() + ShuffledKernels, 0);
    for (int i = ShuffledKernels - 1; i >= 1; --i) {
        const auto r = static_cast<size_t>(engine::random() % (i + 1));
        std::swap(Random_Popcorn[static_cast<size_t>(i)], Random_Popcorn[r]);
    }
    // Shifts the values to 1 to 40. The slots beyond the shuffled ones keep their initial 0.
    for (int i = 0; i < ShuffledKernels; ++i) {
        ++Random_Popcorn[static_cast<size_t>(i)];
    }
}

void PopCornView::buildMachine() {
    if (isIphone5) {
        background = createSprite(playLayer, "PCM_BG.png", 384.0f, 462.0f);
        background->setScaleY(1.43f);
    } else {
        background = createSprite(playLayer, "PCM_BG.png", 384.0f, 412.0f);
        background->setScaleY(1.2f);
    }
    for (size_t i = 0; i < machineParts.size(); ++i) {
        const std::string image = numberedName("PCV_MachineParts_%d.png", static_cast<int>(i) + 1);
        // The top part hangs on the scene layer instead of playLayer and takes OverEverythingZ, so
        // the z in its PartPlaces entry has no effect.
        engine::Node* parent = i == TopPart ? static_cast<engine::Node*>(this) : playLayer;
        const int z = i == TopPart ? OverEverythingZ : PartPlaces[i].z;
        machineParts[i] = createSprite(parent, image, PartPlaces[i].position, z);
    }
    // All kernels wait at the same point with z 0, behind the part at z 2, until popKernels lifts
    // them.
    for (engine::Sprite*& kernel : kernels) {
        kernel = createSprite(playLayer, "PCV_Popcorn.png", KernelStart, 0);
    }
}

void PopCornView::levelTouchBegan(engine::Touch* /*touch*/) {
    engine::Sprite* button = machineSwitch();
    // The switch is tried first; once used, its opacity no longer matches and touches there fall
    // through to the tubs.
    if (button->getOpacity() == ReadyOpacity &&
        button->getBoundingBox().containsPoint(playPoint())) {
        switchOn();
        return;
    }
    tryPickTub();
}

// touchPoint is in this view's space, while the sprites' boxes are in playLayer's. Going through
// world space keeps hit tests right even if playLayer is moved or scaled.
engine::Vec2 PopCornView::playPoint() const {
    return playLayer->convertToNodeSpace(convertToWorldSpace(touchPoint));
}

void PopCornView::switchOn() {
    engine::Sprite* button = machineSwitch();
    audio::AudioEngine::getInstance()->playEffect("popcorn machine on off.mp3");
    handHints->HideHint();
    TapEffect(button);
    button->setOpacity(MarkedOpacity);

    // One round takes 0.7 s, so 44 rounds would last 30.8 s, far beyond the popping; endPopping
    // cuts them short.
    machineParts[HoppingPart]->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(0.2f),
                                 engine::JumpBy::create(0.3f, engine::Vec2::ZERO, 10.0f, 1),
                                 engine::DelayTime::create(0.2f)),
        KernelCount));
    engine::Animation* flipping = engine::Animation::create();
    flipping->addSpriteFrameWithFile("machine_part_open.png");
    flipping->addSpriteFrameWithFile("PCV_MachineParts_3.png");
    flipping->addSpriteFrameWithFile("machine_part_open_left.png");
    flipping->setDelayPerUnit(0.2f);
    machineParts[FlippingPart]->runAction(
        engine::RepeatForever::create(engine::Animate::create(flipping)));
    scheduleOnce(
        [](float) {
            TagSFX = audio::AudioEngine::getInstance()->playEffect("popcorn pop.mp3", true);
        },
        0.2f, PopLoopKey);
    popKernels();
    // Fires at 8.8 s, just as the last kernel starts its jump. endPopping leaves the kernels'
    // actions alone, so that jump still finishes.
    scheduleOnce([this](float) { endPopping(); }, KernelStep * KernelCount, EndPoppingKey);
}

// Kernel 0 starts at 0.2 s and kernel 43 at 8.8 s; each jumps for 0.5 s to its shuffled resting
// point.
void PopCornView::popKernels() {
    for (size_t i = 0; i < kernels.size(); ++i) {
        const float start = KernelStep * static_cast<float>(i + 1);
        // Only 40 slots are shuffled: the last four kernels read an empty slot, point 0.
        const engine::Vec2 rest = KernelPoints[static_cast<size_t>(Random_Popcorn[i])];
        kernels[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(start), engine::JumpTo::create(0.5f, rest, 80.0f, 1)));
        // A second, parallel action raises the kernel to z 3 while it is in the air, 0.2 s after
        // take-off. That puts it in front of the flipping part at 2 but still behind the parts at
        // 10.
        kernels[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(start + KernelStep), LocalZOrderAction::create(3)));
    }
}

void PopCornView::endPopping() {
    audio::AudioEngine::getInstance()->stopEffect(TagSFX);
    engine::Sprite* hopping = machineParts[HoppingPart];
    hopping->stopAllActions();
    // Stopping can catch the part in mid-hop, so its place is restored from the table; the
    // flipping part gets its closed picture back for the same reason.
    hopping->setPosition(PartPlaces[HoppingPart].position);
    engine::Sprite* flipping = machineParts[FlippingPart];
    flipping->stopAllActions();
    flipping->setTexture("PCV_MachineParts_3.png");
    machineSwitch()->setOpacity(SwitchUsedUp);

    // The delay counts as a running action too, so tryPickTub refuses the tubs for the full 1.8 s.
    // The tray uses the same timing and arrives with them.
    for (engine::Sprite* tub : tubs) {
        tub->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f),
            engine::EaseBackOut::create(engine::MoveBy::create(0.8f, {-900.0f, 0.0f}))));
    }
    demoClass::PlayVocal("Choose the size of the tub.mp3", 1.5f);
    handHints->OneWayHintAnimation(2.0f, 63.0f, 251.0f, 608.0f, 594.0f, -1, 2);
    tray->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseBackOut::create(engine::MoveTo::create(0.8f, {384.0f, 221.0f}))));
}
