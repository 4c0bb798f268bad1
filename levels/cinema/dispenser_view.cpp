/*
 * Carries both dispenser scenes through one fixed course: choose() records a dispenser and slides
 * the containers in, a container is dragged to a point under that dispenser, and drop() starts a
 * timed run of pouring that ends in leave(). Subclasses supply the containers and the rules for
 * picking through hooks called along the way. The touch handlers share isDragging,
 * selectedContainer and homePoint, while choice, counted from 1, selects the dispenser, its
 * pictures and its pour.
 */
#include "levels/cinema/dispenser_view.h"

#include "bridge/demo_class.h"
#include "levels/cinema/cinema_actions.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr const char* StartVocalKey = "Start_Vocal";
const engine::Vec2 TrayRest{384.0f, 221.0f};
}  // namespace

bool DispenserView::init() {
    SceneSetup setup;
    setup.screenName = row_.screenName;
    setup.stopEffects = true;
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    addKeyboardListener(1.0f);
    addTouchListener(false);
    addExtras();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "PCM_BG.png", window.width / 2.0f, window.height / 2.0f);
    idleCarrier.setUp(*this);
    scheduleOnce([this](float) { Start_Vocal(); }, row_.startVocalDelay, StartVocalKey);
    addSettingPanel(1000);
    Create_PlayArea();
    squeezeForTallScreen();
    if (isIphone5) {
        background->setPositionY(background->getPositionY() - 50.0f);
        background->setScaleY(1.43f);
    }
    idleCarrier.arm();
    if (row_.touchOffAtStart > 0.0f) input.offFor(row_.touchOffAtStart);
    return true;
}

void DispenserView::Start_Vocal() {
    for (const auto& [voice, delay] : row_.startVocals) {
        demoClass::PlayVocal(voice, delay);
    }
}

void DispenserView::Create_PlayArea() {
    createSprite(this, row_.machineImage, row_.machineAt);
    for (size_t i = 0; i < dispensers.size(); ++i) {
        const engine::Vec2 at = row_.dispensersAt[i];
        // Array places count from 0 but pictures and choices from 1, so dispensers[0] shows
        // picture 1.
        dispensers[i] =
            createSprite(this, numberedName(row_.idleImage, static_cast<int>(i) + 1), at, 0);
        arrowHints[i] = HintAnimation::create();
        addChild(arrowHints[i], 100);
        arrowHints[i]->ShowArrowHint(at + engine::Vec2{0.0f, 100.0f}, 90.0f, 0.3f, 0);
    }
    tray = createSprite(this, "plate_for_juice.png", {1300.0f, 221.0f});
    // Containers must be placed 900 to the right of where they are to stand, because choose()
    // moves them left by that much.
    buildContainers();
}

void DispenserView::levelTouchBegan(engine::Touch* /*touch*/) {
    if (!tryDispensers()) tryPickContainer();
}

bool DispenserView::tryDispensers() {
    // After the choice this returns false even on a dispenser, so the touch falls through to the
    // containers.
    if (choiceMade()) return false;
    for (int k = 1; k <= static_cast<int>(dispensers.size()); ++k) {
        if (dispensers[static_cast<size_t>(k - 1)]->getBoundingBox().containsPoint(touchPoint)) {
            choose(k);
            return true;
        }
    }
    return false;
}

void DispenserView::choose(int k) {
    audio::AudioEngine::getInstance()->playEffect("Red arrow tap.mp3");
    TapEffect(dispensers[static_cast<size_t>(k - 1)]);
    // Dispenser 1 carries the mark whichever one was tapped, since choiceMade() reads only its
    // opacity.
    dispensers[0]->setOpacity(MarkedOpacity);
    choice = k;
    storeChoice(k);
    for (HintAnimation* hints : arrowHints) {
        hints->HideArrowHint();
    }
    for (engine::Sprite* container : containers) {
        container->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::EaseBackOut::create(engine::MoveBy::create(1.0f, {-900.0f, 0.0f}))));
    }
    tray->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, TrayRest))));
    afterChoice();
}

void DispenserView::tryPickContainer() {
    for (size_t i = 0; i < containers.size(); ++i) {
        engine::Sprite* container = containers[i];
        // The slide-in lasts 0.5 + 1.0 s, and a container can't be taken before it ends; homePoint
        // is thus a place at rest, not one along the way.
        if (!container->getBoundingBox().containsPoint(touchPoint) ||
            container->getNumberOfRunningActions() > 0 || !maySelect()) {
            continue;
        }
        TapSound();
        isDragging = true;
        selectedContainer = static_cast<int>(i);
        homePoint = container->getPosition();
        settingPanel->HideSettingPanel();
        shadows[i]->setVisible(false);
        onPick(i);
        return;
    }
}

void DispenserView::levelTouchMoved(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    engine::Sprite* container = containers[static_cast<size_t>(selectedContainer)];
    container->setPosition(touchPoint);
    // Needs choice from 1 to 7, so maySelect() has to refuse picks until choose() has run. For a
    // dispenser at (400, 700), the container drops once its box contains (400, 470).
    const engine::Vec2 under = dispenserAt(choice) - engine::Vec2{0.0f, 230.0f};
    if (container->getBoundingBox().containsPoint(under)) drop();
}

void DispenserView::drop() {
    const auto i = static_cast<size_t>(selectedContainer);
    engine::Sprite* container = containers[i];
    // Cleared here so that lifting the finger no longer sends the container home.
    isDragging = false;
    settingPanel->ShowSettingPanel();
    container->setOpacity(MarkedOpacity);
    atDrop(i);
    container->runAction(engine::Spawn::create(engine::ScaleTo::create(0.35f, dropScale()),
                                               engine::MoveTo::create(0.35f, dropPoint())));
    shadows[i]->runAction(showAfter(0.35f));
    // Counted from the drop, the container arrives at 0.35 s, pouring starts at 0.4 s and stops at
    // 2.4 s, and leave() follows at about 2.9 s. Running on the view keeps this course apart from
    // actions on the container.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { startPouring(); }),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { stopPouring(); })));
}

void DispenserView::startPouring() {
    // The sound loops, so its id must be kept for stopPouring() to end it.
    TagSFX = audio::AudioEngine::getInstance()->playEffect(row_.pourSound, true);
    engine::Sprite* dispenser = dispensers[static_cast<size_t>(choice - 1)];
    dispenser->setTexture(numberedName(row_.pouringImage, choice));
    fill();
    const DispenserRow::Pour& pour = row_.pours[static_cast<size_t>(choice - 1)];
    pourParticle = engine::ParticleSystemQuad::create(pour.particle);
    // The pour's x is relative to the dispenser, while its y is a height in the scene.
    pourParticle->setPosition(dispenser->getPositionX() + pour.dx, pour.y);
    pourParticle->setScaleY(pour.scaleY);
    addChild(pourParticle, row_.pourZ);
}

void DispenserView::stopPouring() {
    audio::AudioEngine::getInstance()->stopEffect(TagSFX);
    // Stops new particles only; those already in the air live out their time.
    pourParticle->stopSystem();
    dispensers[static_cast<size_t>(choice - 1)]->setTexture(numberedName(row_.idleImage, choice));
    scheduleOnce([this](float) { leave(); }, 0.5f, "leave");
}

void DispenserView::levelTouchEnded(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    const auto i = static_cast<size_t>(selectedContainer);
    isDragging = false;
    settingPanel->ShowSettingPanel();
    containers[i]->runAction(engine::MoveTo::create(0.35f, homePoint));
    shadows[i]->runAction(showAfter(0.35f));
    onRelease(i);
}
