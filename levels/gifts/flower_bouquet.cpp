/*
 * Registers level 7 and builds its hub scene: the main panel with five task buttons, the bouquet
 * in layers, and the sticker panel parked off the left edge. The paper, sticker, flowers and bow
 * that the tasks bring are made here once and hidden. init() runs the shared level setup first,
 * then puts the touch claimers in place, builds the nodes, adds the listeners, adapts to a tall
 * screen and creates the story last.
 */
#include "levels/gifts/flower_bouquet.h"

#include <string>

#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr float TaskButtonX = 101.0f;
constexpr float TaskButtonY[FlowerBouquet::TaskCount] = {755.0f, 634.0f, 514.0f, 393.0f, 272.0f};
constexpr float StickerButtonX = 103.0f;
constexpr float StickerButtonY[FlowerBouquet::StickersPerPage] = {720.0f, 620.0f, 520.0f, 420.0f,
                                                                  320.0f};
// The createFlower loops run over the header's arrays and index these two tables, so the lengths,
// 4 and 3, must match.
constexpr engine::Vec2 Type1FlowerAt[4] = {{320, 771}, {521, 771}, {273, 642}, {574, 638}};
constexpr engine::Vec2 Type3FlowerAt[3] = {{363, 687}, {475, 693}, {421, 630}};
constexpr float PanelItemZ = 4.0f;
constexpr int PanelZ = 10;
// With this offset even the close button, at x = 187 in the panel, lands at -313, left of the
// screen.
const engine::Vec2 StickerPanelAway{-500.0f, 30.0f};

// A panel button with its picture centred on it.
engine::Sprite* buttonWithPicture(engine::Node* panel, float x, float y,
                                  const std::string& picture) {
    // The picture is a child of the button, placed in the button's own space, so it moves and
    // scales with it: a button at scale 0 hides its picture too.
    engine::Sprite* button =
        createSprite(panel, "Flower_MainBQ_Button.png", x, y, static_cast<int>(PanelItemZ));
    const engine::Size size = button->getContentSize();
    createSprite(button, picture, size.width / 2.0f, size.height / 2.0f,
                 static_cast<int>(PanelItemZ));
    return button;
}

engine::Sprite* hiddenSprite(engine::Node* parent, const std::string& file, engine::Vec2 at,
                             int z) {
    engine::Sprite* sprite = createSprite(parent, file, at, z);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

const LevelProfile& flowerBouquetProfile() {
    // Built on the first call and shared from then on. As a local static it is ready even when the
    // registration below asks for it during static initialisation.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 7;
        p.closing = ClosingSentence{"This is an amazing bouquet. Well done.",
                                    "This is an amazing bouquet. Well done.mp3"};
        p.wellDonePopupZ = 100000;
        BackToLevelsButton back;
        back.height = BackToLevelsButton::Height::ThreeI5Width;
        back.z = 100;
        back.stopEffectsFirst = true;
        back.tapSound = "main panel tap.mp3";
        back.pulse = BackToLevelsButton::Pulse::ScaleInOutOnce;
        back.inputOff = BackToLevelsButton::InputOff::TouchListener;
        back.pause = 0.5f;
        p.backToLevels = back;
        p.praise.guardSeconds = 2.0f;
        p.praise.voices = {"wow.mp3",     "perfect.mp3",   "beautiful.mp3",
                           "amazing.mp3", "beautiful.mp3", "lovely.mp3",
                           "perfect.mp3", "awesome.mp3",   "pretty.mp3"};
        return p;
    }();
    return profile;
}

const LevelRegistration flowerBouquetRegistration{flowerBouquetProfile(),
                                                  &FlowerBouquet::createScene};

bool FlowerBouquet::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: FlowerBouquet";
    setup.entryScene = true;
    setup.stopEffects = true;
    setup.purgeCaches = true;
    if (!beginLevel(flowerBouquetProfile(), setup)) {
        return false;
    }
    // The flag outlives the scene. Left at 1, it would make the paint view claimer below decline
    // touches from the first one on.
    isflowerPopup = 0;
    if (isIphone5) {
        I5_Width = 44;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background =
        createSprite(this, "Flower_Bg_Ipad.png", window.width / 2.0f, window.height / 2.0f, 0);
    praise.table = profile().praise;
    praise.guard = background;

    // Never given items, so it shows nothing.
    settingPanel = SettingPanel::create();
    addChild(settingPanel, 100);
    backToLevels.setUp();
    // While the paint view is open its listener takes the touches; the hub does not claim them.
    TouchClaimer paintViewOpen;
    paintViewOpen.name = "paint view open";
    paintViewOpen.began = [](engine::Touch*) {
        return isflowerPopup == 1 ? TouchAnswer::Decline : TouchAnswer::Pass;
    };
    // It has to come ahead of the back-to-levels claimer, or that button would get the touch
    // before the open paint view is considered.
    touchChain.insertBefore(touch_claimers::BackToLevels, std::move(paintViewOpen));

    createPanel();
    createBouquet();
    // It has the same z as the main panel, so being added later puts it on top.
    CreateBallonPanel();
    createFlower();

    addKeyboardListener(1.0f);
    addTouchListener(true);
    activeTask = NoTask;
    squeezeForTallScreen();
    if (isIphone5) {
        // Set after the squeeze so that this scale is the one that stays.
        background->setScaleY(1.3f);
    }
    createStory();
    return true;
}

