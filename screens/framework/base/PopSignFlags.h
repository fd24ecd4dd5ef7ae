#pragma once
// The killer's card's process-wide states, read by the battle's rules, the
// revive countdown and the bridge: a card on screen, a purchase from it
// under way, its weapon buy box open. Main thread only.

// Closes the card on screen: the match's end, a revive bought at once.
constexpr const char* kPopSignCloseNotification = "GAME_EVENT_UI_POP_SIGN_CLOSE";

extern bool g_bPopSignShown;
extern bool g_bPopSignBuying;
extern bool g_bPopSignBuyBoxOpen;

// No card on screen.
bool IsNoKillerCardShown();
// All three false: a new battle or its report begins.
void ClearPopSignFlags();
