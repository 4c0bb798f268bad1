/*
 * Builds the dinner scene and brings it from the opening story to its first task. Construction
 * happens in init, which puts off the story to a timer so that it starts on a finished scene. When
 * the story closes, the idle timer starts; the first tap on the starting hint then leads through
 * Start_Vocal to ViewStep 0, where the candles become touchable. The sprites made here are kept in
 * members that the dialogue and mini-games later show, move and retexture.
 */
#include "levels/dinner/dinner_view.h"

#include "levels/dinner/dinner_layout.h"
#include "levels/dinner/scene_voice.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

using dinner::scaled;

namespace {

constexpr const char* StoryText =
    "Zadovo has chosen the decorations of the restaurant. Now he is planning to propose Zavuzi. "
    "Zadovo wants to make this moment memorable for whole life. Both arrived at the dinner "
    "place. But Zavuzi has no clue about Zadovo's preparation. So the whole place was "
    "surprising to her. Now let's see how Zadovo propose Zavuzi and what she respond.";
constexpr const char* StartingHintText = "Tap anywhere\non the screen\nto continue.";
constexpr const char* IdleKey = "Animation_Idle";

// A function-local static is built on first use. The registration below calls this during static
// initialisation, and other files reach the same object through dinnerProfile, so the profile
// exists whoever asks first.
const LevelProfile& dinnerLevelProfile() {
    static const LevelProfile p = [] {
        LevelProfile made;
        made.number = 10;
        made.closing =
            ClosingSentence{"Wonderful!! They are having such a great time. It is so romantic.",
                            "Wonderful!! They are having such a great time. It is so romantic.mp3"};
        made.praise.voices = {"amazing.mp3",     "awesome.mp3",  "febulous.mp3",  "good one.mp3",
                              "great.mp3",       "love it.mp3",  "lovely.mp3",    "nice.mp3",
                              "thats great.mp3", "too good.mp3", "very good.mp3", "wonderful.mp3",
                              "wow.mp3"};
        made.praise.guardSeconds = 5.0f;
        made.praise.guard = PraiseTable::Guard::ReadyFlag;
        return made;
    }();
    return p;
}

// Constructed for its side effect before the game runs: it hands the level's profile and scene
// factory to LevelRegistration.
const LevelRegistration registration{dinnerLevelProfile(), &DinnerView::createScene};

}  // namespace

const LevelProfile& dinnerProfile() {
    return dinnerLevelProfile();
}

unsigned int DinnerView::speak(const std::string& file) {
    return speakOver(voiceId, file);
}

void DinnerView::effect(const std::string& file) {
    playEffectOnce(file);
}

// Gives up with false if beginLevel fails, before any node is made. Afterwards the order matters:
// the squeeze comes once the table, panels and bubbles exist, and the background's own stretch
// comes after the squeeze.
bool DinnerView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : DinnerView";
    setup.entryScene = true;
    setup.purgeCaches = true;
    if (!beginLevel(dinnerLevelProfile(), setup)) {
        return false;
    }
    addParticleLayer(1000);
    // Matches no case in levelTouchBegan, so the table stays inert until Start_Vocal sets 0.
    ViewStep = -1;
    bitesEaten = 0;
    praise.table = dinnerLevelProfile().praise;
    praise.guard = this;
    // Praise goes through speak, so it replaces a line still playing and its id lands in voiceId
    // like that of any other voice.
    praise.play = [this](const std::string& file) { return speak(file); };

    auto* sound = audio::AudioEngine::getInstance();
    sound->stopBackgroundMusic();
    sound->playBackgroundMusic("Dinner_Music_1.mp3", true);

    buildTable();
    addHintLayer(100);
    Create_FoodP();
    Create_MusicP();
    CreateTool();
    Create_CandlePopup();
    nextButton = createSprite(
        this, "next_btn.png",
        scaled(718.0f, 800.0f) + engine::Vec2(0.0f, static_cast<float>(I5_Height)), 50);
    // Scale rather than visibility hides this button; pulseNextButton brings it up and
    // tryNextButton shrinks it back to 0.
    nextButton->setScale(0.0f);
    buildThoughts();
    Create_StartingHint();
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, 1000);
    nextArrow = createSprite(
        this, "Setting_Right.png",
        scaled(718.0f, 870.0f) + engine::Vec2(0.0f, 2.0f * static_cast<float>(I5_Height)), 100);
    nextArrow->setScale(1.0f);
    // Hidden until Step_18; tryNextArrow ignores taps on it till then.
    nextArrow->setVisible(false);

    squeezeForTallScreen(Squeeze::Vertical);
    if (isIphone5) {
        // Set after the squeeze so that 1.3 is the vertical scale the background ends with.
        background->setScaleY(1.3f);
    }
    addKeyboardListener(1.0f);
    addTouchListener(true);
    addStartingHintClaimer();
    // A zero delay still waits for the scheduler, so the story is created after init has returned.
    scheduleOnce([this](float) { createStory(); }, 0.0f, "createStory");
    return true;
}

