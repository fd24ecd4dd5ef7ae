#pragma once
// Where the battle report's continue and exit buttons lead, by game mode,
// result and death screen. Pure; the report carries the routes out.
#include <cstdint>

enum class EReportRoute {
  kRevive,           // revive in place with a revive item, back into the battle
  kCampaignLobby,    // the campaign lobby, then the battle left
  kLottery,          // the card lottery; the battle stays on
  kWinnerTab,        // the winner tab; the battle stays on
  kCoopChart,        // the co-operative chart; the battle stays on
  kArenaLobby,       // the arena lobby, then the battle left
  kRealTimeLobby,    // out of the room: the real-time lobby, then the battle left
  kCoverOrOffline,   // the cover with a network, else the offline lobby; then the battle left
};

// The versus modes (arena challenge, arena versus, real-time versus), whose
// report shows a place and no rating.
bool IsReportVersusMode(int32_t mode);
// The modes whose earnings the report shows and counts into the player bar:
// the campaign, arena and real-time modes.
bool IsReportOnlineMode(int32_t mode);

// Continue: `currentMode` is the game system's mode when the button is
// pressed (a won campaign draws cards only while the battle is still one).
EReportRoute GetReportContinueRoute(int32_t mode, int32_t result, bool dead, int32_t currentMode);
// Exit (shown only on death screens of a mode other than 0).
EReportRoute GetReportExitRoute(int32_t mode);
// The continue button's caption key.
const char* GetReportContinueCaption(int32_t mode, bool dead);
// Whether the death screen has an exit button.
bool HasReportExitButton(int32_t mode, bool dead);
// Key 9060 does nothing on the death screens of these modes.
bool IgnoresReportMainKey(int32_t mode, bool dead);