void FlowerBouquet::createPanel() {
    mainPanel = engine::Layer::create();
    mainPanel->setPosition(engine::Vec2::ZERO);
    addChild(mainPanel, PanelZ);
    createSprite(mainPanel, "Flower_MainBQ_Panel.png", 105.0f, 509.0f, static_cast<int>(PanelItemZ))
        ->setScale(1.1f);
    for (int i = 0; i < TaskCount; ++i) {
        taskButtons[static_cast<size_t>(i)] =
            buttonWithPicture(mainPanel, TaskButtonX, TaskButtonY[i],
                              numberedFile("Flower_MainBQ_Button_%d.png", i + 1));
    }
}

// The background, the base and the clip node all have z 0, so the order of adding decides: paper
// over base over background. The paper's z of 100 counts only inside the clip node, and the parts
// at z 2 still cover it.
void FlowerBouquet::createBouquet() {
    bouquetBase = createSprite(this, "Flower_Main_BQ_4.png", 417.0f, 550.0f, 0);
    // The stencil is also a child of the layer, under the background, so it is never seen.
    bouquetStencil = createSprite(this, "ClipPart.png", 427.0f, 434.0f, -1);
    bouquetClip = engine::ClippingNode::create(bouquetStencil);
    // Only stencil pixels with alpha above 0.2 let the paper through, so it takes the shape of the
    // picture and not of its rectangle.
    bouquetClip->setAlphaThreshold(0.2f);
    bouquetClip->setPosition(engine::Vec2::ZERO);
    addChild(bouquetClip, 0);
    bouquetPaper = hiddenSprite(bouquetClip, "PaintPopup_Paper.png", {477.0f, 420.0f}, 100);
    bouquetPaper->setScale(0.9f);
    bouquetPaper->setFlippedY(true);
    createSprite(this, "Flower_Main_BQ_2.png", 384.0f, 512.0f, 2);
    createSprite(this, "Flower_Main_BQ_1.png", 420.0f, 729.0f, 2)->setScale(1.1f);
    bouquetSticker = hiddenSprite(this, "Flower_MainBQ_Sticker_5.png", {475.0f, 896.0f}, 2);
}

void FlowerBouquet::CreateBallonPanel() {
    stickerPanel = engine::Layer::create();
    stickerPanel->setPosition(StickerPanelAway);
    addChild(stickerPanel, PanelZ);
    const int z = static_cast<int>(PanelItemZ);
    createSprite(stickerPanel, "Flower_MainBQ_Panel.png", 105.0f, 509.0f, z);
    stickerCloseButton = createSprite(stickerPanel, "Setting_Right.png", 187.0f, 823.0f, z);
    stickerNextArrow = createSprite(stickerPanel, "FlowerPopup_Next.png", 100.0f, 242.0f, z);
    stickerNextArrow->setRotation(90.0f);
    stickerPreviousArrow =
        createSprite(stickerPanel, "FlowerPopup_Previous.png", 100.0f, 802.0f, z);
    stickerPreviousArrow->setRotation(90.0f);
    stickerPreviousArrow->setOpacity(DimmedOpacity);
    for (int i = 0; i < StickerCount; ++i) {
        // Both pages share the same five rows: index 7 takes row 7 % 5 = 2, at y = 520, and shows
        // sticker 8. The second page starts at scale 0, which hides it.
        engine::Sprite* button =
            buttonWithPicture(stickerPanel, StickerButtonX, StickerButtonY[i % StickersPerPage],
                              numberedFile("Flower_MainBQ_Sticker_%d.png", i + 1));
        if (i >= StickersPerPage) {
            button->setScale(0.0f);
        }
        stickerButtons[static_cast<size_t>(i)] = button;
    }
}

// At z 5 the flowers and the bow draw over the bouquet parts at 2 and under the panels at 10.
void FlowerBouquet::createFlower() {
    type2Flower = hiddenSprite(this, "FlowerPopup_Used_2_4.png", {428.0f, 787.0f}, 5);
    for (size_t i = 0; i < type1Flowers.size(); ++i) {
        type1Flowers[i] = hiddenSprite(this, "FlowerPopup_Used_1_1.png", Type1FlowerAt[i], 5);
    }
    for (size_t i = 0; i < type3Flowers.size(); ++i) {
        type3Flowers[i] = hiddenSprite(this, "FlowerPopup_Used_3_2.png", Type3FlowerAt[i], 5);
        type3Flowers[i]->setScale(0.7f);
    }
    bouquetBow = hiddenSprite(this, "Flower_Bow_Color_1_6.png", {425.0f, 449.0f}, 5);
}

// The call to the base version must stay qualified: this method hides the base one of the same
// name, so a plain createStory with data would not compile.
void FlowerBouquet::createStory() {
    StoryData data;
    data.text =
        "Zadovo managed to convince Zavuzi for the dinner. Now Zadovo doesn't want to miss this "
        "chance. He wants to make a bouquet for her.";
    data.introVocals = {{"7.1 Bouquet_new intro.mp3", 9.08f}};
    // The level waits for a task button.
    LevelView::createStory(std::move(data));
}
