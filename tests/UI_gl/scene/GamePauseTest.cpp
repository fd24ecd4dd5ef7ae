// The pause dialog over a battle of its own: which shops it offers, the
// controller keys, pausing by mode and quitting the battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IRecordBattle.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "support/Quietly.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using cocos2d::CCDirector;
using screens_test::ScreensTest;

// Only tells whether the fight's end was reported (it asks for the rules
// first and, answering none, ends the report there).
class CFightEndProbe : public IRecordBattle {
 public:
  bool GetRules(SRulesView*) override {
    ++asked;
    return false;
  }
  void ApplyRulesResults(SWebSavePlayerData*) override {}
  int GetDMLeaderRelation() override { return 0; }
  int GetTeamOfSide(int) override { return 0; }
  bool HasLocalPlayer() override { return false; }
  bool LocalPlayerCarries(int) override { return false; }
  void AddLocalPlayerItem(int, int32_t) override {}
  void InitLocalPlayerItem(int, int32_t, int32_t, int32_t) override {}
  void RefreshLocalSpecialItems() override {}
  void NotifyLocalPassiveProp(int) override {}
  bool AddMySupportCharges(int, int32_t) override { return false; }
  bool HasAIManager() override { return false; }
  bool FindSupportUnitSpot(int64_t, SSupportUnitSpot*) override { return false; }
  int32_t CreateSupportUnit(const SSupportUnitSpot&, int32_t) override { return 0; }
  void RetireOwnedSupportUnits(int32_t, int32_t, int32_t) override {}
  // Starts at zero for each test, because the fixture that owns the probe is built anew, but it is
  // not reset within a test, so a test that quits more than once has to compare against a count
  // taken beforehand.
  int asked = 0;
};

// A global outlives the fixture, so SetUp zeroes it; otherwise lobbies built by an earlier test
// would be counted too.
int g_built = 0;
cocos2d::CCScene* BuildLobby(const SScreenArgs&) {
  ++g_built;
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  // The tag is how the tests recognise this scene as the running one, whichever screen id the
  // builder was registered for.
  scene->setTag(4242);
  return scene;
}
int NoNetwork() { return 0; }
int Wifi() { return 1; }

class GamePauseTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    g_built = 0;
    CGameUI_Dialog_GamePause::Register();
    CGameUI_Dialog_GamePause::SetNetworkStatusSource(&NoNetwork);
    // Handed over before the battle is made. The pointer refers to a fixture member, so TearDown
    // has to clear it before the fixture goes.
    g_GameNeighbours.recordBattle = &m_probe;
    m_battle = std::make_unique<CGameSystem>();
    Quietly([&] {
      m_battle->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWide - 1, kHigh - 1, 0, m_save.path().c_str());
      m_battle->CreateGameState();
    });
    // The bridge pauses and resumes the running game system.
    m_battle->Resume();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    // The builders, the network source and the neighbours are global, so whatever SetUp or a test
    // installed is taken out here, including screens this particular test never registered.
    RegisterScreenBuilder(kScreenGamePause, nullptr);
    RegisterScreenBuilder(kScreenLobbyCampaign, nullptr);
    RegisterScreenBuilder(kScreenCover, nullptr);
    CGameUI_Dialog_GamePause::SetNetworkStatusSource(nullptr);
    g_GameNeighbours.recordBattle = nullptr;
    ResetBattleUIState();
    m_battle->Pause();
    // The battle goes last, once the recorder pointer is null, so its destruction cannot reach the
    // probe through the neighbours.
    Quietly([&] { m_battle.reset(); });
  }
  // The dialog opened as the bridge opens it, after its fade.
  CGameUI_Dialog_GamePause* Open(int mode) {
    // The battle and the dialog are each told the mode, and both must get the same one.
    m_battle->SetGameMode(mode);
    OpenPauseDialog(mode);
    Run(0.5);
    cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Null also comes back when the first child is some other node, so callers assert on the
    // result before using it.
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<CGameUI_Dialog_GamePause*>(scene->getChildren()->objectAtIndex(0));
  }

  CFightEndProbe m_probe;
  TempFolder m_save{"save"};
  // Declared last and so destroyed first, which keeps the save folder and the probe alive for as
  // long as the battle.
  std::unique_ptr<CGameSystem> m_battle;
};

