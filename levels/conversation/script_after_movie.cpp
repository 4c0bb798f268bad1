/*
 * Supplies the story page and the dialogue for the chat after the movie night. Both functions
 * build fresh values, so a caller can change its copy without affecting later calls. The lines
 * form a chain: the last field of one line names the step that follows, and EndOfDialogue closes
 * it. Speaker numbers and lip-sync names come from chat_speakers.
 */
#include "levels/conversation/chat_speakers.h"
#include "levels/conversation/scripts.h"

using namespace chat_speakers;

StoryData afterMovieStory() {
    StoryData story;
    // Adjacent literals are joined into one string, so the space at the end of each piece keeps
    // the words apart.
    story.text =
        "Zadovo's NO made Zavuzi really sad. After that night Zavuzi didn't contact Zadovo. In "
        "between Zadovo realized that He should not react it in that way. After some days Zadovo "
        "started loving her. But she is not in a mood to talk with him. Zadovo managed to talk "
        "with her on social media. Let's see what's next chapter of this love story.";
    story.introVocals = {{"6 After The Movie Night_intro_1.mp3", 13.49f},
                         {"6 After The Movie Night_intro_2.mp3", 13.83f}};
    return story;
}

// Steps are labels, not indexes: step 4 leads to 7, and 5 and 6 have no line, so row 5 of the
// vector holds step 7. Renumbering a line means changing the link in the line before it too. The
// voice name is a separate string and need not match the text: question marks become underscores,
// and "Same Here .mp3" keeps a space before the dot.
std::vector<DialogueLine> afterMovieLines() {
    return {
        {0, Zadovo, "Hi Zavuzi.", "Hi Zavuzi.mp3", Boy, 1.0f, 1},
        {1, Zavuzi, "Hello.", "Hello.mp3", Girl, 1.06f, 2},
        {2, Zadovo, "Finally. Are you okay now??", "Finally. Are you okay now__.mp3", Boy, 3.3f, 3},
        {3, Zavuzi, "Yeah. I am Okay. How are you?", "Yeah. I am Okay. How are you_.mp3", Girl,
         3.3f, 4},
        {4, Zadovo, "Same Here :-)", "Same Here .mp3", Boy, 2.0f, 7},
        {7, Zavuzi, "What are you doing?", "What are you doing_.mp3", Girl, 1.5f, 8},
        {8, Zadovo, "Hanging around. And what are you doing?? Tell me you are hanging around ;-)",
         "Hanging around. And what are you doing__ Tell me you are hanging around.mp3", Boy, 6.0f,
         9},
        {9, Zavuzi, "Hanging around my home.", "Hanging around my home.mp3", Girl, 2.5f, 10},
        {10, Zadovo, "We match our routine don't you think so???",
         "We match our routine don't you think so___.mp3", Boy, 3.3f, 11},
        {11, Zavuzi, "Yeah that's why you were attracting me. But now you are not.",
         "Yeah that's why you were attracting me. But now you are not.mp3", Girl, 4.8f, 12},
        {12, Zadovo, "So I think I am right that you have no plans for the Sunday.",
         "So I think I am right that you have no plans for the Sunday.mp3", Boy, 5.0f, 13},
        {13, Zavuzi, "So??", "So__.mp3", Girl, 2.2f, 14},
        {14, Zadovo,
         "I have planned a dinner for Sunday but no one is coming now. I think you will help me "
         "out on this one. Look, I have helped you with the movie. Right?",
         "I have planned a dinner for Sunday but no one is coming now.mp3", Boy, 14.0f, 15},
        {15, Zavuzi, "Okay. Inform me venue and time. I'll be there. Now I need to go. Bye.",
         "Okay. Inform me venue and time. I'll be there. Now I need to go. Bye.mp3", Girl, 8.0f,
         16},
        {16, Zadovo, "Okay bye take care.", "Okay bye take care.mp3", Boy, 3.3f, EndOfDialogue},
    };
}
