/*
 * Builds the flower task's preview, tabs and colour strips, then turns each touch into one of four
 * actions: finish, switch tab, turn page or choose a colour. The tab picks the type through
 * selectedType, and paging and colour choice work on that type's own record. A chosen colour is
 * stored as the tag of the preview flowers, and done() reads those tags to report to the hub.
 * Opacity and scale double as state: a dimmed control or a button shrunk to 0 takes no tap. done()
 * switches input off, so OpenView() has to run before the view can be used again.
 */
#include "levels/gifts/flower_bouquet_flower_decoration.h"

#include "levels/gifts/add_particle.h"
#include "levels/gifts/flower_bouquet.h"
#include "levels/gifts/flower_bouquet_file_names.h"
#include "levels/gifts/flower_bouquet_hit.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {

constexpr engine::Vec2 Type2PreviewAt[] = {{491, 673}};
constexpr engine::Vec2 Type1PreviewAt[] = {{394, 660}, {570, 653}, {587, 540}, {370, 550}};
constexpr engine::Vec2 Type3PreviewAt[] = {{438, 594}, {524, 594}, {480, 542}};
constexpr engine::Vec2 TabAt[FlowerBouquet_FlowerDecoration::TypeCount] = {
    {90, 684}, {90, 517}, {90, 339}};
constexpr float ColourX[FlowerBouquet_FlowerDecoration::ColourCount] = {295, 415, 535,
                                                                        655, 295, 415};
constexpr float ColourY = 292.0f;
// Strips that are not shown are parked this far below the view instead of being hidden. Touches
// are tested in the strip's own space, so parking also moves its buttons and arrows out of reach.
constexpr float StripAway = -5000.0f;
// Serves as both delay and duration in turnPage: the old page shrinks for 0.2 s while the new one
// waits 0.2 s, then grows for 0.2 s.
constexpr float PageScale = 0.2f;
const engine::Color3B Chosen{100, 100, 100};
const engine::Color3B NotChosen{255, 255, 255};

}  // namespace

FlowerBouquet_FlowerDecoration* FlowerBouquet_FlowerDecoration::create() {
    return makeNode<FlowerBouquet_FlowerDecoration>();
}

bool FlowerBouquet_FlowerDecoration::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    frame.begin("quillmoor: FlowerBouquet_FlowerDecoration");
    createSprite(this, "FlowerPopup_Main.png", 384.0f, 512.0f)->setScale(1.1f);
    doneButton = createSprite(this, FlowerBouquetViewFrame::DoneImage, 720.0f, 771.0f);
    buildPreview();

    engine::Layer* leftPanel = engine::Layer::create();
    addChild(leftPanel);
    for (int t = 1; t <= TypeCount; ++t) {
        type(t).tab =
            createSprite(leftPanel, numberedFile("FlowerPopup_Panel_1_%d.png", t), TabAt[t - 1]);
    }
    // The first tab starts as the selected one. Its opacity differs from ReadyOpacity, which keeps
    // touchBegan from selecting it again.
    type(1).tab->setOpacity(SelectedTabOpacity);
    selectedType = 0;
    for (int t = 1; t <= TypeCount; ++t) {
        buildStrip(t);
    }
    type(1).strip->setPositionY(0.0f);

    frame.addKeyboardListener();
    TouchClaimer view;
    view.name = "flower view";
    view.began = [this](engine::Touch* touch) {
        touchBegan(touch->getLocation());
        return TouchAnswer::Pass;
    };
    view.ended = [this](engine::Touch*) {
        engine::log("FlowerBouquet_FlowerDecoration touch ended at (%.1f, %.1f)",
                    frame.touchPoint.x, frame.touchPoint.y);
        return TouchAnswer::Pass;
    };
    frame.addTouchListener(std::move(view));
    return true;
}

