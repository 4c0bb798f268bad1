/*
 * Builds the ticket booth scene and starts it once the story closes. init builds the layers and
 * draws a random wish for each column, leaving the couple off to the sides and the bubble scaled
 * to zero; startBooth then slides the couple in, grows the bubble and calls EnableTouch. Columns
 * are addressed by number, while their wishes and shown indexes live in separate members reached
 * through wishOf, shownIndex and indexOf. Column pictures depend on the format strings stored by
 * buildColumn, so the booth has to be built before a wish icon is looked up.
 */
#include "levels/cinema/ticket_view.h"

#include "bridge/demo_class.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/numbered_name.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* RandomAnimationKey = "RandomAnimation";
constexpr int RefillTrack = 1;
constexpr float TouchOnDelay = 0.12f;
constexpr int TicketLevelI5Width = 130;
// Marks the endless rotation, so that wobble can stop an earlier one on a node without ending the
// node's other actions.
constexpr int WobbleTag = 7001;

StoryData ticketWindowStory() {
    StoryData data;
    data.text =
        " Zavuzi and Zadovo reached theater and buying the movie ticket on the counter. Help them "
        "to choose their tickets and pay the right amount of money. The movie with popcorn is a "
        "great combination so don't forget to take the popcorn and a cold drink. Let them enjoy "
        "the movie.";
    data.introVocals = {{"4 It's Movie Time_intro_1.mp3", 9.68f},
                        {"4 It's Movie Time_intro_2.mp3", 8.72f}};
    data.skipStops = StoryData::SkipStops::ActionsAndTimers;
    data.touchBackAfterSkip = 0.0f;
    // The booth asks for the key back itself once its bubble is up.
    data.keyBackAfterSkip = std::nullopt;
    return data;
}

// The name is the shared base of the .json and .atlas files. The loop starts on RefillTrack, the
// same track buildCouple gives the idle refills, so gestures take turns with it instead of playing
// on top of it.
skeleton::SkeletonAnimation* addCharacter(engine::Node* parent, const std::string& name,
                                          const engine::Vec2& position, float scale) {
    auto* character =
        skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
    character->setPosition(position);
    character->setScale(scale);
    parent->addChild(character, 0);
    character->setAnimation(RefillTrack, "Idle_EB", true);
    HideSlot(character, "glass");
    return character;
}

}  // namespace

const LevelRegistration cinemaOutingRegistration{cinemaOutingProfile(), &TicketView::createScene};

// Items count from 1, unlike strip indexes: strips[2] carries picture(3).
std::string TicketColumn::picture(int item) const {
    return numberedName(pictureFormat, item);
}

// The column must be 0, 1 or 2, since the array access is unchecked. Wishes count from 1 and
// shownIndex from 0, so a wish of 3 is the strip at index 2.
int TicketView::wishOf(int column) const {
    return std::array<int, 3>{wishMovieType, wishFormat, wishSeat}[static_cast<size_t>(column)];
}

int TicketView::shownIndex(int column) const {
    return std::array<int, 3>{movieTypeIndex, formatIndex, seatIndex}[static_cast<size_t>(column)];
}

// The temporary array holds pointers to the members, so the returned reference is to the member
// itself and stays valid after the array is gone. An array of plain ints, as in shownIndex, would
// leave it dangling.
int& TicketView::indexOf(int column) {
    return *std::array<int*, 3>{&movieTypeIndex, &formatIndex,
                                &seatIndex}[static_cast<size_t>(column)];
}

