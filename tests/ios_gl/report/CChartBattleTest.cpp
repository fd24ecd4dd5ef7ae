/*
 * Runs a headless battle for the chart tests and gives them bots, pushed screens, taps and keys to
 * work with. SetUp starts a battle, and a test may call StartBattle again, each call dropping the
 * battle before it. AddBots, UseRotatingRoomLevels, Open and Tap all go through m_pBattle, so they
 * need a started battle. Open pushes a screen and steps frames until its layer runs; Row, RowUids
 * and Number then read what its lists show. The language option, the room info and the screen
 * builders are global, so TearDown restores or clears them.
 */
#include "ios_gl/report/CChartBattleTest.h"

#include <algorithm>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/report/CCellContext.h"
#include "screens/report/ReportScreens.h"
#include "screens/rooms/RoomScreens.h"

using cocos2d::CCDirector;
using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

constexpr int32_t kChartTestFirstBotPSID = 200;

}  // namespace

void CChartBattleTest::SetUp() {
  // The language tables' English texts (set again once the game started).
  m_nLanguage = g_GameOption.GetLanguage();
  // The language is read before this call because StartBattle sets the option to 0, and TearDown
  // needs the old value.
  StartBattle(CGameSystem::kModeCampaign);
}

void CChartBattleTest::TearDown() {
  StopBattle();
  ClearScreenBuilders();
  g_RoomInfo.Reset();
  g_GameOption.SetLanguage(m_nLanguage);
}

void CChartBattleTest::StartBattle(int mode) {
  // A second call in one test must drop the old battle first, as both would use the one shared
  // director.
  StopBattle();
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = m_Save.path();
  options.onePixel = true;  // no frame is read back
  options.seed = 7;
  m_pBattle = std::make_unique<CHeadlessBattle>(options);
  std::string error;
  ASSERT_TRUE(m_pBattle->Start(&error)) << error;
  // Signed in before the level starts again: the fighter is mine.
  m_pBattle->System().GetWebSaveSystem()->AddPlayerData(kMyUid, true);
  ASSERT_TRUE(m_pBattle->Restart(&error)) << error;
  // The rules and the fighter may still be missing after the restart, so up to 300 steps are
  // allowed for them. The user id check below reads the fighter without a null check and relies on
  // this wait.
  ASSERT_TRUE(m_pBattle->RunUntil(
      [&] {
        CCompetitionRulesBase* rules = m_pBattle->Rules();
        return rules != nullptr && rules->GetState() == kCompetitionPlaying && Fighter() != nullptr;
      },
      300));
  RegisterLobbyScreens();
  RegisterRoomScreens();
  RegisterReportScreens();
  ASSERT_EQ(static_cast<int64_t>(Fighter()->GetPlayerInfo().m_uUserId), kMyUid);
  // As the server entry fills it.
  m_pBattle->System().GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->m_Role.m_nUid = kMyUid;
  m_pBattle->System().SetGameMode(mode);
  g_GameOption.SetLanguage(0);
  // The bots went with the old battle, so their numbering starts at 0 again.
  m_nBots = 0;
}

void CChartBattleTest::UseRotatingRoomLevels() {
  // Column 0 is left out, as each copy puts its own level id there; the two rows are otherwise
  // equal.
  const Cells realTime = {{3, "301"}, {9, "1"}, {13, "100"}, {54, "1"}};
  Cells a = realTime;
  a[0] = std::to_string(kRoomLevelA);
  Cells b = realTime;
  b[0] = std::to_string(kRoomLevelB);
  const std::string path = m_Tables.WriteRows(
      "LevelTable.txt", WideRows(60, {{{0, "LevelID"}}, {{0, "1007"}, {3, "101"}, {5, "depot.level"}}, a, b}));
  CTableMng* tables = m_pBattle->System().GetTableMng();
  ASSERT_EQ(tables->AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  g_RoomInfo.m_nOwner = static_cast<int32_t>(GetLocalPSID());
  g_RoomInfo.SetLevel(kRoomLevelA);
  // The flag is or-ed in, which keeps the room's other bits.
  g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags | kRoomFlagLevelChoiceA);
}

void CChartBattleTest::StopBattle() {
  m_pBattle.reset();
  ResetBattleUIState();
}