// Gives each type at least one preview flower, which done() relies on when it calls front() on
// each list. The order 2, 1, 3 is the order in which the flowers join the view, and so how
// overlapping ones stack.
void FlowerBouquet_FlowerDecoration::buildPreview() {
    auto add = [this](int t, const char* image, const engine::Vec2* at, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            engine::Sprite* flower = createSprite(this, image, at[i]);
            // Flowers stay hidden until their type gets a colour. The tag NoColour (-1) is what
            // the hub receives for a type the player left alone.
            flower->setVisible(false);
            flower->setTag(NoColour);
            if (t == 3) {
                flower->setScale(0.7f);
            }
            type(t).preview.push_back(flower);
        }
    };
    add(2, "FlowerPopup_Used_2_4.png", Type2PreviewAt, std::size(Type2PreviewAt));
    add(1, "FlowerPopup_Used_1_1.png", Type1PreviewAt, std::size(Type1PreviewAt));
    add(3, "FlowerPopup_Used_3_2.png", Type3PreviewAt, std::size(Type3PreviewAt));
}

// Builds the strip of type t off screen, with page 0 laid out. The previous arrow starts dimmed
// because there is no page before the first.
void FlowerBouquet_FlowerDecoration::buildStrip(int t) {
    FlowerType& flowers = type(t);
    flowers.strip = engine::Layer::create();
    flowers.strip->setPosition(0.0f, StripAway);
    addChild(flowers.strip);
    flowers.nextArrow = createSprite(flowers.strip, "FlowerPopup_Next.png", 730.0f, 296.0f);
    flowers.previousArrow = createSprite(flowers.strip, "FlowerPopup_Previous.png", 220.0f, 290.0f);
    flowers.previousArrow->setOpacity(DimmedOpacity);
    auto* files = engine::FileUtils::getInstance();
    for (int c = 1; c <= ColourCount; ++c) {
        const std::string image = numberedFile("FlowerPopup_Used_%d_%d.png", t, c);
        // A missing picture means no button for that colour.
        if (!files->isFileExist(image)) {
            continue;
        }
        engine::Sprite* button = createSprite(flowers.strip, image, ColourX[c - 1], ColourY);
        // Colours 1 to 4 start at full size. Colours 5 and 6 share the x positions of 1 and 2, so
        // they wait at scale 0, where touchHits never finds them.
        button->setScale(c <= ColoursPerPage ? 1.0f : 0.0f);
        flowers.colourButtons[static_cast<size_t>(c - 1)] = button;
    }
    flowers.selectedColour = NoColour;
}

// The range check is part of the contract: turnPage asks for colours beyond 6, and chooseColour
// passes NoColour before the first choice. Both get nullptr, as does a colour without a picture.
engine::Sprite* FlowerBouquet_FlowerDecoration::colourButton(int t, int c) {
    if (c < 1 || c > ColourCount) {
        return nullptr;
    }
    return type(t).colourButtons[static_cast<size_t>(c - 1)];
}

// Turns back on what done() switched off: the touch listener, its swallowing of touches and the
// back key. Tabs, pages and colours are left as they were.
void FlowerBouquet_FlowerDecoration::OpenView() {
    frame.input.touchListenerOn();
    frame.input.touchListener()->setSwallowTouches(true);
    frame.input.keyBackOn();
    reopenView(this);
}

void FlowerBouquet_FlowerDecoration::touchBegan(const engine::Vec2& world) {
    // While the view itself runs an action, such as opening or closing, the done button is
    // ignored.
    if (getNumberOfRunningActions() == 0 && touchHits(doneButton, world)) {
        done();
    }
    for (int index = 0; index < TypeCount; ++index) {
        engine::Sprite* tab = types[static_cast<size_t>(index)].tab;
        if (tab->getOpacity() == ReadyOpacity && touchHits(tab, world)) {
            TapSound();
            TapEffect(tab);
            selectTab(index);
        }
    }
    // Looked up after the tab loop, so that it refers to the strip of the tab selected by then.
    FlowerType& shown = types[static_cast<size_t>(selectedType)];
    if (shown.nextArrow->getOpacity() == ReadyOpacity && touchHits(shown.nextArrow, world)) {
        TapEffect(shown.nextArrow);
        TapSound();
        turnPage(+1);
        return;
    }
    if (shown.previousArrow->getOpacity() == ReadyOpacity &&
        touchHits(shown.previousArrow, world)) {
        TapEffect(shown.previousArrow);
        TapSound();
        turnPage(-1);
        return;
    }
    // Buttons of the other page have scale 0 and gaps are nullptr, so the loop can run over all
    // six colours without knowing the page.
    for (int c = 1; c <= ColourCount; ++c) {
        engine::Sprite* button = colourButton(selectedType + 1, c);
        if (button != nullptr && button->getOpacity() == ReadyOpacity && touchHits(button, world)) {
            chooseColour(c);
            return;
        }
    }
}

