/*
 * Handles touches at the ticket booth: in stage 1 the player scrolls three columns and confirms
 * each with its tag, and in stage 2 picks up a ticket. A scroll arms the column's tag; confirm
 * compares the shown entry with the wish in the bubble, and a match locks the column and moves the
 * bubble to the next wish. When all three wishes are 0, meaning met, the OK button is armed.
 * Buttons carry their state in their opacity and running actions, so changing either also changes
 * what can be tapped.
 */
#include "bridge/demo_class.h"
#include "levels/cinema/ticket_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

namespace {

// Lets flip() replace an unfinished flip without stopping other actions on the strip, such as its
// wobble.
constexpr int FlipTag = 7002;
constexpr float FlipSeconds = 0.5f;

// A press of a booth button: up and back, then still for a moment, all of which counts as
// running an action.
engine::Action* press() {
    return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                    engine::ScaleTo::create(0.2f, 1.0f),
                                    engine::DelayTime::create(0.5f));
}

engine::Action* pulseForever() {
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)));
    pulse->setTag(PulseActionTag);
    return pulse;
}

// The strip scales towards its anchor: with the anchor at the top, a target of 0 folds it up to
// its upper edge, and with the anchor at the bottom, a target of 1 unfolds it from its lower edge.
void flip(engine::Sprite* strip, const engine::Vec2& anchor, float toScaleY) {
    strip->stopAllActionsByTag(FlipTag);
    strip->setAnchorPoint(anchor);
    engine::Action* scale = engine::ScaleTo::create(FlipSeconds, 1.0f, toScaleY);
    scale->setTag(FlipTag);
    strip->runAction(scale);
}

// Because press() runs for 0.2 + 0.2 + 0.5 = 0.9 s, a tapped arrow ignores further taps for that
// long.
bool answers(engine::Sprite* button, const engine::Vec2& point) {
    return button->getBoundingBox().containsPoint(point) &&
           button->getNumberOfRunningActions() == 0 && button->getOpacity() == ReadyOpacity;
}

void straighten(std::vector<engine::Sprite*>& strips) {
    for (engine::Sprite* strip : strips) {
        strip->stopAllActions();
        // Stopping a wobble can leave the strip tilted, so it is set upright again.
        strip->setRotation(0.0f);
    }
}

}  // namespace

void TicketView::levelTouchBegan(engine::Touch* /*touch*/) {
    if (ticketStage == 1) {
        if (tryArrows()) return;
        // answers() would not work here: the armed OK button pulses forever and so has a running
        // action at all times. tryTags checks the pulsing tags by opacity for the same reason.
        if (okButton->getOpacity() == ReadyOpacity &&
            okButton->getBoundingBox().containsPoint(windowPoint())) {
            printTickets();
            return;
        }
        tryTags();
    } else if (ticketStage == 2) {
        tryPickTicket();
    }
}

bool TicketView::tryArrows() {
    for (int c = 0; c < 3; ++c) {
        if (scrollUp(c) || scrollDown(c)) return true;
    }
    return false;
}

bool TicketView::scrollUp(int c) {
    TicketColumn& column = columns[static_cast<size_t>(c)];
    // A reference to the column's own index, so the change below is the scroll itself.
    int& index = indexOf(c);
    // Checking before the step keeps the index inside the column. With a lastIndex() of 2, a tap
    // at index 1 leads to 2 and dims the arrow, and a tap at 2 does nothing.
    if (!answers(column.upArrow, windowPoint()) || index >= column.lastIndex()) return false;
    if (!firstTapVoiceDone[static_cast<size_t>(c)]) {
        firstTapVoiceDone[static_cast<size_t>(c)] = true;
        demoClass::PlayVocal(column.firstTapVoice, 0.0f);
    }
    audio::AudioEngine::getInstance()->playEffect("Arrow up down tap.mp3");
    column.upArrow->runAction(press());
    flip(column.strips[static_cast<size_t>(index)], {0.5f, 1.0f}, 0.0f);
    ++index;
    flip(column.strips[static_cast<size_t>(index)], {0.5f, 0.0f}, 1.0f);
    if (index == column.lastIndex()) column.upArrow->setOpacity(DimmedOpacity);
    // After a step up there is always an entry below, so the opposite arrow becomes usable.
    column.downArrow->setOpacity(ReadyOpacity);
    afterScroll(c);
    return true;
}

// Mirrors scrollUp with the anchors swapped, so the strips fold the other way; the first-tap voice
// belongs to the up arrow alone.
bool TicketView::scrollDown(int c) {
    TicketColumn& column = columns[static_cast<size_t>(c)];
    int& index = indexOf(c);
    if (!answers(column.downArrow, windowPoint()) || index <= 0) return false;
    audio::AudioEngine::getInstance()->playEffect("Arrow up down tap.mp3");
    column.downArrow->runAction(press());
    flip(column.strips[static_cast<size_t>(index)], {0.5f, 0.0f}, 0.0f);
    --index;
    flip(column.strips[static_cast<size_t>(index)], {0.5f, 1.0f}, 1.0f);
    if (index == 0) column.downArrow->setOpacity(DimmedOpacity);
    column.upArrow->setOpacity(ReadyOpacity);
    afterScroll(c);
    return true;
}