// Record and bot are tied by the user id, so both count from kFirstBotUid + m_nBots, and the
// records go into the room before the bots are made. Numbers carry on from earlier calls: after
// AddBots(2) the next bot has n = 2 and gets the name "Bot 2", level 12, PSID 202 and slot 3.
int CChartBattleTest::AddBots(int count, int32_t firstNetId) {
  CNetRoomManager& room = m_pBattle->Battle().Room();
  for (int i = 0; i < count; ++i) {
    const int n = m_nBots + i;
    SPlayerRoomAttrib record;
    record.SetUid(static_cast<uint64_t>(kFirstBotUid + n));
    record.SetNickname(("Bot " + std::to_string(n)).c_str());
    record.SetUserTitle("Iron Wolves");
    record.m_nLevel = 10 + n;
    record.m_nPSID = kChartTestFirstBotPSID + n;
    record.m_nSlotIndex = 1 + n;
    record.SetAIKind(true, false);
    room.SetAIRoomPlayer(record);
  }
  const int32_t netId = firstNetId >= 0 ? firstNetId : kFirstSpreadBotNetId + m_nBots;
  const int made = m_pBattle->AddBots(count, kFirstBotUid + m_nBots, netId);
  // Counts the bots really made, which may differ from the count asked for; callers check the
  // returned number.
  m_nBots += made;
  return made;
}

void CChartBattleTest::Frames(int n) {
  for (int i = 0; i < n; ++i) m_pBattle->Step();
}

bool CChartBattleTest::RunUntil(const std::function<bool()>& done, int limit) {
  return m_pBattle->RunUntil(done, limit);
}

CCNode* CChartBattleTest::RunningLayer(int tag) {
  cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
  if (scene == nullptr || scene->isTransitionScene() || scene->getChildrenCount() == 0) return nullptr;
  auto* layer = static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0));
  return layer->getTag() == tag ? layer : nullptr;
}

// The order of the values is a contract with the screens: mode, result, then 1 for dead. The layer
// is looked up afresh at the end, so a wait that ran out gives null.
CCNode* CChartBattleTest::Open(const char* screen, int mode, int result, bool dead, int tag) {
  SScreenArgs args;
  args.values[0] = mode;
  args.values[1] = result;
  args.values[2] = dead ? 1 : 0;
  if (!PushScreen(screen, args, 0.2f)) return nullptr;
  RunUntil([&] { return RunningLayer(tag) != nullptr; });
  // The entering transition's end attaches the player bar.
  Frames(1);
  return RunningLayer(tag);
}

void CChartBattleTest::BackToBattle() {
  CCDirector* director = CCDirector::sharedDirector();
  while (director->getSceneCount() > 1) director->popScene();
  // popScene shortens the stack at once, but the battle's scene becomes the running one only on a
  // later frame.
  RunUntil([] {
    cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr && scene->getTag() == GameUI_fightScene::kSceneTag;
  });
}

// The middle is taken between two opposite corners in world points. World y grows upwards and
// touch y downwards, hence the flip: at a height of 320, corners at y 40 and 60 give 320 - 50 =
// 270. Down and up each get their own step.
void CChartBattleTest::Tap(CCNode* node) {
  const cocos2d::CCSize size = node->getContentSize();
  const CCPoint a = node->convertToWorldSpace(CCPoint(0, 0));
  const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
  const float x = (a.x + b.x) / 2;
  const float y = static_cast<float>(m_pBattle->GetHeight()) - (a.y + b.y) / 2;
  m_pBattle->TouchDown(1, x, y);
  m_pBattle->Step();
  m_pBattle->TouchUp(1, x, y);
  m_pBattle->Step();
}

// No frame is stepped here, so a test that waits for a key's later effects must run frames itself.
void CChartBattleTest::Key(int code) {
  PostUIKeyDown(code);
  PostUIKeyUp(code);
}

CCellContext* CChartBattleTest::Row(GameUI_picker* list, int index) {
  CCNode* cell = list != nullptr ? list->GetCellNode(index) : nullptr;
  return cell != nullptr ? dynamic_cast<CCellContext*>(cell->getUserObject()) : nullptr;
}

// Spacer cells are not rows: 5 cells with one spacer at each end give 3 ids. A row without a
// record or card gives -1 and so keeps its place in the list.
std::vector<int64_t> CChartBattleTest::RowUids(GameUI_picker* list) {
  std::vector<int64_t> uids;
  const int count =
      list != nullptr ? list->GetTotalCells() - list->GetLeadingSpacers() - list->GetTrailingSpacers() : 0;
  for (int i = 0; i < count; ++i) {
    CCellContext* row = Row(list, i);
    uids.push_back(row != nullptr && row->GetCard() != nullptr ? row->GetCard()->GetUserId() : -1);
  }
  return uids;
}

// A missing row or label reads "(none)", so the comparison fails with a readable text instead of
// following a null. The column is not range-checked.
std::string CChartBattleTest::Number(GameUI_picker* list, int index, int column) {
  CCellContext* row = Row(list, index);
  cocos2d::CCLabelTTF* label = row != nullptr ? row->m_apLabels[column] : nullptr;
  return label != nullptr ? label->getString() : "(none)";
}
