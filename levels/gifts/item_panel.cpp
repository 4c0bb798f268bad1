/*
 * Swaps the main panel and the second panel by timed moves, tests points against their sprites and
 * shows thumbnails a page at a time. Opacity doubles as state: a sprite at ReadyOpacity may be
 * used, and a dimmed one is refused by the same tests that find it. isSubPanelOpen keeps category
 * buttons from answering from the start of slideIn until slideOut has finished. A panel has to be
 * added before its buttons or thumbnails, and both arrows must be set before a page is shown or
 * turned.
 */
#include "levels/gifts/item_panel.h"

#include <algorithm>

#include "screenkit/helpers.h"

// Runs until the node's actions are stopped. The running action also marks a category button as
// chosen, since forEachTappedCategory skips a button that has one.
void softPulse(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.95f), engine::ScaleTo::create(0.3f, 1.0f))));
}

void ItemPanel::addSlidingPanels(engine::Node* layer, const std::string& image,
                                 const engine::Vec2& shown, const engine::Vec2& hidden,
                                 float scale) {
    shownAt = shown;
    hiddenAt = hidden;
    mainPanel = createSprite(layer, image, shown);
    subPanel = createSprite(layer, image, hidden);
    if (scale != 1.0f) {
        mainPanel->setScale(scale);
        subPanel->setScale(scale);
    }
}

// There is no main panel here, so the slides and the category buttons do not apply. With
// isSubPanelOpen true from the start, forEachTappedCategory runs no tap.
void ItemPanel::addFixedPanel(engine::Node* layer, const std::string& image,
                              const engine::Vec2& at) {
    shownAt = at;
    hiddenAt = at;
    subPanel = createSprite(layer, image, at);
    isSubPanelOpen = true;
}

engine::Sprite* ItemPanel::addCategoryButton(const std::string& image, const engine::Vec2& at) {
    engine::Sprite* button = createSprite(mainPanel, image, at);
    // The order of adding gives the category number: the first button is category 1.
    categoryButtons.push_back(button);
    return button;
}

engine::Sprite* ItemPanel::addToSubPanel(const std::string& image, const engine::Vec2& at) {
    return createSprite(subPanel, image, at);
}

engine::Vec2 ItemPanel::inSubPanel(const engine::Touch* touch) const {
    // A bounding box is given in the parent's space, so the point must be in the panel's space to
    // be compared with its children. This also holds while the panel is sliding.
    return subPanel->convertTouchToNodeSpace(touch);
}

engine::Vec2 ItemPanel::inMainPanel(const engine::Touch* touch) const {
    return mainPanel->convertTouchToNodeSpace(touch);
}

bool ItemPanel::hits(const engine::Node* node, const engine::Vec2& point) {
    // Scale counts: the box of a thumbnail at scale 0 shrinks to a point, which keeps the pages
    // put away by GrowIn from being hit. Visibility is not tested.
    return node->getBoundingBox().containsPoint(point);
}

bool ItemPanel::answers(const engine::Node* node, const engine::Vec2& point) {
    return node->getOpacity() == ReadyOpacity && hits(node, point);
}

int ItemPanel::firstAnswering(const std::vector<const std::vector<engine::Sprite*>*>& kinds, int n,
                              const engine::Vec2& point) {
    const auto index = static_cast<size_t>(n - 1);
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        const std::vector<engine::Sprite*>& thumbnails = *kinds[kind];
        // The size test comes first because the lists differ in length. With lists of 8, 8 and 10
        // thumbnails, n = 9 is looked for only in the third, so the result is 2 or -1.
        if (index < thumbnails.size() && answers(thumbnails[index], point)) {
            return static_cast<int>(kind);
        }
    }
    return -1;
}

void ItemPanel::dimOnly(const std::vector<engine::Sprite*>& group, engine::Sprite* chosen) {
    for (engine::Sprite* thumbnail : group) {
        thumbnail->setOpacity(ReadyOpacity);
    }
    // Comes after the loop, which would otherwise make the chosen one ready again.
    chosen->setOpacity(DimmedOpacity);
}

