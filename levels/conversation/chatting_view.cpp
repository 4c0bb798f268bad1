/*
 * Describes level 6 as data, a row for ChatLevel and a profile, and registers the level with its
 * scene factory; the class itself adds just the constructor that hands the row over.
 */
#include "levels/conversation/chatting_view.h"

#include "levels/conversation/scripts.h"

namespace {

// The static row is built on the first call and then lives on, as it must: ChatLevel keeps a
// reference to it, not a copy.
const ChatLevelRow& afterMovieRow() {
    static const ChatLevelRow row = [] {
        ChatLevelRow r;
        r.profile = &afterMovieProfile();
        r.screenName = "quillmoor: chatting_view";
        r.backgroundImage = "Chatting_view_bg.png";
        r.divider = ChatLevelRow::Divider{1, {390.0f, 513.0f}, {380.0f, 513.0f}};
        r.skeletonFile = "chat_chatting";
        r.skeletonAt = {390.0f, -30.0f};
        r.gestures = {"Idle"};
        const engine::Color3B blue{0, 0, 255};
        r.girlLabel = {{45.55f + 120.0f, 50.0f + 40.0f}, {420.0f, 120.0f}, blue};
        r.boyLabel = {{45.0f + 120.0f, 50.0f + 40.0f}, {450.0f, 120.0f}, blue};
        r.bubblesAt = {385.0f, 823.49f};
        r.bubbleZ = 2;
        r.nextButtonAt = {719.0f, 751.0f};
        r.lines = afterMovieLines();
        // The frame's skip: the idle refill keeps running through it.
        r.story = afterMovieStory();
        r.firstStep = 0;
        return r;
    }();
    return row;
}

}  // namespace

// A function-local static is built whenever it is first asked for, so the registration below,
// which runs during static initialization, finds the profile ready.
const LevelProfile& afterMovieProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 6;
        p.closing =
            ClosingSentence{"Wow!! Zadovo finds a way to convience Zavuzi for the dinner",
                            "Wow!! Zadovo finds a way to convience Zavuzi for the dinner.mp3"};
        return p;
    }();
    return profile;
}

const LevelRegistration afterMovieRegistration{afterMovieProfile(), &chatting_view::createScene};

chatting_view::chatting_view() : ChatLevel(afterMovieRow()) {}
