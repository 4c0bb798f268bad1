#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/cinema/idle_carrier.h"
#include "screenkit/helpers.h"
#include "toolkit/level_view.h"

class HintAnimation;

// What tells the two dispenser scenes apart besides their containers: names, voices, the
// machine, its seven dispensers and what they pour.
struct DispenserRow {
    std::string screenName;
    // Touch off at set-up for this long (0: on at once).
    float touchOffAtStart = 0.0f;
    float startVocalDelay = 1.0f;
    // Voices of the opening, each with its delay on the voice channel.
    std::vector<std::pair<std::string, float>> startVocals;
    std::string machineImage;
    engine::Vec2 machineAt;
    // "%d" is the dispenser's number.
    std::string idleImage;
    std::string pouringImage;
    std::array<engine::Vec2, 7> dispensersAt{};
    std::string pourSound;
    // Per dispenser: the particle file, its x offset from the dispenser, its y and y-scale.
    struct Pour {
        const char* particle;
        float dx;
        float y;
        float scaleY;
    };
    std::array<Pour, 7> pours{};
    int pourZ = 0;
};

// The popcorn flavour and juice scenes: the player taps one of seven dispensers, the
// container(s) slide in, and the one dragged under the chosen dispenser is filled; then the
// chain moves on. The twins' differences are the row and the hooks below.
class DispenserView : public LevelView {
  public:
    bool init() override;

    void Create_PlayArea();
    void Start_Vocal();

    std::array<engine::Sprite*, 7> dispensers{};
    std::array<HintAnimation*, 7> arrowHints{};
    engine::Sprite* tray = nullptr;
    std::vector<engine::Sprite*> containers;
    std::vector<engine::Sprite*> shadows;
    bool isDragging = false;
    int selectedContainer = 0;
    engine::Vec2 homePoint;
    engine::ParticleSystemQuad* pourParticle = nullptr;
    IdleCarrier idleCarrier;
    // The dispenser chosen, 1 to 7; 0 before the choice.
    int choice = 0;

    // Dispenser 1's opacity tells whether a choice is made.
    bool choiceMade() const { return dispensers[0]->getOpacity() != ReadyOpacity; }
    engine::Vec2 dispenserAt(int k) const {
        return dispensers[static_cast<size_t>(k - 1)]->getPosition();
    }

  protected:
    explicit DispenserView(const DispenserRow& row) : row_(row) {}

    // The scene's own parts of the steps.
    virtual void addExtras() {}
    virtual void buildContainers() = 0;
    virtual void storeChoice(int k) = 0;
    virtual void afterChoice() = 0;
    virtual bool maySelect() const = 0;
    virtual void onPick(size_t container) = 0;
    virtual void atDrop(size_t container) = 0;
    virtual float dropScale() const = 0;
    virtual engine::Vec2 dropPoint() const = 0;
    virtual void fill() = 0;
    virtual void onRelease(size_t container) = 0;
    virtual void leave() = 0;

    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    bool tryDispensers();
    void choose(int k);
    void tryPickContainer();
    void drop();
    void startPouring();
    void stopPouring();

    const DispenserRow& row_;
};
