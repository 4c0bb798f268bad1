/*
 * Keeps an ordered list of named touch tests and passes each touch phase down it until one answers
 * something other than Pass. The editing methods look claimers up by name and change the list in
 * place, so position alone decides who is asked first. began(), moved() and ended() share run(),
 * which picks the phase's handler through a pointer to member.
 */
#include "toolkit/touch_chain.h"

#include <algorithm>

// Names are not checked for uniqueness; with duplicates the first in the chain is found.
std::vector<TouchClaimer>::iterator TouchChain::find(const std::string& name) {
    return std::find_if(claimers_.begin(), claimers_.end(),
                        [&name](const TouchClaimer& claimer) { return claimer.name == name; });
}

std::vector<TouchClaimer>::iterator TouchChain::placeOrEnd(const std::string& name,
                                                           const char* what) {
    const auto found = find(name);
    if (found == claimers_.end()) {
        engine::log("touch chain: no claimer named '%s' to %s; added at the end", name.c_str(),
                    what);
    }
    return found;
}

void TouchChain::add(TouchClaimer claimer) {
    claimers_.push_back(std::move(claimer));
}

void TouchChain::insertBefore(const std::string& name, TouchClaimer claimer) {
    const auto at = placeOrEnd(name, "insert before");
    claimers_.insert(at, std::move(claimer));
}

void TouchChain::insertAfter(const std::string& name, TouchClaimer claimer) {
    auto at = placeOrEnd(name, "insert after");
    // The end iterator must not be advanced. In a chain a, b, inserting after a gives a, new, b;
    // an unknown name gives a, b, new.
    if (at != claimers_.end()) ++at;
    claimers_.insert(at, std::move(claimer));
}

void TouchChain::moveBefore(const std::string& name, const std::string& other) {
    const auto found = find(name);
    if (found == claimers_.end()) {
        engine::log("touch chain: no claimer named '%s' to move", name.c_str());
        return;
    }
    TouchClaimer claimer = std::move(*found);
    claimers_.erase(found);
    // `other` is looked up after the erase because erasing invalidates iterators. If it is not
    // found, the claimer goes last without a log line; that includes a claimer moved before
    // itself, as it is out of the list by then.
    claimers_.insert(find(other), std::move(claimer));
}

void TouchChain::moveToEnd(const std::string& name) {
    moveBefore(name, std::string());
}

// Takes out every claimer with this name, unlike the moves, which touch the first. An unknown name
// changes nothing.
void TouchChain::remove(const std::string& name) {
    claimers_.erase(std::remove_if(claimers_.begin(), claimers_.end(),
                                   [&name](const TouchClaimer& c) { return c.name == name; }),
                    claimers_.end());
}

bool TouchChain::has(const std::string& name) const {
    return std::any_of(claimers_.begin(), claimers_.end(),
                       [&name](const TouchClaimer& claimer) { return claimer.name == name; });
}

std::vector<std::string> TouchChain::order() const {
    std::vector<std::string> names;
    for (const TouchClaimer& claimer : claimers_) names.push_back(claimer.name);
    return names;
}

TouchAnswer TouchChain::run(Phase phase, engine::Touch* touch) {
    // A claimer may change the chain while it runs (a level ending a mini-game drops its test):
    // this touch goes through the chain as it stood when the touch arrived.
    const std::vector<TouchClaimer> chain = claimers_;
    for (const TouchClaimer& claimer : chain) {
        // Refers into the copy, so a handler that removes its own claimer is not destroyed while
        // it runs.
        const TouchClaimer::Handler& handler = claimer.*phase;
        if (!handler) continue;
        const TouchAnswer answer = handler(touch);
        if (answer != TouchAnswer::Pass) return answer;
    }
    return TouchAnswer::Pass;
}

bool TouchChain::began(engine::Touch* touch) {
    return run(&TouchClaimer::began, touch) != TouchAnswer::Decline;
}

// The answer still ends the run but is otherwise dropped, so Stop and Decline act alike here. Each
// phase starts again from the first claimer, whoever stopped the beginning touch.
void TouchChain::moved(engine::Touch* touch) {
    run(&TouchClaimer::moved, touch);
}

void TouchChain::ended(engine::Touch* touch) {
    run(&TouchClaimer::ended, touch);
}
