#pragma once
// The depot level's campaign battle through the battle driver and the
// built content, with the screens after a battle, the rooms and the lobbies
// registered as the program registers them: bots of both teams named by AI
// room records and counted from a user id past 32 bits, the screens pushed
// over the battle as the bridge and the report push them, taps through the
// platform view and keys through the key events. Each test's battle is its
// own; a case that leaves the battle starts another.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/support/TableTestFiles.h"
#include "ios/headless/CHeadlessBattle.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "support/TempFolder.h"

namespace cocos2d {
class CCNode;
}
class GameUI_picker;
class CCellContext;

class CChartBattleTest : public ::testing::Test {
 protected:
  // Past 32 bits, so that a cut user id shows: mine and the bots'.
  static constexpr int64_t kMyUid = (int64_t{1} << 33) + 1;
  static constexpr int64_t kFirstBotUid = (int64_t{1} << 32) + 7;
  // Two real-time versus levels of one competition mode that the level
  // table offers (in this order) once UseRotatingRoomLevels has run.
  static constexpr int32_t kRoomLevelA = 9301;
  static constexpr int32_t kRoomLevelB = 9302;

  void SetUp() override;
  void TearDown() override;

  // A new battle of the depot level in the game mode (the previous one
  // left), fought by me, signed in, on the blue team.
  void StartBattle(int mode);
  void StopBattle();
  // Bots as the driver spreads them (every other one on the fighter's
  // team, the first on it), each named "Bot <n>" by its AI room record,
  // the n-th made in this battle with the user id kFirstBotUid + n; in the
  // net ids after the last bot's unless a seat is given.
  int AddBots(int count, int32_t firstNetId = -1);
  // The level table with the depot's row and the two room levels, and this
  // device owning a room at the first with level rotation on.
  void UseRotatingRoomLevels();
  CActorPlayer* Fighter() { return m_pBattle->Fighter(); }
  CGameSystem& System() { return m_pBattle->System(); }

  void Frames(int n);
  bool RunUntil(const std::function<bool()>& done, int limit = 120);
  // The screen pushed over the battle in the report's fade, run until its
  // layer of the tag is the running one; null when it never is.
  cocos2d::CCNode* Open(const char* screen, int mode, int result, bool dead, int tag);
  // The running scene's first layer when it has the tag and no transition
  // runs; else null.
  static cocos2d::CCNode* RunningLayer(int tag);
  // The screens over the battle popped until the battle's scene runs.
  void BackToBattle();
  void Tap(cocos2d::CCNode* node);
  void Key(int code);

  // A list's shown rows: each row's record (null for an empty one) and the
  // user ids their cards show.
  static CCellContext* Row(GameUI_picker* list, int index);
  static std::vector<int64_t> RowUids(GameUI_picker* list);
  static std::string Number(GameUI_picker* list, int index, int column);

  TempFolder m_Save{"save"};
  TableTestFiles m_Tables;
  std::unique_ptr<CHeadlessBattle> m_pBattle;
  int m_nBots = 0;
  int m_nLanguage = 0;
};
