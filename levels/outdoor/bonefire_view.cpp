#include "levels/outdoor/bonefire_view.h"

#include <algorithm>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

namespace {

// Spoken lines, listening poses and idle gestures share this track, so starting one of them
// replaces what the character was doing.
constexpr int LipTrack = 1;
constexpr float TallScreenBackgroundScaleY = 1.25f;
// startCollecting schedules the chatter under this key and conversion1 removes it by the same key.
constexpr const char* ChatterKey = "rand_m";
// The typed subtitle runs this far ahead of the voice.
constexpr float SubtitleLead = 0.25f;

struct BonfireLine {
    const char* boyAnimation;
    const char* text;
    // Sets both the typing speed of the subtitle and the wait before the next step, so it has to
    // match the length of the voice file.
    float seconds;
    const char* voice;
};

constexpr BonfireLine Lines[] = {
    {"Let's have some more fun",
     "Let's have some more fun! Let's do a bonfire to make this evening more special!", 6.21f,
     "Sound_12.mp3"},
    {"Would you like to have", "Would you like to have something to eat?", 2.43f,
     "Would you like to have something to eat_.mp3"},
    {"Yeah, why not", "Yeah, why not.", 2.27f, "Yeah, why not.mp3"},
    {"Let's have sausages then", "Let's have sausages then.", 2.27f,
     "Let's have sausages then.mp3"},
};
// Upper bound of the range check in conversion1; it has to equal the number of entries in Lines.
constexpr int LineCount = 4;

void setUpRefill(IdleRefill& refill, skeleton::SkeletonAnimation* character,
                 const std::vector<std::string>& gestures) {
    refill.skeleton = character;
    refill.gestures = gestures;
    refill.track = LipTrack;
    refill.queue = IdleRefill::Queue::GestureThenIdles;
    refill.when = IdleRefill::When::NothingQueued;
}

}  // namespace

const LevelProfile& bonfireProfile() {
    // Built on the first call, because the registration below already asks for it during static
    // initialisation.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 16;
        p.closing = ClosingSentence{
            "Wonderful!! Zadovo and Zavuzi are having such a great time with eachother. What a "
            "beautiful couple!!",
            "Wonderful!! Zadovo and Zavuzi are having such a great time with eachother. What "
            "a.mp3"};
        return p;
    }();
    return profile;
}

const LevelRegistration bonfireRegistration{bonfireProfile(), &Bonefire_View::createScene};

engine::Scene* Bonefire_View::createScene() {
    return LevelView::createScene<Bonefire_View>();
}

bool Bonefire_View::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor:Bonefire_View";
    setup.entryScene = true;
    setup.stopEffects = true;
    if (!beginLevel(bonfireProfile(), setup)) {
        return false;
    }
    addKeyboardListener(1.0f);
    addTouchListener(false);
    addTouchOrder();

    addHintLayer(50);
    addSettingPanel(1000);
    addParticleLayer(100);
    buildScenery();
    buildFireItems();
    buildRoastingItems();
    buildCouple();
    buildLabels();
    // The refills take Boy and Girl as pointers, so buildCouple has to come first.
    setUpRefill(boyRefill, Boy, Boy_Random_List);
    setUpRefill(girlRefill, Girl, Girl_Random_List);
    settingPanel->ShowSettingPanel();

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Covers the window at z 10000 and fades out between 0.15 and 0.65 seconds. Only its opacity
    // drops to 0; the sprite stays a child of the layer.
    engine::Sprite* openingShade = createSprite(this, StoryPopup::BackgroundImage,
                                                window.width / 2.0f, window.height / 2.0f, 10000);
    openingShade->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f),
                                                     engine::FadeTo::create(0.5f, 0)));

    squeezeForTallScreen(Squeeze::Vertical);
    // Comes after the squeeze, so that this vertical scale is the one the background keeps.
    if (isIphone5) {
        background->setScaleY(TallScreenBackgroundScaleY);
    }
    scheduleUpdate();
    // A zero delay opens the story on a scheduler tick after init has returned, not in the middle
    // of set-up.
    scheduleOnce([this](float) { createStory(); }, 0.0f, "createStory");
    return true;
}

