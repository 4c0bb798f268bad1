/*
 * Supplies the story page and the dialogue for the pajama party with its three speakers. The
 * dialogue comes in two parts: a welcome at step 0 that ends in WaitStep, and a conversation from
 * step 1 to EndOfDialogue. No line links the two parts, so the move to step 1 has to come from
 * outside this table.
 */
#include "levels/conversation/scripts.h"

namespace {
constexpr int Zavuzi = 1;
constexpr int Vododod = 2;
constexpr int Rade = 3;
// The three girls share this one animation name, so the speaker number is what tells their lines
// apart.
constexpr const char* Lips = "Lipsing_1";
}  // namespace

StoryData pajamaPartyStory() {
    StoryData story;
    story.text =
        "A girl named Zavuzi arranged a pajama party in her home. She invited her best friends to "
        "the pajama party. Vododod and Rade arrived at the pajama party. Zavuzi has already "
        "prepared some snacks and juice for her BFF. Help Zavuzi to serve this snacks and juice "
        "to her friends. Zavuzi will share a secret desire for her crush. Let's see who is her "
        "crush and what she wanted to do.";
    // The narration is split into three clips, listed in the order of their numbering.
    story.introVocals = {{"1 Girls Pajama Party_intro_1.mp3", 8.33f},
                         {"1 Girls Pajama Party_intro_2.mp3", 9.71f},
                         {"1 Girls Pajama Party_intro_3.mp3", 12.55f}};
    return story;
}

// WaitStep on the first line holds the talk after the welcome; replacing it with 1 would run
// straight into the pizza line. From there the links go 1, 2, 3, 4 and then 7 up to 13, with no
// lines for 5 and 6. Text and voice name are independent: step 3 shows a lower-case "zavuzi,"
// while its file name has a capital and a space. At step 11 the file name itself is two joined
// literals, so the space at the break is part of the name.
std::vector<DialogueLine> pajamaPartyLines() {
    return {
        {0, Zavuzi,
         "Hey Girls, Welcome to this BFF pajama party. Let's start our pajama party with some "
         "snacks.",
         "Hey Girls, Welcome to this BFF pajama party. Let's start our pajama.mp3", Lips, 8.0f,
         WaitStep},
        {1, Vododod, "Wow!! Pizza is looking so yummy. I just love pizza",
         "Wow!! Pizza is looking so yummy. I just love pizza.mp3", Lips, 5.8f, 2},
        {2, Rade, "Popcorn!! I must say you have taken care of our choices. Love you Zavuzi!",
         "Popcorn!! I must say you have taken care of our choices. Love you Zavuzi.mp3", Lips,
         5.92f, 3},
        {3, Vododod, "zavuzi,I smell something is cooking in your mind. What is it??",
         "Zavuzi, I smell something is cooking in your mind. What is it__.mp3", Lips, 5.6f, 4},
        {4, Zavuzi, "Actually I arranged this pajama party to share something important",
         "Actually I arranged this pajama party to share something important.mp3", Lips, 5.0f, 7},
        {7, Rade, "Okay then start.", "Okay then start.mp3", Lips, 1.38f, 8},
        {8, Zavuzi,
         "Alright. There's a boy in our office and I kind of liking him.I have a crush on him. I "
         "don't know what to do now?",
         "Alright. There's a boy in our office and I kind of liking him.mp3", Lips, 8.7f, 9},
        {9, Vododod, "What's his name? Tell me more.", "What's his name_ Tell me more.mp3", Lips,
         3.0f, 10},
        {10, Zavuzi,
         "His name is Zadovo. He is so smart and intelligent and the best thing about him is that "
         "he is sooo handsome. I really like him. But, I am not able to take any initiative. What "
         "to do?",
         "His name is Zadovo. He is so smart and intelligent and.mp3", Lips, 15.21f, 11},
        {11, Rade,
         "If you like him then you should take initiative. At least start chatting on social "
         "media.",
         "If you like him then you should take initiative. At least start chatting on social "
         "media.mp3",
         Lips, 5.64f, 12},
        {12, Vododod, "Yeah. She's right. Start chatting on social media and try to catch up.",
         "Yeah. She's right. Start chatting on social media and try to catch up.mp3", Lips, 5.4f,
         13},
        {13, Zavuzi, "Okay. I will definitely try this thing",
         "Okay. I will definitely try this thing.mp3", Lips, 2.8f, EndOfDialogue},
    };
}
