#pragma once

#include <array>
#include <string>

#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/level_view.h"

class Common_Bg_campView;
class Mask_For_Nail;

// Level 15: the player picks a tent colour, unrolls the tent, builds it on a board (poles,
// spikes, hammer), raises it, puts the bedding in and paints the flag, which is saved as a
// picture. One step counter (ViewStep) runs the whole level:
//   WaitStep story, 0 colour, 1-3 unrolling, 4-27 build board, 28-30 raising, 31-32 bedding,
//   33 the flag, 34 the flag painter until Done.
class Phase1_makeTentView : public LevelView {
  public:
    static engine::Scene* scene();
    bool init() override;

    // --- scene, story, voices and idles -------------------------------------------------------
    void createStory();
    void color_selection_popup();
    // Plays the voice prompt of promptNumber (the one-shot prompt timer fires it).
    void audioSound();
    // Sets promptNumber and (re)starts the prompt timer: only the last arming plays.
    void armPrompt(int number, float delay);
    // A praise prompt: 14 to 17 at random.
    void armRandomPraise(float delay);
    void Tent_Roll_Animation();
    void rand_animation();
    void anim_Idel();
    void anim_LeftSide();
    void anim_RightSide();
    void anim_Happy();
    void idel_incress();
    void rand_animation_sad();
    void anim_Sad();
    void anim_Sad2();
    void ScaleView();
    // The 3-s idle cycle from now on (restarting it when it runs).
    void startIdleCycle();

    // --- build board ----------------------------------------------------------------------------
    void make_tent_method();
    void set_texture_of_nail();
    void handle_sound();
    void wait_sound_play();

    // --- flag painter
    // -----------------------------------------------------------------------------
    void draw_method();
    void level_Touch(engine::Ref* sender);
    // The texture sprite shown through the mask sprite, saved as the flag picture; nullptr when
    // the cut-out cannot be made.
    engine::Sprite* maskedSpriteWithSprite(engine::Sprite* texture, engine::Sprite* mask,
                                           float offsetX, float offsetY);

    // --- state
    // ------------------------------------------------------------------------------------
    int tentColor = 0;
    int promptNumber = 1;
    unsigned int promptSoundId = 0;
    int idleCount = 0;
    int sadMode = 0;
    int paintPraiseReady = 1;
    int firstColorTap = 1;
    int paintMode = 0;
    engine::Vec2 boardTouchPoint;

    // --- scene nodes
    // ------------------------------------------------------------------------------
    Common_Bg_campView* campLayer = nullptr;
    engine::Sprite* dropTarget = nullptr;
    skeleton::SkeletonAnimation* tentSkeleton = nullptr;
    engine::Layer* colorPopup = nullptr;
    std::array<engine::Sprite*, 4> tentThumbs{};
    engine::Sprite* dummyTent = nullptr;
    engine::Sprite* rolledTent = nullptr;
    engine::Sprite* tentFrame = nullptr;
    engine::Sprite* closedMattress = nullptr;
    engine::Sprite* openMattress = nullptr;
    engine::Sprite* tentFlag = nullptr;

    // --- build board nodes
    // ------------------------------------------------------------------------
    engine::Layer* buildBoard = nullptr;
    engine::Sprite* boardShade = nullptr;
    engine::Sprite* boardTent = nullptr;
    std::array<engine::Sprite*, 4> poles{};
    std::array<engine::Sprite*, 4> folds{};
    std::array<engine::Sprite*, 4> spikes{};
    engine::Sprite* hammer = nullptr;
    std::array<engine::Sprite*, 4> poleTargets{};

    // --- flag painter nodes
    // -----------------------------------------------------------------------
    engine::Layer* flagPainter = nullptr;
    engine::Sprite* painterShade = nullptr;
    engine::Sprite* painterPanel = nullptr;
    engine::Sprite* painterPanelCopy = nullptr;
    engine::Sprite* flagShape = nullptr;
    engine::Sprite* flagMaskSprite = nullptr;
    engine::Sprite* brushTemplate = nullptr;
    engine::RenderTexture* paintCanvas = nullptr;
    Mask_For_Nail* flagMask = nullptr;
    engine::ScrollView* colorScroll = nullptr;
    std::array<engine::MenuItemImage*, 10> colorItems{};
    std::array<engine::Sprite*, 10> colorSwatches{};
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* maskedFlag = nullptr;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    static constexpr const char* IdleCycleKey = "rand_animation";

    // The slow pulse of a part that waits to be taken: 0.5 s to 0.9 of the mean fit and back.
    static engine::ActionInterval* waitingPulse();
    // A tap's bounce: to 0.9 of the mean fit and back, both with bounce-out.
    static engine::FiniteTimeAction* tapBounce();
    // The colour popup and the board spin in: after 0.5 s, 0.5 s of growing while turning.
    static engine::FiniteTimeAction* spinIn(float scaleY);

    void storeBoardTouchPoint(engine::Touch* touch);
    void endSadSpell();

    // Steps on the scene (colour, unrolling, raising, bedding, flag).
    void chooseColor();
    void unrollTent();
    void startRaising();
    void raiseTent();
    void tapMattress();
    void dragMattress();
    void returnMattress();
    void tapFlag();

    // Steps on the build board.
    engine::Sprite* addPulsingPart(const std::string& file, float rotation, int z);
    void tapBoardPart();
    void dragBoardPart();
    void missBoardPart();
    engine::Sprite* boardPart(int step) const;
    engine::Sprite* boardTarget(int step) const;
    void placePole(int pole);
    void placeSpike(int spike);
    void strikeSpike(int spike);
    void foldBoardAway();

    // The flag painter.
    void buildColorColumn();
    void paintStroke(engine::Touch* touch);
    void finishFlag();
    engine::Sprite* captureScene();
    void showWellDonePopupLater();

    // Saves the scene layer's and the running scene's vertical scales, sets both to 1 for the
    // work, and puts them back.
    template <class Work>
    void withUnsqueezedScene(Work work);
};

const LevelProfile& tentProfile();

template <class Work>
void Phase1_makeTentView::withUnsqueezedScene(Work work) {
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    const float layerScaleY = getScaleY();
    const float runningScaleY = running != nullptr ? running->getScaleY() : 1.0f;
    setScaleY(1.0f);
    if (running != nullptr) running->setScaleY(1.0f);
    work();
    setScaleY(layerScaleY);
    if (running != nullptr) running->setScaleY(runningScaleY);
}
