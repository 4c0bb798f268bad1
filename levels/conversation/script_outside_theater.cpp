/*
 * Supplies the story page and the dialogue for the proposal outside the theater. The dialogue
 * starts at step 1 and follows the next-step field of each line until EndOfDialogue. Speaker
 * numbers and lip-sync names are defined locally, and the number and the animation have to be kept
 * in agreement on each line.
 */
#include "levels/conversation/scripts.h"

namespace {
// The unnamed namespace keeps these names private to this source. That matters because speaker
// numbers are local to a script: 2 is Zadovo here but Vododod in the pajama party.
constexpr int Zavuzi = 1;
constexpr int Zadovo = 2;
// Both people share one skeleton, so the animation name decides whose lips move.
constexpr const char* Girl = "Lipsing_G";
constexpr const char* Boy = "Lipsing_B";
}  // namespace

StoryData outsideTheaterStory() {
    StoryData story;
    story.text =
        "Zavuzi and Zadovo have enjoyed the movie with popcorn and cold drink. Now they are "
        "standing out of the theater and having some talk. But Zavuzi has some different plan. "
        "She wants to tell him about her feeling. Let's see how she propose and how Zadovo react.";
    story.introVocals = {{"5 Propose After The Movie_intro_1.mp3", 9.24f},
                         {"5 Propose After The Movie_intro_2.mp3", 9.92f}};
    return story;
}

// The steps run 1 to 4 and then 7 to 15, so a line must be found by its step and not by its place
// in the vector. Voice names are looked up as written, including oddities such as the leading
// underscore at step 3 and the space before the extension at step 11; tidying them here without
// renaming the assets would break the match.
std::vector<DialogueLine> outsideTheaterLines() {
    return {
        {1, Zavuzi, "I hope you like the movie. Am I right?",
         "I hope you like the movie. Am I right_.mp3", Girl, 3.5f, 2},
        {2, Zadovo, "Yeah. I loved it. Actually, I like animated movies.",
         "Yeah. I loved it. Actually, I like animated movies.mp3", Boy, 5.6f, 3},
        {3, Zavuzi, "I had a really great time with you, Zadovo.",
         "_ I had a really great time with you, Zadovo.mp3", Girl, 3.5f, 4},
        {4, Zadovo, "Same Here. After a long time, I have enjoyed that much. All thanks to you.",
         "Same Here. After a long time, I have enjoyed that much. All thanks to you.mp3", Boy, 5.6f,
         7},
        {7, Zavuzi, "Believe me. Pleasure is all mine.", "Believe me. Pleasure is all mine.mp3",
         Girl, 3.7f, 8},
        {8, Zadovo, "I believe you.", "I believe you.mp3", Boy, 2.1f, 9},
        {9, Zavuzi, "Actually Zadovo I wanted to tell you something.",
         "Actually Zadovo I wanted to tell you something.mp3", Girl, 4.3f, 10},
        {10, Zadovo, "Yeah Tell me.", "Yeah Tell me.mp3", Boy, 2.1f, 11},
        {11, Zavuzi,
         "Alright. Zadovo, I fall in love with you. Since long I was liking you but after this "
         "quality time, I can't stop my feelings for you. So I told you as I feel. Do you want to "
         "be my boyfriend?",
         "Alright. Zadovo, I fall in love with you. Since long .mp3", Girl, 16.8f, 12},
        {12, Zadovo,
         "What??? No. I was taking you as my friend. I have never think about it. I thought you "
         "are spreading your hand for friendship. But but. No.",
         "What___ No. I was taking you as my friend.mp3", Boy, 13.0f, 13},
        {13, Zavuzi,
         "I really love you and I have told you as I feel. You told me what you feel. The topic is "
         "over now. Let's go and drop me at my home.",
         "I really love you and I have told you as I feel.mp3", Girl, 13.0f, 14},
        {14, Zadovo, "Listen to me first.", "Listen to me first.mp3", Boy, 3.5f, 15},
        {15, Zavuzi, "No I want to go home, now. Let's go.",
         "No I want to go home, now. Let's go.mp3", Girl, 3.5f, EndOfDialogue},
    };
}