bool TicketView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: TicketView";
    setup.stopEffects = true;
    setup.entryScene = true;
    if (!beginLevel(cinemaOutingProfile(), setup)) {
        return false;
    }
    input.setTouchOnDelay(TouchOnDelay);
    // Set before anything is placed, because the layout below reads I5_Width. With 130, the
    // background's top edge goes to 1024 + 3.1 * 130 = 1427.
    if (isIphone5) {
        I5_Width = TicketLevelI5Width;
    }
    ticketStage = 1;
    addSettingPanel(1000);

    const auto i5Width = static_cast<float>(I5_Width);
    background = createSprite(this, "TV_BG_1.png", 384.0f, 1024.0f + 3.1f * i5Width);
    background->setAnchorPoint({0.5f, 1.0f});
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    idleCarrier.setUp(*this, {60.0f, window.height - 60.0f + static_cast<float>(I5_Height)});
    Create_TicktWindow();

    wishBubble = createSprite(this, "Ticket_Thinking.png", 248.0f, 875.0f + 0.5f * i5Width, 10);
    wishBubble->setAnchorPoint({0.0f, 0.0f});
    // At scale zero the bubble and the icon inside it stay out of sight until startBooth grows
    // them.
    wishBubble->setScale(0.0f);
    wishIcon = engine::Sprite::create();
    wishBubble->addChild(wishIcon, 10);
    addHintLayer(50);
    addParticleLayer(50);
    drawWishes();
    // The wish already counts from 1, so it goes to picture without the + 1 that strip indexes
    // need. The name set below keeps the file name readable from the node.
    const std::string icon = columns[MovieType].picture(wishMovieType);
    wishIcon->setTexture(icon);
    wishIcon->setName(icon);
    const engine::Size bubble = wishBubble->getContentSize();
    wishIcon->setPosition(bubble.width / 2.0f, bubble.height / 2.0f);

    squeezeForTallScreen();
    if (isIphone5) {
        background->setScaleY(1.3f);
    }
    addKeyboardListener(1.0f);
    addTouchListener(true);
    createStory();
    settingPanel->ShowSettingPanel();
    return true;
}

// Each range has to match the strip count given to buildColumn: 1 to 8, 1 to 2 and 1 to 3. A
// random value of 13 gives movie type (13 & 7) + 1 = 6, format (13 & 1) + 1 = 2 and seat 13 % 3 +
// 1 = 2. Starting at 1 keeps 0 free to mean a met wish.
void TicketView::drawWishes() {
    wishMovieType = static_cast<int>(engine::random() & 7) + 1;
    wishFormat = static_cast<int>(engine::random() & 1) + 1;
    wishSeat = static_cast<int>(engine::random() % 3) + 1;
}

void TicketView::Create_TicktWindow() {
    // The layer has to exist first, as both builders add their nodes to it. The refill also needs
    // buildCouple to have run, because it works on the skeletons stored there.
    ticketWindow = engine::Layer::create();
    addChild(ticketWindow, 5);
    buildCouple();
    buildBooth();
    schedule([this](float) { RandomAnimation(); }, RandomAnimationKey);
}

void TicketView::buildCouple() {
    const auto i5Width = static_cast<float>(I5_Width);
    // Both start 500 points outside their final places, the boy at x = -391 and the girl at 1052.
    // startBooth moves them by the same 500, to 109 and 552, so the offsets must change together.
    boy = addCharacter(ticketWindow, "Boy_movie_ view",
                       {109.0f - 500.0f, 11.0f - 55.0f + 0.5f * i5Width}, 1.23f);
    girl = addCharacter(ticketWindow, "Verudo", {552.0f + 500.0f, 8.0f + 0.5f * i5Width}, 1.19f);
    idleRefills[0].skeleton = boy;
    idleRefills[0].gestures = {"Idle_EB", "Idle", "Idle2", "Idle_EB"};
    idleRefills[1].skeleton = girl;
    idleRefills[1].gestures = {"Idle_EB", "Idle", "Happy", "Left", "Idle_EB"};
    for (IdleRefill& refill : idleRefills) {
        refill.track = RefillTrack;
        refill.queue = IdleRefill::Queue::GestureThenIdleThenLoopingIdleEB;
        refill.when = IdleRefill::When::NothingQueued;
    }
}

