#pragma once
// The rows the three player charts share (the versus chart, the
// co-operative chart and the in-battle score chart): a list of the battle's
// players of one team, or of all, in the battle's own order (remote players,
// the local player, then AI players; no sorting by score), each row the
// player's card and four numbers of his battle statistics: kills, deaths,
// coins and experience. My own row looks like every other. A list follows
// the battle every frame: it is built again when its players change and
// its shown rows' numbers are read again each time. Main thread only.
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "screens/framework/widgets/GameUI_picker.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CActorPlayer;
class CLivingObj;
struct SBattleStatistics;
struct SPlayerRoomAttrib;

// A row and its two number columns' right edges, in design units (times
// the UI scale); the headers over a list take one header height.
constexpr float kChartRowWidth = 340.0f;
constexpr float kChartRowHeight = 56.0f;
constexpr float kChartKillsRight = 250.0f;
constexpr float kChartCoinsRight = 300.0f;
constexpr float kChartHeaderHeight = 44.0f;
// The list of every player, whatever his team.
constexpr int kChartAllTeams = 3;

// Rules with a red and a blue list: types 10, 11 and 101 to 108.
bool IsChartTeamRules(int rulesType);
// The player actor of a battle object; null for any other object.
CActorPlayer* ChartPlayerOf(CLivingObj* object);
// Coins: settlement (kind 4), kinds 1-3 and 5, the skill bonus on those and
// the passive skill's value. Experience: kinds 1 and 2, the skill bonus,
// the two room-flag bonuses (balance and aim assistance) and the
// real-time-mode bonus. Team bonuses are not the player's own and stay out.
int32_t ChartCoins(const SBattleStatistics& statistics);
int32_t ChartExperience(const SBattleStatistics& statistics);
// The room record a card shows of a player: his user id, nickname, title,
// picture address, level and team as his actor holds them.
void FillChartRoomRecord(const CActorPlayer& player, SPlayerRoomAttrib* record);

// A chart list in the parent at `origin` (bottom left) over `area`: the
// team's background fitted to the area when a picture is given (z-order 1),
// the headers across its top (z-order 10), and under them a vertical list
// without cells (an odd number of rows high, so that its middle row is a
// whole one) whose rows the target's builder makes. The list, or null.
GameUI_picker* AddChartList(cocos2d::CCNode* parent, const cocos2d::CCPoint& origin, const cocos2d::CCSize& area,
                            const char* background, cocos2d::CCObject* target, SEL_PickerCellBuilder builder);
// The two team lists over the whole parent, blue (team 2) on the left and
// red (team 1) on the right, each on its team's background.
void AddChartTeamLists(cocos2d::CCNode* parent, cocos2d::CCObject* target, SEL_PickerCellBuilder builder,
                       GameUI_picker** blue, GameUI_picker** red);
// One list of a row's width in the middle of the parent, without background.
GameUI_picker* AddChartSingleList(cocos2d::CCNode* parent, cocos2d::CCObject* target, SEL_PickerCellBuilder builder);

// The list shows the battle's players of team 1 or 2, or all for any other
// team: built again, scrolled at once to its middle player, when they are
// not the ones it shows; the shown rows' numbers read again in any case.
// The list never scrolls by touch. Nothing for a null list or one that
// AddChartList did not make.
void FillChartPicker(GameUI_picker* picker, int team);
// The same from the battle's players already gathered (GetAllPlayers), so
// that one frame's lists share one gathering.
void FillChartPicker(GameUI_picker* picker, int team, const std::vector<CLivingObj*>& battlePlayers);
// The row's card from the player's room record (no team marks) and its
// numbers; nothing for a cell without a row record or a null player.
void FillChartCell(cocos2d::CCNode* cellLayer, CActorPlayer* player);
// The row builders' shared body: the cell emptied and given a new row
// record, the player's card (a button with the tap handler on the owner
// when one is given, none else) and the four labels, then filled. Nothing
// for an index outside the list or a row that is not a player's.
void BuildChartCell(GameUI_picker* picker, cocos2d::CCNode* cell, int index, cocos2d::CCObject* owner,
                    cocos2d::extension::SEL_CCControlHandler tap);
// A tapped card's player: nothing for my own card, else his card dialog
// with his 64-bit user id pushed over the chart.
void OpenTappedChartCard(cocos2d::CCObject* tappedButton);
