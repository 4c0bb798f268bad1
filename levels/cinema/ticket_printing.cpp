/*
 * Prints the two chosen tickets and lets the player drag them, one at a time, to the couple.
 * Printing moves ticketStage to 2 and holds touch back until both tickets have landed. A drag then
 * starts in tryPickTicket, follows the finger in levelTouchMoved and ends in handOver or, on a
 * miss, in levelTouchEnded; isDragging and draggedTicket carry it between these calls. Once both
 * handedOver flags are set, ticketStage becomes 3 and the scene fades to the cash counter.
 */
#include "levels/cinema/cash_counter.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/ticket_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* SecondBillKey = "second bill";
constexpr const char* LeaveKey = "to the cash counter";
constexpr const char* BillSound = "bill come out from machine.mp3";
constexpr int DraggedZ = 20;
constexpr int TicketZ = 1;
const engine::Vec2 HandOverPoint{381.0f, 727.0f};
// Where each ticket comes to rest when printed, and where it flies back to after a miss.
const engine::Vec2 PrintedAt[2] = {{132.0f, 429.0f}, {154.0f, 417.0f}};
const engine::Vec2 MissedHome[2] = {{132.0f, 459.0f}, {154.0f, 417.0f}};

}  // namespace

void TicketView::printTickets() {
    ticketStage = 2;
    input.off();
    TapSound();
    okButton->setOpacity(0);
    okButton->stopAllActions();
    // The button, already invisible, serves as the timer for the dragging stage: 0.2 + 0.2 + 3.0 =
    // 3.4 seconds. The second ticket lands after 1.5 + 1.0 + 0.5 = 3.0 seconds, so a longer flight
    // needs a longer delay here too.
    okButton->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f),
        engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
            EnableTouch();
            showTicketHint(0.5f);
        })));

    for (size_t k = 0; k < printedTickets.size(); ++k) {
        engine::Sprite* ticket =
            createSprite(ticketWindow, "TV_tickt.png", 384.0f, 255.0f, TicketZ);
        ticket->setScale(0.5f);
        ticket->setAnchorPoint({0.5f, 0.0f});
        // The column indexes count from 0 and the picture names from 1, hence the + 1:
        // movieTypeIndex 4 loads picture 5.
        createSprite(ticket, columns[MovieType].picture(movieTypeIndex + 1), 140.0f, 150.0f, 2)
            ->setScale(0.7f);
        createSprite(ticket, columns[Format].picture(formatIndex + 1), 233.0f, 147.0f, 2);
        createSprite(ticket, columns[Seat].picture(seatIndex + 1), 350.0f, 148.0f, 2)
            ->setScale(0.85f);
        printedTickets[k] = ticket;
    }
    isSelected3D = formatIndex == 1;

    auto* sound = audio::AudioEngine::getInstance();
    sound->playEffect(BillSound);
    scheduleOnce([](float) { audio::AudioEngine::getInstance()->playEffect(BillSound); }, 1.5f,
                 SecondBillKey);
    const engine::Vec2 slot{384.0f, 370.0f};
    printedTickets[0]->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, slot),
        engine::EaseBackIn::create(engine::MoveTo::create(0.5f, PrintedAt[0]))));
    printedTickets[1]->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::MoveTo::create(1.0f, slot),
        engine::EaseBackIn::create(engine::MoveTo::create(0.5f, PrintedAt[1]))));
}

void TicketView::showTicketHint(float delay) {
    hintLayer->OneWayHintAnimation(delay, 127.0f, 487.0f, 376.0f, 769.0f, -1, 1);
}

void TicketView::tryPickTicket() {
    const engine::Vec2 point = windowPoint();
    // The second ticket, created later at the same z-order, is tried first where the two overlap.
    // A ticket with an action still running is skipped, so one that is flying home cannot be
    // grabbed in mid-air.
    for (int k = 1; k >= 0; --k) {
        engine::Sprite* ticket = printedTickets[static_cast<size_t>(k)];
        if (!ticket->getBoundingBox().containsPoint(point) ||
            ticket->getNumberOfRunningActions() > 0) {
            continue;
        }
        TapSound();
        isDragging = true;
        settingPanel->HideSettingPanel();
        draggedTicket = k;
        ticket->stopAllActions();
        ticket->setLocalZOrder(DraggedZ);
        ticket->setPosition(point);
        hintLayer->HideHint();
        return;
    }
}

void TicketView::levelTouchMoved(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    engine::Sprite* ticket = printedTickets[static_cast<size_t>(draggedTicket)];
    ticket->setPosition(windowPoint());
    // Delivery happens while the finger is still down, as soon as the ticket's box covers the
    // point. handOver clears isDragging, so later moves and the release of this touch return at
    // once.
    if (ticket->getBoundingBox().containsPoint(DeliveryPoint)) handOver(ticket);
}

void TicketView::handOver(engine::Sprite* ticket) {
    input.off();
    isDragging = false;
    ticket->stopAllActions();
    ticket->setOpacity(MarkedOpacity);
    ticket->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, HandOverPoint),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.0f), engine::FadeOut::create(0.3f)),
        engine::CallFunc::create([this] { EnableTouch(); })));
    settingPanel->ShowSettingPanel();
    particleLayer->ResetParticle(false, HandOverPoint, 0.5f);
    handedOver[static_cast<size_t>(draggedTicket)] = true;
    // With one ticket left, the hint returns and the stage stays at 2. With both gone, the
    // one-second wait outlasts the 0.6 seconds of moving and shrinking, so the scene is replaced
    // after the ticket has vanished.
    if (!handedOver[0] || !handedOver[1]) {
        showTicketHint(1.0f);
        return;
    }
    ticketStage = 3;
    scheduleOnce(
        [](float) {
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(ChainFadeSeconds, CashCounter::createScene1(true)));
        },
        1.0f, LeaveKey);
}

void TicketView::levelTouchEnded(engine::Touch* /*touch*/) {
    if (!isDragging) return;
    isDragging = false;
    settingPanel->ShowSettingPanel();
    const auto k = static_cast<size_t>(draggedTicket);
    engine::Sprite* ticket = printedTickets[k];
    ticket->stopAllActions();
    // The z-order is restored last in the sequence, so the ticket keeps its raised order until it
    // has landed.
    ticket->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(0.3f, MissedHome[k])),
        LocalZOrderAction::create(TicketZ)));
    showTicketHint(1.0f);
}