int ItemPanel::pageStepAt(const engine::Vec2& point) const {
    if (answers(nextPageArrow, point)) {
        return 1;
    }
    return answers(previousPageArrow, point) ? -1 : 0;
}

void ItemPanel::slideIn() {
    mainPanel->runAction(engine::MoveTo::create(OutSeconds, hiddenAt));
    // The delay equals the main panel's move, so the two never cross and the whole exchange takes
    // 0.7 s.
    subPanel->runAction(engine::Sequence::create(engine::DelayTime::create(OutSeconds),
                                                 engine::MoveTo::create(InSeconds, shownAt)));
    // Set at once, not when the panel arrives, so no second category can open during the slide.
    isSubPanelOpen = true;
}

void ItemPanel::slideOut(std::function<void()> whenBack) {
    subPanel->runAction(engine::MoveTo::create(OutSeconds, hiddenAt));
    mainPanel->runAction(engine::Sequence::create(
        engine::DelayTime::create(OutSeconds), engine::MoveTo::create(InSeconds, shownAt),
        engine::CallFunc::create([this, whenBack = std::move(whenBack)] {
            // Cleared before whenBack, so the callback already finds the panel closed. The
            // callback holds `this`, so the ItemPanel must live as long as this action.
            isSubPanelOpen = false;
            if (whenBack) {
                whenBack();
            }
        })));
}

void ItemPanel::forEachTappedCategory(const engine::Vec2& inMainPanel, bool readyOnly,
                                      const std::function<void(int)>& tap) {
    for (size_t k = 0; k < categoryButtons.size(); ++k) {
        engine::Sprite* button = categoryButtons[k];
        // isSubPanelOpen is read again for each button: once a tap has called slideIn, the
        // remaining buttons are skipped even if they overlap the point.
        if (isSubPanelOpen || !hits(button, inMainPanel) ||
            button->getNumberOfRunningActions() != 0 ||
            (readyOnly && button->getOpacity() != ReadyOpacity)) {
            continue;
        }
        tap(static_cast<int>(k) + 1);
    }
}

void ItemPanel::pulseOnly(engine::Node* chosen) {
    // Also stops a pulse on `chosen` itself, so that two never run on one button.
    stopCategoryPulses();
    softPulse(chosen);
}

void ItemPanel::stopCategoryPulses() {
    for (engine::Sprite* button : categoryButtons) {
        button->stopAllActions();
    }
}

int ItemPanel::pageCount(int items, int perPage) {
    // Integer division rounded up: 5 items at 3 a page give 7 / 3 = 2 pages, 8 at 2 give 9 / 2 =
    // 4, and no items give 0.
    return (items + perPage - 1) / perPage;
}

void ItemPanel::showPage(const std::vector<engine::Sprite*>& everyKind,
                         const std::vector<engine::Sprite*>& kind, int page, int perPage) {
    for (engine::Sprite* thumbnail : everyKind) {
        if (pageShow == PageShow::GrowIn) {
            thumbnail->setScale(0.0f);
        } else {
            thumbnail->setVisible(false);
        }
    }
    const int count = static_cast<int>(kind.size());
    // The last page may be short: page 2 of 5 thumbnails at 3 a page runs from 4 to min(6, 5) = 5.
    // For an empty kind the loop does not run.
    const int last = std::min(page * perPage, count);
    for (int n = (page - 1) * perPage + 1; n <= last; ++n) {
        engine::Sprite* thumbnail = kind[static_cast<size_t>(n - 1)];
        if (pageShow == PageShow::GrowIn) {
            thumbnail->runAction(engine::ScaleTo::create(GrowSeconds, 1.0f));
        } else {
            thumbnail->setVisible(true);
        }
    }
    setArrows(page, pageCount(count, perPage));
}

void ItemPanel::setArrows(int page, int pages) {
    // With one page or none both arrows are dimmed. As pageStepAt ignores a dimmed arrow, this is
    // what keeps the page within the kind's range.
    nextPageArrow->setOpacity(page >= pages ? DimmedOpacity : ReadyOpacity);
    previousPageArrow->setOpacity(page <= 1 ? DimmedOpacity : ReadyOpacity);
}
