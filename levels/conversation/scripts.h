#pragma once

#include <vector>

#include "toolkit/dialogue.h"
#include "toolkit/story_popup.h"

// The written data of the four conversation levels: story page, narration and the lines with
// their voices and lip-sync times. The scenes add their own first step to the story.

StoryData pajamaPartyStory();
std::vector<DialogueLine> pajamaPartyLines();

StoryData phoneChatStory();
std::vector<DialogueLine> phoneChatLines();

StoryData outsideTheaterStory();
std::vector<DialogueLine> outsideTheaterLines();

StoryData afterMovieStory();
std::vector<DialogueLine> afterMovieLines();