void TicketView::afterScroll(int c) {
    TicketColumn& column = columns[static_cast<size_t>(c)];
    // Scrolled: the tag is armed again.
    column.tag->stopAllActions();
    column.tag->setOpacity(MarkedOpacity);
    column.tag->runAction(pulseForever());
    const int wish = wishOf(c);
    // Wishes count from 1 and strips from 0, and a met wish is 0, hence the check before
    // subtracting. The wobbling strip is the wished one, whether or not it is showing.
    if (wish > 0) wobble(column.strips[static_cast<size_t>(wish - 1)]);
}

bool TicketView::tryTags() {
    for (int c = 0; c < 3; ++c) {
        engine::Sprite* tag = columns[static_cast<size_t>(c)].tag;
        // MarkedOpacity means armed. confirm() sets the tag back to ReadyOpacity, so it takes
        // another scroll before the same tag answers again.
        if (tag->getOpacity() == MarkedOpacity &&
            tag->getBoundingBox().containsPoint(windowPoint())) {
            confirm(c);
            return true;
        }
    }
    return false;
}

bool TicketView::matches(int c) const {
    const int wish = wishOf(c);
    // Only the column the bubble asks about, and only while the bubble stands still.
    return shownIndex(c) + 1 == wish && wishBubble->getScaleX() == 1.0f &&
           wishIcon->getName() == columns[static_cast<size_t>(c)].picture(wish);
}

void TicketView::confirm(int c) {
    engine::Sprite* tag = columns[static_cast<size_t>(c)].tag;
    TapSound();
    tag->stopAllActions();
    tag->setOpacity(ReadyOpacity);
    tag->runAction(press());
    // Comes before the check of the three wishes, so that meeting the last one arms the OK button
    // in the same tap. The preview is updated for a wrong choice as well.
    if (matches(c)) meet(c);
    showOnPreview(c);
    if (wishMovieType == 0 && wishFormat == 0 && wishSeat == 0 &&
        okButton->getNumberOfRunningActions() == 0) {
        okButton->setOpacity(ReadyOpacity);
        okButton->runAction(pulseForever());
    }
}

void TicketView::meet(int c) {
    // A met wish locks its column: its arrows dim and its strips stand still.
    if (c == MovieType) wishMovieType = 0;
    if (c == Format) wishFormat = 0;
    if (c == Seat) wishSeat = 0;
    TicketColumn& column = columns[static_cast<size_t>(c)];
    column.upArrow->setOpacity(DimmedOpacity);
    column.downArrow->setOpacity(DimmedOpacity);
    // Ends the bubble's wobble before it is given its next movement.
    wishBubble->stopAllActions();
    straighten(column.strips);
    if (c == MovieType) {
        askNext(Format, "Choose the format they want to watch.mp3");
    } else if (c == Format) {
        askNext(Seat, "Select the most comfortable seats for them.mp3");
    } else {
        // The last wish met: the bubble goes and no tag pulses any more.
        wishBubble->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(1.0f, 0.0f)));
        for (TicketColumn& each : columns) {
            each.tag->stopAllActions();
        }
    }
}

void TicketView::askNext(int next, const char* voice) {
    // Touch returns only in the last step of the bubble's sequence, 1.0 + 0.5 + 1.0 = 2.5 s later.
    // Stopping the bubble's actions before then would leave input off.
    input.off();
    for (int c = 0; c < next; ++c) {
        columns[static_cast<size_t>(c)].tag->stopAllActions();
    }
    TicketColumn& column = columns[static_cast<size_t>(next)];
    column.tag->stopAllActionsByTag(PulseActionTag);
    ScaleInOutEffect(column.tag);
    const int wish = wishOf(next);
    const std::string icon = column.picture(wish);
    wishBubble->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(1.0f, 0.0f)),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, icon] {
            // The icon changes while the bubble is shrunk to 0, so the swap is not seen. The name
            // must change with the texture, since matches() reads it.
            wishIcon->setTexture(icon);
            wishIcon->setName(icon);
            wobble(wishBubble);
        }),
        engine::EaseBackIn::create(engine::ScaleTo::create(1.0f, 1.0f)),
        engine::CallFunc::create([this, wish, next, voice = std::string(voice)] {
            wobble(columns[static_cast<size_t>(next)].strips[static_cast<size_t>(wish - 1)]);
            EnableTouch();
            demoClass::PlayVocal(voice, 0.0f);
        })));
}

void TicketView::showOnPreview(int c) {
    TicketColumn& column = columns[static_cast<size_t>(c)];
    engine::Sprite* item = column.previewItem;
    // Ends a fade left from an earlier confirm, which would otherwise go on changing the opacity
    // reset below.
    item->stopAllActions();
    item->setVisible(true);
    item->setOpacity(0);
    item->setTexture(column.picture(shownIndex(c) + 1));
    item->runAction(engine::FadeIn::create(0.5f));
    SmallStar(column.starPoint);
}
