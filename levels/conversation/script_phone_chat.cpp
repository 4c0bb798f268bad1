/*
 * Supplies the story page and the dialogue for the first phone chat between Zavuzi and Zadovo. The
 * two speakers alternate, and each line names its successor until EndOfDialogue. Speaker numbers
 * and lip-sync names come from chat_speakers. The level's row takes both results and then sets
 * further story fields on its own copy.
 */
#include "levels/conversation/chat_speakers.h"
#include "levels/conversation/scripts.h"

using namespace chat_speakers;

StoryData phoneChatStory() {
    StoryData story;
    story.text =
        "Zavuzi's best friends suggested her to approach Zadovo on the social media. So she finds "
        "him on social media and started talking with him. Both knew each other because they "
        "work in the same company. Both started chatting. Zadovo is not aware of the intention of "
        "Zavuzi. Zavuzi is so excited to chat with him. Let's see what happens.";
    // Three clips, where the other two-person stories have two; the list can take any length.
    story.introVocals = {{"2 Chatting For Approach_intro_1.mp3", 9.81f},
                         {"2 Chatting For Approach_intro_2.mp3", 9.53f},
                         {"2 Chatting For Approach_intro_3.mp3", 5.25f}};
    return story;
}

std::vector<DialogueLine> phoneChatLines() {
    return {
        {1, Zavuzi, "Hey, How are you?", "Hey, How are you_.mp3", Girl, 2.0f, 2},
        {2, Zadovo, "Oh Hi. I'm Fine. And you?", "Oh Hi. I'm Fine. And you_.mp3", Boy, 3.0f, 3},
        {3, Zavuzi, "I'm great. Just hanging around. What are you doing?",
         "I'm great. Just hanging around. What are you doing_.mp3", Girl, 4.0f, 4},
        {4, Zadovo, "I'm doing the same. How's your day at the office?",
         "I'm doing the same. How's your day at the office_.mp3", Boy, 3.05f, 7},
        {7, Zavuzi, "huh... It goes. And yours?", "huh... It goes. And yours_.mp3", Girl, 2.0f, 8},
        {8, Zadovo, "Haha it goes.", "Haha it goes.mp3", Boy, 2.2f, 9},
        {9, Zavuzi, "Haha... We are matching our routine",
         "Haha... We are matching our routine.mp3", Girl, 4.0f, 10},
        {10, Zadovo, "Yeah. You're right.", "Yeah. You're right.mp3", Boy, 1.5f, 11},
        {11, Zavuzi, "What's your plan for Sunday?", "What's your plan for Sunday_.mp3", Girl, 2.0f,
         12},
        {12, Zadovo, "Nothing. Planning to have some fun at home.",
         "Nothing. Planning to have some fun at home.mp3", Boy, 3.5f, 13},
        {13, Zavuzi,
         " Actually, I was planning to watch a movie on Sunday and my good luck, my all friends "
         "are busy on this Sunday. So would you like to join me for the movie?",
         "Actually, I was planning to watch a movie on Sunday .mp3", Girl, 11.0f, 14},
        {14, Zadovo, "Sure. But the movie should be good.",
         "Sure. But the movie should be good.mp3", Boy, 2.5f, 15},
        {15, Zavuzi, "That's great. I'll take care of the movie.",
         "That's great. I'll take care of the movie.mp3", Girl, 2.5f, 16},
        {16, Zadovo, "Okay then I'll pick you up on Sunday.",
         "Okay then I'll pick you up on Sunday.mp3", Boy, 2.3f, 17},
        {17, Zavuzi, "Okay I'll be ready. See you on Sunday. Ta-Da, b'bye.",
         "Okay I'll be ready. See you on Sunday. Ta-Da, b'bye.mp3", Girl, 4.6f, 18},
        {18, Zadovo, "Sure.B'Bye. Take Care.", "Sure.B'Bye. Take Care.mp3", Boy, 3.0f,
         EndOfDialogue},
    };
}
