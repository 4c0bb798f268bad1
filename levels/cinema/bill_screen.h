#pragma once

#include "toolkit/level_view.h"

// Level 4, the bill scanner: a conveyor carries the popcorn tub, then the juice glass, past a
// barcode scanner; the player sticks each printed price tag on its item, and the chain goes back
// to the cash counter.
class billScreen : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<billScreen>(); }
    bool init() override;

    void Start_Vocal();

    // The tag's node tag tells what it is ready for.
    enum TagState { NotPrinted = 0, ForTub = 1, OnTub = 4, Finished = 5, ForGlass = 10 };

    engine::Sprite* roll = nullptr;
    engine::Sprite* tag = nullptr;
    engine::Sprite* scannerLight = nullptr;
    engine::Sprite* tub = nullptr;
    engine::Sprite* glass = nullptr;
    engine::Label* priceLabel = nullptr;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildCounter();
    void buildTub();
    void buildGlass();
    void openingSequence();
    void rollOn();
    void rollOff();
    void scan(float flash);
    void printTag(TagState state, const char* voice);
    void stick();
    void afterTubStuck();
    void afterGlassStuck();
    bool rollRunning() const { return roll->getNumberOfRunningActions() > 0; }
};