void Bonefire_View::addTouchOrder() {
    // A lift shows the settings panel even while the story is up.
    TouchClaimer panelOnLift;
    panelOnLift.name = "settings panel on lift";
    panelOnLift.ended = [this](engine::Touch*) {
        settingPanel->ShowSettingPanel();
        return TouchAnswer::Pass;
    };
    touchChain.insertBefore(touch_claimers::StoryOpen, std::move(panelOnLift));
}

void Bonefire_View::createStory() {
    StoryData data;
    data.text =
        "It's a beautiful night and love is in the air. Zadovo and Zavuzi are outside the tent "
        "and they want to have a bone fire for the romantic atmosphere. Help them to have a bone "
        "fire and let them have a romantic night.";
    data.introVocals = {
        {"It's a beautiful night and love is in the air. Zadovo and Zavuzi are "
         "ootside.mp3",
         15.71f}};
    data.layout = StoryData::Layout::Bonfire;
    data.labelTag = 1;
    data.skipStops = StoryData::SkipStops::Actions;
    data.skipSwitchesTouchOff = false;
    data.keyBackAfterSkip.reset();
    // The way the story was closed is ignored: the conversation starts in each case.
    data.atClose = [this](StoryData::Close) {
        settingPanel->ShowSettingPanel();
        conversion1(1);
    };
    LevelView::createStory(std::move(data));
}

void Bonefire_View::conversion1(int line) {
    if (line < 1 || line > LineCount) {
        return;
    }
    const BonfireLine& shown = Lines[line - 1];
    // The chatter would otherwise keep replacing the spoken animations on the shared track every
    // few seconds.
    if (line == 2) {
        unschedule(ChatterKey);
    }
    Boy->setAnimation(LipTrack, shown.boyAnimation, false);
    Girl->setAnimation(LipTrack, "Hear", false);
    if (line == 1) {
        Girl->addAnimation(LipTrack, "Hear", false, 0);
    }
    // StartStory reads these three members, so they are set before it is called.
    Subtitle_Text = shown.text;
    Subtitle_Seconds = shown.seconds;
    Subtitle_Voice = shown.voice;
    StartStory(0.0f);
    // startCollecting scaled the box and label to nothing, so the first line after it has to bring
    // them back.
    if (line == 2) {
        showSubtitle(true);
    }
    switch (line) {
        case 1:
            runAction(
                engine::Sequence::create(engine::DelayTime::create(shown.seconds + 0.5f),
                                         engine::CallFunc::create([this] { startCollecting(); })));
            break;
        case 4:
            runAction(
                engine::Sequence::create(engine::DelayTime::create(shown.seconds),
                                         engine::CallFunc::create([this] { startRoasting(); })));
            break;
        default:
            afterLine(shown.seconds, line + 1);
            break;
    }
}

void Bonefire_View::afterLine(float seconds, int next) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds),
                                 engine::CallFunc::create([this, next] { conversion1(next); })));
}

// Plays the voice after `delay` and types the text beside it. The callbacks hold their own copies
// of the voice name and of each partial text, so changing the members later does not affect them.
// With an empty text the voice still plays.
void Bonefire_View::StartStory(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([voice = Subtitle_Voice] {
                                           audio::AudioEngine::getInstance()->playEffect(voice);
                                       })));
    // One character per byte, spread over the voice's length.
    const size_t length = Subtitle_Text.size();
    if (length == 0) {
        return;
    }
    // For "Yeah, why not." this gives 2.27 / 14, about 0.16 seconds. The first two characters
    // appear at once, since their times less the lead fall below zero; the third appears at about
    // 0.07 seconds.
    const float perCharacter = Subtitle_Seconds / static_cast<float>(length);
    float at = delay;
    // Queues one action per character, all running side by side on the label. With no delay the
    // last fires before the line's seconds are over, so it cannot overwrite the next line.
    for (size_t i = 0; i < length; ++i) {
        const float wait = std::max(0.0f, at - SubtitleLead);
        Subtitle_Label->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::CallFunc::create([this, shown = Subtitle_Text.substr(0, i + 1)] {
                Subtitle_Label->setString(shown);
            })));
        at += perCharacter;
    }
}