TEST_F(GamePauseTest, OfflineWithoutNetworkTheShopsAreHiddenAndTheirKeysFallThrough) {
  CGameUI_Dialog_GamePause* dialog = Open(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(BattleUIState().pauseDialogOpen);
  EXPECT_FALSE(m_battle->IsNotPaused());
  ASSERT_NE(dialog->GetShopArea(), nullptr);
  EXPECT_FALSE(dialog->GetShopArea()->isVisible());
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(dialog->GetShopButton(i), nullptr);
    EXPECT_FALSE(dialog->GetShopButton(i)->isVisible());
    EXPECT_FALSE(dialog->GetShopButton(i)->isEnabled());
  }
  for (int key : {9010, 9011, 9020, 9021}) {
    CUIKeyEvent event(key);
    // False means the dialog did not consume the key.
    EXPECT_FALSE(dialog->OnKeyDown(&event)) << key;
  }
  // Only mode -1 asks the network; a battle of mode 0 keeps the shops away.
  CGameUI_Dialog_GamePause::SetNetworkStatusSource(&Wifi);
  EXPECT_FALSE(dialog->AreShopsReachable());
  // Changing the mode on the open dialog is enough to change the answer; the battle itself stays
  // in mode 0.
  dialog->SetGameMode(-1);
  EXPECT_TRUE(dialog->AreShopsReachable());
  dialog->SetGameMode(101);
  EXPECT_TRUE(dialog->AreShopsReachable());
}

TEST_F(GamePauseTest, ARealTimeBattleIsNotPausedAndBackResumesTheOthers) {
  ASSERT_NE(Open(301), nullptr);
  EXPECT_TRUE(m_battle->IsNotPaused());
  // Popped directly, without OnBack, so that the next Open makes a fresh dialog. The director
  // switches scenes on a following frame, hence the short run.
  CCDirector::sharedDirector()->popScene();
  Run(0.1);
  CGameUI_Dialog_GamePause* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(m_battle->IsNotPaused());
  // The network source still answers 0 from SetUp, so mode 101 offers its shops without a
  // connection.
  EXPECT_TRUE(dialog->GetShopButton(0)->isVisible());
  dialog->OnBack();
  Run(0.1);
  EXPECT_TRUE(m_battle->IsNotPaused());
  EXPECT_FALSE(BattleUIState().pauseDialogOpen);
}

TEST_F(GamePauseTest, QuittingACampaignReplacesTheStackByItsLobbyReportsTheFightAndLeavesTheBattle) {
  RegisterScreenBuilder(kScreenLobbyCampaign, &BuildLobby);
  for (int key : {9040, 9050}) {
    // Quitting leaves the battle without a state, so each key needs a new one to quit from.
    Quietly([&] { m_battle->CreateGameState(); });
    ASSERT_NE(m_battle->GetBattleState(), nullptr);
    // Taken every round: the first key moves the count from 0 to 1, the second from 1 to 2.
    const int asked = m_probe.asked;
    CGameUI_Dialog_GamePause* dialog = Open(101);
    ASSERT_NE(dialog, nullptr);
    CUIKeyEvent event(key);
    Quietly([&] { EXPECT_TRUE(dialog->OnKeyDown(&event)); });
    Run(1.0);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene()->getTag(), 4242) << key;
    // One scene means nothing is left underneath. In the second round that includes the first
    // round's lobby, over which the dialog was opened.
    EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
    EXPECT_EQ(m_probe.asked, asked + 1);
    EXPECT_EQ(m_battle->GetBattleState(), nullptr);
  }
  // One lobby for each of the two keys, so a single quit does not build the screen twice.
  EXPECT_EQ(g_built, 2);
}

TEST_F(GamePauseTest, QuittingWithoutAGameModeStillLeavesTheBattle) {
  RegisterScreenBuilder(kScreenCover, &BuildLobby);
  CGameUI_Dialog_GamePause* dialog = Open(-1);
  ASSERT_NE(dialog, nullptr);
  Quietly([&] { dialog->OnQuitBattle(); });
  Run(1.0);
  EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene()->getTag(), 4242);
  // Unlike the campaign, mode -1 ends with no report asked for, yet the battle state is still
  // dropped and the cover screen takes over.
  EXPECT_EQ(m_probe.asked, 0);
  EXPECT_EQ(m_battle->GetBattleState(), nullptr);
}

}  // namespace
