#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/cinema/idle_carrier.h"
#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// One column of the ticket booth: flip strips scrolled by two arrows, and the tag under it that
// confirms the strip shown.
struct TicketColumn {
    // "TV_MovieType_%d.png" and the like: the picture of item n.
    std::string pictureFormat;
    std::vector<engine::Sprite*> strips;
    engine::Sprite* upArrow = nullptr;
    engine::Sprite* downArrow = nullptr;
    engine::Sprite* tag = nullptr;
    engine::Sprite* previewItem = nullptr;
    // What the up arrow says the first time it is pressed.
    std::string firstTapVoice;
    engine::Vec2 starPoint;

    int lastIndex() const { return static_cast<int>(strips.size()) - 1; }
    std::string picture(int item) const;
};

// Level 4, first scene: the story, then the ticket booth. A thought bubble asks for a movie type,
// a format and a seat in turn; the player scrolls each column to the wish and confirms it with
// its tag, prints two tickets and hands them to the couple.
class TicketView : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<TicketView>(); }
    bool init() override;

    void Create_TicktWindow();
    void createStory();
    void RandomAnimation();
    void SmallStar(const engine::Vec2& point);

    enum Column { MovieType = 0, Format = 1, Seat = 2 };
    // The wish of a column (0 once met) and the 0-based strip it shows.
    int wishOf(int column) const;
    int shownIndex(int column) const;
    int& indexOf(int column);

    int wishMovieType = 0;
    int wishFormat = 0;
    int wishSeat = 0;
    int movieTypeIndex = 0;
    int formatIndex = 0;
    int seatIndex = 0;
    int ticketStage = 0;
    bool isDragging = false;
    int draggedTicket = 0;
    std::array<bool, 3> firstTapVoiceDone{};

    engine::Sprite* wishBubble = nullptr;
    engine::Sprite* wishIcon = nullptr;
    engine::Layer* ticketWindow = nullptr;
    skeleton::SkeletonAnimation* boy = nullptr;
    skeleton::SkeletonAnimation* girl = nullptr;
    std::array<TicketColumn, 3> columns;
    engine::Sprite* ticketPreview = nullptr;
    engine::Sprite* okButton = nullptr;
    std::array<engine::Sprite*, 2> printedTickets{};
    // Each ticket's hand-over, kept apart from its mark: the fade that follows takes the mark's
    // opacity away.
    std::array<bool, 2> handedOver{};
    IdleCarrier idleCarrier;
    std::array<IdleRefill, 2> idleRefills;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void buildCouple();
    void buildBooth();
    void buildColumn(int column, int strips, float left, const std::string& pictureFormat,
                     float pictureLift);
    void drawWishes();
    void startBooth(StoryData::Close close);
    void wobble(engine::Node* node);

    engine::Vec2 windowPoint() const;
    bool tryArrows();
    bool scrollUp(int column);
    bool scrollDown(int column);
    void afterScroll(int column);
    bool tryTags();
    void confirm(int column);
    bool matches(int column) const;
    void meet(int column);
    // The bubble turns to the next column's wish, whose tag takes over the pulse.
    void askNext(int next, const char* voice);
    void showOnPreview(int column);

    void printTickets();
    void tryPickTicket();
    void handOver(engine::Sprite* ticket);
    void showTicketHint(float delay);
};

// Where the tickets go: the couple's hands.
inline const engine::Vec2 DeliveryPoint{370.0f, 745.0f};
