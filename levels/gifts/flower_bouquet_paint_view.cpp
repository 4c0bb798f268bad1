/*
 * Builds the paint view and answers simple queries about its items and stickers. init() lays out
 * the tool buttons, one item panel per paintable tool and a canvas clipped to the paper, then
 * routes touches to the view's handlers. The paper has to exist before the clip, because it serves
 * as the clip's stencil. Items are found by tool and number, stickers by a running tag that
 * AddSticker() hands out.
 */
#include "levels/gifts/flower_bouquet_paint_view.h"

#include <vector>

#include "bridge/demo_class.h"
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_state.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "toolkit/particle_setup.h"

namespace {

constexpr engine::Vec2 ToolButtonAt[FlowerBouquet_PaintView::ToolButtons] = {
    {127, 699}, {130, 574}, {130, 466}, {133, 351}};
constexpr float PanelAway = -5000.0f;

// Where a tool's items stand: the same y for all, x by item (from 1) across its pages.
struct ItemRow {
    // Also the number of items left at full size when the panel is built.
    int perPage;
    float y;
    std::vector<float> x;
};
// The rows follow the Tool order: 13 brush items, 10 paper colours and 15 stickers. The length of
// x limits how many items a tool can have. The tool is not checked and must be 0 to 2; the table
// is built once, so the returned reference stays valid.
const ItemRow& itemRow(int tool) {
    static const ItemRow rows[FlowerBouquet_PaintView::PanelTools] = {
        {7, 246.0f, {297, 369, 433, 489, 549, 615, 681, 297, 363, 429, 495, 561, 627}},
        {4, 305.0f, {320, 430, 540, 650, 320, 430, 540, 650, 320, 430}},
        {5, 290.0f, {295, 380, 470, 560, 650, 295, 385, 470, 570, 650, 295, 380, 480, 580, 660}},
    };
    return rows[tool];
}

}  // namespace

int FlowerBouquet_PaintView::itemsPerPage(int tool) {
    return itemRow(tool).perPage;
}

FlowerBouquet_PaintView* FlowerBouquet_PaintView::create() {
    return makeNode<FlowerBouquet_PaintView>();
}

// Balances the retain() in init(). The stamp is still null if init() gave up early.
FlowerBouquet_PaintView::~FlowerBouquet_PaintView() {
    if (stamp_ != nullptr) {
        stamp_->release();
    }
}

bool FlowerBouquet_PaintView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    demoClass::setMultiTouchOn(true);
    // Sticker size limits follow the screen fit, replacing the defaults in the header.
    stickerMinScale = 0.5f * avgFit();
    stickerMaxScale = 1.5f * avgFit();
    Flower = 1;

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 10000);
    frame.begin("quillmoor: FlowerBouquet_PaintView");
    createSprite(this, "PainyPopup_PopupBack.png", 384.0f, 512.0f);
    paper = createSprite(this, "PaintPopup_Paper.png", 465.0f, 583.0f);
    doneButton = createSprite(this, FlowerBouquetViewFrame::DoneImage, 720.0f, 754.0f, 100);
    buildToolPanel();
    buildBottomPanel();
    buildPaintClip();

    // One stamp, drawn again and again into the canvas; it never joins the scene.
    stamp_ = engine::Sprite::create(BrushImage);
    // The stamp has no parent to keep it alive, so the view holds its own reference until the
    // destructor.
    stamp_->retain();
    // Blending for colours already multiplied by their alpha, so the source is added at full
    // strength.
    stamp_->setBlendFunc({render::BlendFactor::One, render::BlendFactor::OneMinusSrcAlpha});
    stamp_->setScale(0.4f);

    frame.addKeyboardListener();
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches,
                                           engine::Event*) { touchesBegan(touches); };
    touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches,
                                           engine::Event*) { touchesMoved(touches); };
    touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches,
                                           engine::Event*) { touchesEnded(touches); };
    // A cancelled touch ends the same way as a lifted finger, so a gesture cannot stay half open.
    touchListener->onTouchesCancelled = touchListener->onTouchesEnded;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    getEventDispatcher()->setEnabled(true);
    return true;
}

// There is one button more than there are panels: Reset has a button but no items to show.
void FlowerBouquet_PaintView::buildToolPanel() {
    engine::Layer* leftPanel = engine::Layer::create();
    addChild(leftPanel);
    for (int t = 0; t < ToolButtons; ++t) {
        toolButtons[static_cast<size_t>(t)] = createSprite(
            leftPanel, numberedFile("PaintPopup_PanelItem_2_%d.png", t + 1), ToolButtonAt[t]);
    }
    toolButtons[Brush]->setOpacity(DimmedOpacity);
    selectedTool = Brush;
}