void FlowerBouquet_FlowerDecoration::done() {
    TapSound();
    TapEffect(doneButton);
    frame.input.off(InputSwitch::TouchListener);
    frame.input.keyboardListener()->setEnabled(false);
    // Touches are no longer swallowed once the view is on its way out.
    frame.input.touchListener()->setSwallowTouches(false);
    // Every flower of a type shows the same colour: the first one speaks for them all.
    if (FlowerBouquet* hub = frame.hub()) {
        // The hub takes the colours in the order type 2, type 1, type 3, not in numeric order.
        // Each is 1 to 6, or NoColour.
        hub->FlowerCallBack(type(2).preview.front()->getTag(), type(1).preview.front()->getTag(),
                            type(3).preview.front()->getTag());
    }
    closeViewAfter(this, 0.5f, 0.2f);
}

// Swaps which strip stands at y 0 and which tab is dimmed. The old tab must be restored before
// selectedType changes, since that index is the sole record of it. Page and colour live in each
// FlowerType, so returning to a tab shows it as it was left.
void FlowerBouquet_FlowerDecoration::selectTab(int index) {
    FlowerType& old = types[static_cast<size_t>(selectedType)];
    old.tab->setOpacity(ReadyOpacity);
    old.strip->setPositionY(StripAway);
    selectedType = index;
    FlowerType& now = types[static_cast<size_t>(selectedType)];
    now.tab->setOpacity(SelectedTabOpacity);
    now.strip->setPositionY(0.0f);
}

// Moves the shown strip one page, with step +1 or -1. Forward from page 0: first becomes 5,
// buttons 5 and 6 grow, 7 and 8 do not exist and so dim the next arrow, and 1 to 4 shrink. Back
// from page 1: 1 to 4 grow, 5 and 6 shrink, and the previous arrow dims. The dimmed arrows are
// what keep page at 0 or 1, as no range is checked here.
void FlowerBouquet_FlowerDecoration::turnPage(int step) {
    const int t = selectedType + 1;
    FlowerType& flowers = type(t);
    (step > 0 ? flowers.previousArrow : flowers.nextArrow)->setOpacity(ReadyOpacity);
    flowers.page += step;
    if (step < 0 && flowers.page == 0) {
        flowers.previousArrow->setOpacity(DimmedOpacity);
    }
    const int first = ColoursPerPage * flowers.page + 1;
    for (int k = first; k < first + ColoursPerPage; ++k) {
        if (engine::Sprite* button = colourButton(t, k)) {
            // Clears a scaling still running from an earlier turn, which would otherwise compete
            // with the new one and could leave the button at the wrong size.
            button->stopAllActions();
            button->runAction(engine::Sequence::create(engine::DelayTime::create(PageScale),
                                                       engine::ScaleTo::create(PageScale, 1.0f)));
        } else if (step > 0) {
            flowers.nextArrow->setOpacity(DimmedOpacity);
        }
        if (engine::Sprite* away = colourButton(t, k - step * ColoursPerPage)) {
            away->stopAllActions();
            away->runAction(engine::ScaleTo::create(PageScale, 0.0f));
        }
    }
}

void FlowerBouquet_FlowerDecoration::chooseColour(int c) {
    const int t = selectedType + 1;
    FlowerType& flowers = type(t);
    engine::Sprite* button = colourButton(t, c);
    frame.scheduleAppreciation();
    TapSound();
    TapEffect(button);
    // Finds nothing on the first choice. The old button is whitened before the new one is
    // darkened, so tapping the same colour twice still leaves it marked.
    if (engine::Sprite* previous = colourButton(t, flowers.selectedColour)) {
        previous->setColor(NotChosen);
    }
    flowers.selectedColour = c;
    button->setColor(Chosen);
    const std::string image = numberedFile("FlowerPopup_Used_%d_%d.png", t, c);
    for (engine::Sprite* flower : flowers.preview) {
        flower->setTexture(image);
        flower->setVisible(true);
        // The tag is the record that done() passes to the hub, so it must change together with the
        // texture.
        flower->setTag(c);
        addParticle(this, flower->getPosition());
    }
}