void TicketView::buildBooth() {
    const auto i5Width = static_cast<float>(I5_Width);
    createSprite(ticketWindow, "TV_BG_2.png", 384.0f, 512.0f)->setScaleY(1.3f);
    createSprite(ticketWindow, "TV_BG_2Cut.png", 384.0f, 512.0f, 2)->setScaleY(1.3f);

    const float tagY = 174.0f - 0.7f * i5Width;
    const float tagX[3] = {114.0f, 382.0f, 653.0f};
    for (int c = 0; c < 3; ++c) {
        engine::Sprite* tag =
            createSprite(ticketWindow, numberedName("TV_Tag_%d.png", c + 1), tagX[c], tagY, 3);
        tag->setOpacity(MarkedOpacity);
        columns[static_cast<size_t>(c)].tag = tag;
    }
    ScaleInOutEffect(columns[MovieType].tag);

    // The columns must be built before the preview below, which calls picture(1) on each of them
    // and so needs the format string.
    buildColumn(MovieType, 8, 31.0f, "TV_MovieType_%d.png", 0.0f);
    buildColumn(Format, 2, 295.0f, "TV_MovieFormat_%d.png", 0.0f);
    buildColumn(Seat, 3, 562.0f, "TV_MovieSeat_%d.png", 5.0f);
    columns[MovieType].firstTapVoice = "Select the kind of movie you want to watch.mp3";
    columns[Format].firstTapVoice = "Choose the appropriate format.mp3";
    columns[Seat].firstTapVoice = "Select the most comfortable seats.mp3";

    const float arrowX[3] = {125.0f, 391.0f, 657.0f};
    const float stripBottom = 253.0f - 0.7f * i5Width;
    for (int c = 0; c < 3; ++c) {
        TicketColumn& column = columns[static_cast<size_t>(c)];
        column.upArrow =
            createSprite(ticketWindow, "TV_Common_up.png", arrowX[c], 317.0f - 0.7f * i5Width, 2);
        column.upArrow->setAnchorPoint({0.5f, 0.0f});
    }
    for (int c = 0; c < 3; ++c) {
        TicketColumn& column = columns[static_cast<size_t>(c)];
        column.downArrow =
            createSprite(ticketWindow, "TV_Common_down.png", arrowX[c], stripBottom, 2);
        // Anchored by its top edge, the arrow hangs from the strip's bottom line. It starts dimmed
        // because each column opens on its first strip.
        column.downArrow->setAnchorPoint({0.5f, 1.0f});
        column.downArrow->setOpacity(DimmedOpacity);
    }

    createSprite(ticketWindow, "Ticket_display.png", 385.0f, 600.0f);
    ticketPreview = createSprite(ticketWindow, "TV_tickt.png", 385.0f, 435.0f, 1);
    ticketPreview->setAnchorPoint({0.5f, 0.0f});
    const engine::Vec2 itemAt[3] = {{144.0f, 138.0f}, {243.0f, 147.0f}, {360.0f, 148.0f}};
    // The same scales that printTickets uses for the pictures on the printed tickets.
    const float itemScale[3] = {0.7f, 1.0f, 0.85f};
    const engine::Vec2 starAt[3] = {{266.0f, 583.0f}, {350.0f, 599.0f}, {473.0f, 605.0f}};
    for (int c = 0; c < 3; ++c) {
        TicketColumn& column = columns[static_cast<size_t>(c)];
        column.previewItem = createSprite(ticketPreview, column.picture(1), itemAt[c], 2);
        column.previewItem->setScale(itemScale[c]);
        column.previewItem->setOpacity(0);
        column.previewItem->setVisible(false);
        column.starPoint = starAt[c];
    }
    okButton = createSprite(ticketWindow, "Setting_Right.png", 670.0f, 518.0f, 10);
    okButton->setOpacity(DimmedOpacity);
}

