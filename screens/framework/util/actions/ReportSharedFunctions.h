#pragma once
// Small functions the report, lobby and room screens share: the TV-channel
// test, the report's looping counting sound and the achievement reward
// toast. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class CPopMsgBoxDelegate;

// The distribution channel whose builds hide gift codes, VIP, friends, mail
// and the room password.
extern const char* const kDozIroTVChannel;
// Only for the exact channel name.
bool IsDozIroTVChannel();

// One looping "ui_number.ogg" at a time; stopping twice stops once. The
// loop counts as playing from its start to its stop, also when its sound
// file is missing and nothing is heard.
void StartCountingSound();
void StopCountingSound();
bool IsCountingSoundPlaying();

// Placements of the toast (see CGameUI_popMessage::ShowPopMessage).
constexpr int kPopPlacementMiddle = 0;
// The toast of one achievement with its rewards; the id, or the table's
// negative code (nothing shown) when its row cannot be read.
int32_t ShowAchievementPop(int32_t id, cocos2d::CCNode* parent, CPopMsgBoxDelegate* delegate, int tag, float seconds,
                           int placement);
// The next reached achievement not reported yet, through ShowAchievementPop
// when there is one (id 1 or more); its id either way.
int32_t ShowNextAchievementPop(cocos2d::CCNode* parent, CPopMsgBoxDelegate* delegate, int tag, float seconds,
                               int placement);
// Lets the record functions' toast request reach ShowNextAchievementPop
// (no parent, no delegate, tag 0, 2 s, middle).
void InstallAchievementPop();