// Builds each panel parked off screen and then brings up the brush panel. Items are numbered from
// 1, stored at j - 1, and slots without a picture or a position stay nullptr.
void FlowerBouquet_PaintView::buildBottomPanel() {
    auto* files = engine::FileUtils::getInstance();
    for (int t = 0; t < PanelTools; ++t) {
        const auto tool = static_cast<size_t>(t);
        engine::Layer* panel = engine::Layer::create();
        panel->setPosition(0.0f, PanelAway);
        addChild(panel);
        subPanels[tool] = panel;
        nextArrows[tool] = createSprite(panel, "Shoes_Panel_Next.png", 734.0f, 298.0f);
        previousArrows[tool] = createSprite(panel, "Shoes_Panel_Back.png", 237.0f, 298.0f);
        previousArrows[tool]->setOpacity(DimmedOpacity);
        const ItemRow& row = itemRow(t);
        for (int j = 1; j <= MaxItems; ++j) {
            const std::string image = numberedFile("PaintPopup_SIdePanel_%d_%d.png", t + 1, j);
            // A missing picture leaves its slot empty; so does a slot the rows give no place.
            if (j > static_cast<int>(row.x.size()) || !files->isFileExist(image)) {
                continue;
            }
            engine::Sprite* made =
                createSprite(panel, image, row.x[static_cast<size_t>(j - 1)], row.y);
            // Items past the first page stay at scale 0. For the brush, items 1 to 7 show and 8 to
            // 13 wait.
            made->setScale(0.0f);
            if (t == Brush) {
                // Brushes stand on their bottom edge, so the row's y marks their foot and scaling
                // grows them upwards.
                made->setAnchorPoint({0.5f, 0.0f});
            }
            if (j <= row.perPage) {
                made->setScale(1.0f);
            }
            items[tool][static_cast<size_t>(j - 1)] = made;
        }
    }
    subPanels[Brush]->setPositionY(0.0f);
    // Item 1 is the brush tool's initial selection, so it is darkened to match selectedItem.
    if (engine::Sprite* rainbow = item(Brush, 1)) {
        rainbow->setColor({100, 100, 100});
    }
}

void FlowerBouquet_PaintView::buildPaintClip() {
    paintClip = engine::ClippingNode::create(paper);
    // Paper pixels with an alpha of 0.2 or less let no paint or sticker through.
    paintClip->setAlphaThreshold(0.2f);
    addChild(paintClip);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    paintCanvas = engine::RenderTexture::create(static_cast<int>(window.width),
                                                static_cast<int>(window.height));
    paintCanvas->setPosition(512.0f, 384.0f);
    paintClip->addChild(paintCanvas);
    // Equal tags mean that no sticker has been added yet.
    lowestStickerTag = nextStickerTag = FirstStickerTag;
}

void FlowerBouquet_PaintView::OpenView() {
    open_ = true;
    reopenView(this);
    frame.input.keyBackOn();
}

// Puts the sticker inside the clip, so the paper's outline trims it, and above the canvas by its
// z-order of 3. Tags rise by one per sticker and are not reused here.
void FlowerBouquet_PaintView::AddSticker(const std::string& file) {
    engine::Sprite* sticker = engine::Sprite::create(file);
    sticker->setPosition(480.0f, 563.0f);
    paintClip->addChild(sticker, 3, nextStickerTag);
    ++nextStickerTag;
}

engine::Sprite* FlowerBouquet_PaintView::item(int tool, int j) const {
    if (tool < 0 || tool >= PanelTools || j < 1 || j > MaxItems) {
        return nullptr;
    }
    return items[static_cast<size_t>(tool)][static_cast<size_t>(j - 1)];
}

std::vector<engine::Sprite*> FlowerBouquet_PaintView::stickers() const {
    std::vector<engine::Sprite*> found;
    // nextStickerTag itself is not handed out yet, so the last lookup finds nothing. After two
    // stickers on a fresh view the loop tries 10000, 10001 and 10002 and returns two; gaps in the
    // tags are skipped.
    for (int tag = lowestStickerTag; tag <= nextStickerTag; ++tag) {
        if (auto* sticker = dynamic_cast<engine::Sprite*>(paintClip->getChildByTag(tag))) {
            found.push_back(sticker);
        }
    }
    return found;
}