// Stacks the strips of a column in one place, with strips[n - 1] carrying picture n. Only the
// first has full height and the rest are flattened to zero, which agrees with the shown indexes
// starting at 0. The format string is stored before the loop because picture reads it. Strips are
// appended, so a second call for the same column would double them.
void TicketView::buildColumn(int column, int strips, float left, const std::string& pictureFormat,
                             float pictureLift) {
    TicketColumn& col = columns[static_cast<size_t>(column)];
    col.pictureFormat = pictureFormat;
    const float bottom = 253.0f - 0.7f * static_cast<float>(I5_Width);
    for (int n = 1; n <= strips; ++n) {
        engine::Sprite* strip = createSprite(ticketWindow, "TV_Common_gren.png", left, bottom, 2);
        // Placed by its bottom-left corner: the anchor only picks the edge it flips towards.
        strip->setIgnoreAnchorPointForPosition(true);
        strip->setPosition(left, bottom);
        strip->setScale(1.0f, n == 1 ? 1.0f : 0.0f);
        const engine::Size size = strip->getContentSize();
        createSprite(strip, col.picture(n), size.width / 2.0f, size.height / 2.0f + pictureLift);
        col.strips.push_back(strip);
    }
}

void TicketView::createStory() {
    StoryData data = ticketWindowStory();
    // Runs startBooth when the story closes and passes on how it closed, which decides whether the
    // key is asked for there.
    data.atClose = [this](StoryData::Close close) { startBooth(close); };
    LevelView::createStory(std::move(data));
}

void TicketView::startBooth(StoryData::Close close) {
    boy->runAction(engine::MoveBy::create(0.5f, {500.0f, 0.0f}));
    girl->runAction(engine::MoveBy::create(0.5f, {-500.0f, 0.0f}));
    // The bubble waits out the couple's half-second walk and grows for one second, so the callback
    // runs at 1.5 seconds.
    wishBubble->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::ScaleTo::create(1.0f, 1.0f)),
        engine::CallFunc::create([this, close] {
            wobble(wishBubble);
            EnableTouch();
            // Converts the wish to a strip index: wish 6 wobbles strips[5]. That strip is still
            // flat at this point unless the wish is 1.
            wobble(columns[MovieType].strips[static_cast<size_t>(wishMovieType - 1)]);
            demoClass::PlayVocal("Can I have two move tickets please_.mp3", 0.0f);
            demoClass::PlayVocal("Select the kind of movie they want to watch.mp3", 3.0f);
            if (close == StoryData::Close::Skip) {
                input.keyBackAfter(1.0f);
            }
        })));
    idleCarrier.arm();
}

// Swings the node between 3 and -3 degrees without end. The earlier swing is stopped first, so
// repeated calls do not pile up rotations that fight each other.
void TicketView::wobble(engine::Node* node) {
    node->stopAllActionsByTag(WobbleTag);
    engine::Action* wobbling = engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.2f, 3.0f), engine::RotateTo::create(0.2f, -3.0f)));
    wobbling->setTag(WobbleTag);
    node->runAction(wobbling);
}

void TicketView::RandomAnimation() {
    for (IdleRefill& refill : idleRefills) {
        refill.refill();
    }
}

// The star is added to the scene rather than to ticketWindow, so the point is in the scene's
// coordinates. The particle node removes itself when it finishes, so nothing has to keep a pointer
// to it.
void TicketView::SmallStar(const engine::Vec2& point) {
    auto* star = engine::ParticleSystemQuad::create("TV_SmallStarAction.plist");
    star->setPosition(point);
    star->setAutoRemoveOnFinish(true);
    addChild(star, 50);
    audio::AudioEngine::getInstance()->playEffect("PARTICLE.mp3");
}

// Tickets are children of ticketWindow, so their positions and bounding boxes can be compared with
// a touch only after it has gone through world space into that layer's space.
engine::Vec2 TicketView::windowPoint() const {
    return ticketWindow->convertToNodeSpace(convertToWorldSpace(touchPoint));
}