// Loops the flame frames at 0.2 seconds each. The action keeps running while the sprite is hidden,
// so lighting a candle later takes no more than showing its flame.
void DinnerView::addFlicker(engine::Sprite* flame) {
    auto* frames = engine::Animation::create();
    for (const char* file : dinner::FlameFrames) {
        frames->addSpriteFrameWithFile(file);
    }
    frames->setDelayPerUnit(0.2f);
    flame->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
}

// Lays out the scene from back to front. Background, chairs, couple and table share z 0 and are
// therefore drawn in the order they are added; moving the table above the skeletons would put the
// couple in front of it. Candles and flames sit at 3, the glow at 5 and the glasses at 6.
void DinnerView::buildTable() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    const engine::Vec2 centre{window.width / 2.0f, window.height / 2.0f};
    background = createSprite(this, "Praposeview_bg.jpg", centre, 0);
    addSettingPanel(1000);
    mouthMarker = createSprite(this, "dot.png", ParkedPosition, 90);
    mouthMarker->setVisible(false);
    candleGlow = createSprite(this, "Dinner_CandleShadow.png", centre, 5);
    // Left visible but fully transparent, so the glow can be faded in by opacity alone.
    candleGlow->setOpacity(0);
    createSprite(this, "chair_use_1.png", scaled(560.0f, 405.0f), 0);
    createSprite(this, "chair_use_2.png", scaled(253.0f, 405.0f), 0);

    boySkeleton = skeleton::SkeletonAnimation::createWithJsonFile("Dinner_Boy.json",
                                                                  "Dinner_Boy.atlas", 1.0f);
    boySkeleton->setPosition(scaled(441.0f, 120.0f));
    boySkeleton->setScale(0.8f);
    addChild(boySkeleton, 0);
    boySkeleton->setAnimation(0, "Idle", false);
    girlSkeleton = skeleton::SkeletonAnimation::createWithJsonFile("Dinner_Girl.json",
                                                                   "Dinner_Girl.atlas", 1.0f);
    girlSkeleton->setPosition(scaled(431.0f, 77.0f));
    girlSkeleton->setScale(0.85f);
    addChild(girlSkeleton, 0);
    girlSkeleton->setAnimation(0, "Idle", false);

    createSprite(this, "Dinner_table.png", scaled(398.0f, 206.0f), 0);
    for (const engine::Vec2 stand : {engine::Vec2{509.0f, 345.0f}, engine::Vec2{229.0f, 343.0f}}) {
        engine::Sprite* made = createSprite(this, "Dinner_candlestand.png", scaled(stand), 3);
        // Anchored at the foot, so the scaling below stretches the stand upwards from the table
        // instead of around its middle.
        made->setAnchorPoint({0.5f, 0.0f});
        made->setScale(0.72f * fit.x, 0.84f * fit.y);
    }
    for (const engine::Vec2 candle : dinner::TableCandles) {
        createSprite(this, "CP_Candle.png", scaled(candle), 3)
            ->setScale(0.35f * fit.x, 0.35f * fit.y);
    }
    for (size_t i = 0; i < 2; ++i) {
        tableFlames[i] =
            createSprite(this, dinner::FlameFrames[0], scaled(dinner::TableFlames[i]), 3);
        tableFlames[i]->setScale(0.65f * fit.x, 0.65f * fit.y);
        // The table's candles start unlit.
        tableFlames[i]->setVisible(false);
        addFlicker(tableFlames[i]);
    }
    // Each glass is a small assembly: back, shadow and fill are its children, so they travel with
    // it when it is dragged. All three have z -1, which draws them behind the glass front, and
    // their order of creation puts the fill over the back and the shadow.
    for (size_t i = 0; i < 2; ++i) {
        engine::Sprite* glass = createSprite(this, "Dinner_glass.png", dinner::GlassHomes[i], 6);
        glass->setAnchorPoint({0.5f, 0.0f});
        const engine::Size size = glass->getContentSize();
        const engine::Vec2 middle{size.width / 2.0f, size.height / 2.0f};
        createSprite(glass, "Dinner_Glassback.png", 43.0f, 92.0f, -1)->setScale(fit.x, fit.y);
        glassShadows[i] = createSprite(glass, "Dinner_glass_Shadow.png",
                                       middle + engine::Vec2(-11.0f, -15.0f), -1);
        glassShadows[i]->setScale(1.1f);
        glassShadows[i]->setOpacity(150);
        glassFills[i] =
            engine::ProgressTimer::create(engine::Sprite::create("Dinner_glassFill.png"));
        glassFills[i]->setType(engine::ProgressTimer::Type::BAR);
        // A change rate of 0 across and 1 up, with the midpoint at the bottom, makes the champagne
        // rise from the base: at 50 percent the lower half of the picture shows.
        glassFills[i]->setBarChangeRate({0.0f, 1.0f});
        glassFills[i]->setMidpoint({0.0f, 0.0f});
        glassFills[i]->setPercentage(0.0f);
        glassFills[i]->setPosition(middle);
        glass->addChild(glassFills[i], -1);
        glasses[i] = glass;
    }
}