void Bonefire_View::showSubtitle(bool shown) {
    const float scale = shown ? 1.0f : 0.0f;
    Text_Box->setScale(scale);
    Subtitle_Label->setScale(scale);
}

void Bonefire_View::startCollecting() {
    for (size_t i = 1; i < Sticks.size(); ++i) {
        Sticks[i]->setTag(StickFreeToCollect);
    }
    showSubtitle(false);
    schedule([this](float) { rand_m(); }, 5.0f, ChatterKey);
    scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
    img_Log_Hint();
}

void Bonefire_View::rand_m() {
    // Two calls in three do nothing, so at one call per 5 seconds the couple chat about every 15
    // seconds on average.
    if (engine::random() % 3 != 0) {
        return;
    }
    Girl->setAnimation(LipTrack, "Random_lipsing", true);
    Boy->setAnimation(LipTrack, "Hear", true);
    Boy->addAnimation(LipTrack, "Random2", true, 0);
    Boy->addAnimation(LipTrack, "Let's have some more fun", true, 0);
    Girl->addAnimation(LipTrack, "Random", true, 0);
}

void Bonefire_View::Start_Vocal() {
    play("Collect the sticks!.mp3");
}

void Bonefire_View::play(const char* file) {
    audio::AudioEngine::getInstance()->playEffect(file);
}

// Once levelEnded returns true, roasting, feeding and the girl's refill stop, while the boy's
// refill goes on.
void Bonefire_View::update(float /*delta*/) {
    boyRefill.refill();
    if (levelEnded()) {
        return;
    }
    roastStep();
    feedStep();
    girlRefill.refill();
}

// The conversion takes the content's zoom into account, so items still follow the finger during
// the rubbing stage.
engine::Vec2 Bonefire_View::contentPoint(engine::Touch* touch) const {
    return Content_Layer->convertToNodeSpace(touch->getLocation());
}

void Bonefire_View::touchOffFor(float seconds) {
    input.offFor(InputSwitch::TouchListener, seconds);
}

bool Bonefire_View::markerHolds(engine::Node* marker, const engine::Vec2& point) {
    return isObjectIntersect(point, marker, this);
}

void Bonefire_View::levelTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = contentPoint(touch);
    // Every test runs; a later hit takes over the drag from an earlier one.
    pickStick(point);
    pickHoe(point);
    pickStone(point);
    if (!pickRubStick(point)) {
        pickSkewer(point);
    }
}

void Bonefire_View::levelTouchMoved(engine::Touch* touch) {
    // A landing ends the drag while the finger is still down; the rest of that touch then moves
    // nothing.
    if (!Is_Dragging || Moving_Item == NoItem) {
        return;
    }
    settingPanel->HideSettingPanel();
    const engine::Vec2 point = contentPoint(touch);
    if (Moving_Item >= 0 && Moving_Item < static_cast<int>(Sticks.size())) {
        moveStick(Moving_Item, point);
    } else if (Moving_Item == HoeItem) {
        dig(point);
    } else if (Moving_Item >= FirstStoneItem &&
               Moving_Item < FirstStoneItem + static_cast<int>(Stones.size())) {
        // Stones occupy 7 to 12, so a Moving_Item of 9 is stone index 2.
        moveStone(Moving_Item - FirstStoneItem, point);
    } else if (Moving_Item == RubStickItem) {
        rub(point);
    } else if (Moving_Item == SkewerItem) {
        moveSkewer(point);
    }
}

void Bonefire_View::levelTouchEnded(engine::Touch* /*touch*/) {
    // An item that landed during the move has already cleared the flag, so only items dropped
    // short of their target reach the release methods and fly home.
    if (!Is_Dragging) {
        return;
    }
    if (Moving_Item >= 0 && Moving_Item < static_cast<int>(Sticks.size())) {
        releaseStick(Moving_Item);
    } else if (Moving_Item == HoeItem) {
        releaseHoe();
    } else if (Moving_Item >= FirstStoneItem &&
               Moving_Item < FirstStoneItem + static_cast<int>(Stones.size())) {
        releaseStone(Moving_Item - FirstStoneItem);
    } else if (Moving_Item == RubStickItem) {
        releaseRubStick();
    } else if (Moving_Item == SkewerItem) {
        releaseSkewer();
    }
}
