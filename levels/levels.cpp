#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/chatting_view.h"
#include "levels/conversation/mobileconversation.h"
#include "levels/conversation/outside_theater_talk.h"
#include "shell/level_table.h"

// Each level module adds its rows here as it lands.
void registerAllLevels() {
    registerLevel(1, &Bffpartynight::createScene);
    registerLevel(2, &Mobileconversation::createScene);
    registerLevel(5, &OutsideTheaterTalk::createScene);
    registerLevel(6, &chatting_view::createScene);
}