// Builds one bubble for each of the couple, with the texts that selectEntry later switches
// between, and adds the dish pictures that take the text's place during the wishes. The pictures
// hang on the bubbles, so this has to create the bubbles first.
void DinnerView::buildThoughts() {
    ThoughtBubble::Layout boy;
    boy.image = "Thinking_popup 2.png";
    boy.position = scaled(224.0f, 776.0f);
    boy.anchor = {0.0f, 0.0f};
    boy.z = 5;
    boy.labelOffset = {125.0f, 137.0f};
    boy.labelZ = 15;
    boyThought = ThoughtBubble::create(
        this, boy, {dinner::BoyThoughts.begin(), dinner::BoyThoughts.end()}, {25, 26, 23});
    ThoughtBubble::Layout girl;
    girl.image = "Thinking_popup 1.png";
    girl.position = scaled(546.0f, 764.0f);
    girl.anchor = {1.0f, 0.0f};
    girl.mirrored = true;
    girl.z = 5;
    girl.labelOffset = {127.0f, 147.0f};
    girl.labelZ = 15;
    girlThought = ThoughtBubble::create(
        this, girl, {dinner::GirlThoughts.begin(), dinner::GirlThoughts.end()}, {24, 24});

    // Returns both sprites through its reference parameters. The overlay is a child of the thumb,
    // so hiding the thumb hides it too, and its scale multiplies with the parent's: 0.8 times 0.8
    // draws it at 0.64 within the bubble. Its z of -1 places it behind the thumb.
    const auto wishPicture = [](engine::Sprite* bubble, engine::Vec2 at, engine::Sprite*& thumb,
                                engine::Sprite*& overlay) {
        thumb = createSprite(bubble, "Dinner_Thumb_Foord_1.png", at, 0);
        thumb->setScale(0.8f);
        thumb->setVisible(false);
        const engine::Size size = thumb->getContentSize();
        overlay = createSprite(thumb, "Dinner_Thumb_Foord_1.png",
                               engine::Vec2(size.width / 2.0f, size.height / 2.0f), -1);
        overlay->setScale(0.8f);
    };
    wishPicture(boyThought.bubble, {121.0f, 137.0f}, boyWishThumb, boyWishOverlay);
    wishPicture(girlThought.bubble, {127.0f, 147.0f}, girlWishThumb, girlWishOverlay);
}

void DinnerView::createStory() {
    StoryData data;
    data.text = StoryText;
    data.introVocals = {{"9 Propose View_intro_1.mp3", 11.75f},
                        {"9 Propose View_intro_2.mp3", 10.78f},
                        {"9 Propose View_intro_3.mp3", 5.04f}};
    data.labelTag = 1;
    data.skipStops = StoryData::SkipStops::ActionsTimersAndUpdate;
    // The skip's close ends like the natural one, with the touch listener on again.
    data.touchBackAfterSkip = 0.0f;
    data.keyBackAfterSkip.reset();
    // The argument is ignored: a skipped story and a finished one start the same timer. With no
    // interval given, Animation_Idle is called every frame.
    data.atClose = [this](StoryData::Close) {
        schedule([this](float) { Animation_Idle(); }, IdleKey);
    };
    // The qualifier is needed because this class's createStory, which takes no arguments, hides
    // the base one.
    LevelView::createStory(std::move(data));
}

// Prepares the sheet that asks for a tap. It is built in init, before the story, and stays in
// place until the claimer sees a touch and parks it. The flag set here is what makes the claimer
// react at all.
void DinnerView::Create_StartingHint() {
    isStartingHint = true;
    startingHintLayer = engine::Layer::create();
    startingHintLayer->setPosition(0.0f, 0.0f);
    addChild(startingHintLayer, 101);
    auto* sheet = engine::Sprite::create("PopUp_Bg.png");
    sheet->setPosition(384.0f, 512.0f);
    startingHintLayer->addChild(sheet);
    auto* hand = engine::Sprite::create("Common_Indication_Hand.png");
    hand->setAnchorPoint({0.0f, 1.0f});
    hand->setPosition(384.0f, 300.0f);
    hand->setVisible(false);
    startingHintLayer->addChild(hand, 1);
    auto* label = engine::Label::createWithSystemFont(StartingHintText, ThoughtBubble::Font, 60);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setPosition(384.0f, 800.0f);
    startingHintLayer->addChild(label, 1);

    const float mean = avgFit();
    // One press takes 0.3 + 0.1 + 0.3 + 0.3 = 1 second.
    auto* press = engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.8f * mean), engine::DelayTime::create(0.1f),
        engine::ScaleTo::create(0.3f, mean), engine::DelayTime::create(0.3f));
    // An endless repeat has no duration and cannot stand inside a sequence, so a finite count near
    // the unsigned limit is used; at one second a press it outlasts any session.
    hand->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             engine::Show::create(),
                                             engine::Repeat::create(press, 4294967294u)));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { speak("tap anywhere on the screen to continue.mp3"); })));
}

// Sees touches ahead of the level because it is inserted before the Level claimer. While the hint
// is up, the first tap dismisses it and is declined, so it does not also act on the table; from
// then on touches are passed along.
void DinnerView::addStartingHintClaimer() {
    TouchClaimer hint;
    hint.name = "starting hint";
    hint.began = [this](engine::Touch*) {
        if (!isStartingHint) {
            return TouchAnswer::Pass;
        }
        TapSound();
        // Cleared at once, so a second quick tap cannot schedule Start_Vocal again.
        isStartingHint = false;
        startingHintLayer->stopAllActions();
        // Moved away rather than removed, so the member pointer stays valid.
        startingHintLayer->setPosition(ParkedPosition);
        scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
        return TouchAnswer::Decline;
    };
    touchChain.insertBefore(touch_claimers::Level, std::move(hint));
}

// Opens the first task. The claimer already waited a second and this adds another, so the voice,
// the hand and the candle stand's response to touch come about two seconds after the tap.
void DinnerView::Start_Vocal() {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                     ViewStep = 0;
                                     speak("Lit the candle to make an amazing ambiance.mp3");
                                     hintLayer->ShowTapHintHand(scaled(210.0f, 420.0f), 0.0f, 0.1f);
                                 })));
}

// Meant to give the couple a random gesture whenever a track runs dry; a finished animation
// stays its track's entry, so it never finds one dry and the couple holds their last pose.
void DinnerView::Animation_Idle() {
    for (skeleton::SkeletonAnimation* who : {boySkeleton, girlSkeleton}) {
        if (who->getCurrent(0) != nullptr) {
            continue;
        }
        const bool boy = who == boySkeleton;
        switch (engine::random() % 8) {
            case 0:
            case 1:
                who->addAnimation(0, "Idle", false);
                who->addAnimation(0, "Idle", false);
                break;
            case 2:
                who->addAnimation(0, "Idle_EB", false);
                who->addAnimation(0, "Idle", false);
                break;
            case 3:
                if (engine::random() % 5 == 2) {
                    who->addAnimation(0, "Random_1", false);
                    who->addAnimation(0, "Idle", false);
                }
                break;
            case 4:
                if (engine::random() % 5 == 2) {
                    who->addAnimation(0, "Random_2", false);
                    who->addAnimation(0, "Idle_EB", false);
                    effect(boy ? "Boy_drnk_Random_2.mp3" : "Girl_Random_2.mp3");
                }
                break;
            case 5:
                who->addAnimation(0, "Happy", false);
                who->addAnimation(0, "Idle", false);
                break;
            case 6:
                who->addAnimation(0, "music", false);
                who->addAnimation(0, "Idle_EB", false);
                break;
            default:
                who->addAnimation(0, "Happy_EB", false);
                who->addAnimation(0, "Idle", false);
                break;
        }
    }
}
