// The military-support dialog over a battle of its own with a local
// player's support manager: which blocks each mode shows, the boost times,
// the call buttons' states, presses and purchases. Test doubles stand only
// for the game server's merchandise cache and requests, and the buyer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/goods/CExcelVIP.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "UI/src/scene/CCallButton.h"
#include "UI/src/scene/CGameUI_Dialog_MillitarySupport.h"
#include "UI/src/input/CMilitarySupportUI.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/scene/SupportUnitPurchase.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/support/RecordingSupportHost.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "support/Quietly.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using cocos2d::CCDirector;
using screens_test::ScreensTest;

// Opens the dialog through the same toggle as the HUD, presses its buttons by calling their
// handlers and lets Run step the frames in which it refreshes or closes. The player exists twice:
// the web save system's record holds money, boosts and units under construction, while the support
// host's record holds the units the manager can launch. UAV purchases go through the request
// double and strike purchases through the buyer double, and each keeps the reply open until the
// test gives it. Much of the state is global, so SetUp installs it in order of dependence and
// TearDown has to undo it.
constexpr int64_t kMe = 1;
// The Minigun licence of the test tables: UAV type 1 at level 1.
constexpr int kMinigun = 1;
// Merchandise 700 leads to item 1051 in the merchandise table, and the monsters table gives 1051
// the UAV type 1.
constexpr int32_t kMinigunLicence = 700;
// The server's merchandise of one level-1 Minigun.
constexpr int32_t kMinigunUnit = 800;

// The server's merchandise cache and the requests the dialog sends.
class CMerchandiseCache : public IGameServerRequests {
 public:
  // The requests with empty bodies drop their completion without calling it, so nothing here may
  // wait for their reply.
  void UseFatigue(int32_t, int32_t, Completion) override {}
  void ConfirmNotices(const std::vector<SConfirmNoticeItem>&, Completion) override {}
  void SaveSupportUnits(const std::vector<SSupportUnitSave>&, Completion) override {}
  // The completion is kept instead of called, so the test decides when and how the server answers.
  // A second purchase would replace the one still waiting.
  void BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) override {
    bought.emplace_back(info.m_nMerchandiseId, count);
    pending = std::move(done);
  }
  void UpdateTaskTarget(int32_t, Completion) override {}
  void RefreshTaskList(Completion) override {}
  void FightStart(EFight, int32_t, Completion) override {}
  void FightEnd(EFight, Completion) override {}
  void SaveSetting(Completion) override {}
  // Entries are found by class and id together. On a miss the caller's info stays untouched and
  // false is returned.
  bool GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) override {
    const auto found = entries.find({merchClass, merchandiseId});
    if (found == entries.end()) return false;
    *info = found->second;
    return true;
  }

  std::map<std::pair<int32_t, int32_t>, SMSvrInfo> entries;
  // Merchandise id and count of each request, in the order sent.
  std::vector<std::pair<int32_t, int32_t>> bought;
  // Empty until a purchase is sent. After calling it a test must set it to null, or TearDown would
  // answer the same purchase a second time.
  Completion pending;
};

// The store's buyer: answers with a set result and keeps the delegate.
class CTestBuyer : public CBuyer {
 public:
  int32_t TryBuyMerchandise(cocos2d::CCNode*, const SMSvrInfo* info, int32_t count, CBuyerDelegate* delegate_,
                            int32_t tag, int32_t showBoxes, int32_t) override {
    tries.push_back({info->m_nMerchandiseId, count, tag, showBoxes});
    // A delegate is kept only for a purchase that was sent, because a refused one gets no later
    // reply.
    if (result == kSent) delegate = delegate_;
    return result;
  }
  void ForgetDelegate(CBuyerDelegate* gone) override {
    // Compared first, so a button that goes away cannot drop the delegate of another one.
    if (delegate == gone) delegate = nullptr;
  }
  // What the next try returns. Tests change it before the press to play a refusal.
  int32_t result = kSent;
  CBuyerDelegate* delegate = nullptr;
  // One row for each try: merchandise id, count, tag, showBoxes.
  std::vector<std::vector<int32_t>> tries;
};

// The prices are 300 coins (gold), 12 credits (points) and 40 pops. The pay type decides which of
// them are asked for, so one entry serves all kinds of payment.
SMSvrInfo Entry(int32_t id, int32_t merchClass, int32_t payType) {
  SMSvrInfo info;
  info.m_nMerchandiseId = id;
  info.m_nClass = merchClass;
  info.m_nGoldPrice = 300;
  info.m_nPointPrice = 12;
  info.m_nPopPrice = 40;
  info.m_nPayType = payType;
  return info;
}

class MilitarySupportDialogTest : public ScreensTest {
 protected:
  // The order matters: tables before the battle, the player's record before Mine() is used, and
  // the host with its player before the manager's AddPlayer.
  void SetUp() override {
    ScreensTest::SetUp();
    // Makes the dialog known to the screen builders. TearDown takes it out again by registering a
    // null builder.
    CGameUI_Dialog_MillitarySupport::Register();
    // A licence of UAV type 1 and the three boosts (timed props).
    auto merch = [](int id, int type, int item, int level) {
      return Cells{{0, std::to_string(id)}, {4, std::to_string(type)}, {5, std::to_string(item)},
                   {13, std::to_string(level)}};
    };
    LoadTable<CExcelMerchandise>(
        "Merchandise.txt", 24,
        {{{0, "MerchID"}}, merch(1, -1, -1, 1), merch(kMinigunLicence, 9, 1051, 1), merch(20006, 4, 30011, 1),
         merch(20007, 4, 30012, 1), merch(20008, 4, 30013, 1), merch(kMinigunUnit, 10, 1051, 1)});
    // Without VIP one unit may be held or under construction.
    LoadTable<CExcelVIP>("vip.txt", 25, {{{0, "VIP"}}, {{0, "-1"}, {10, "1"}}});
    LoadTable<CExcelMonsters>("Monsters.txt", 86, {{{0, "MonsterID"}}, {{0, "1"}, {4, "0"}}, {{0, "1051"}, {4, "1"}}});
    // The record code reads its tables through a global pointer to this fixture's member, which
    // TearDown sets back to null.
    SetRecordTables(&m_tables);
    // Kept as a whole, so TearDown can put the global constants back after the next line has
    // changed one.
    m_formula = g_FormulaConstants;
    // Points the level-1 Minigun's price at the test's own merchandise 800, the entry placed in
    // the server cache below.
    g_FormulaConstants.n_UAV_LV1_MERCH_ID_Minigun = kMinigunUnit;

    m_battle = std::make_unique<CGameSystem>();
    Quietly([&] {
      m_battle->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWide - 1, kHigh - 1, 0, m_save.path().c_str());
      m_battle->CreateGameState();
    });
    m_battle->Resume();
    // Creates the record that Mine() returns, so it must come before the licence is added.
    GetWebSaveSystem()->AddPlayerData(kMe, true);
    Mine()->m_Licences.push_back(Licence());

    m_system = CMilitarySupportSystem::GetInstance();
    // The support system is a single shared instance, so what an earlier test left in it is
    // dropped first.
    m_system->Clear();
    m_system->SetHost(&m_host);
    m_host.m_nMyUid = kMe;
    m_host.AddPlayer(kMe, 7, 1, true);
    // The licence goes into both records, since the dialog's player data and the manager's host
    // are separate here.
    m_host.m_Records[kMe].m_Licences.push_back(Licence());
    ASSERT_EQ(m_system->AddPlayer(kMe), 0);

    // Class 10 is the support unit, paid in coins and pops. The four strikes below are class 6 and
    // paid in credits, which decides the price labels their buttons show.
    m_cache.entries[{10, kMinigunUnit}] = Entry(kMinigunUnit, 10, SMSvrInfo::kPayCoinsAndPops);
    for (int type = 0; type < 4; ++type) {
      const int32_t id = g_GameSettings.n_CS_MerchID[type];
      m_cache.entries[{6, id}] = Entry(id, 6, SMSvrInfo::kPayCredits);
    }
    g_GameNeighbours.serverRequests = &m_cache;
    CBuyer::SetSharedInstance(&m_buyer);
    // Texts with a format need an entry here. Keys without one come back as the key itself, which
    // the toast checks rely on.
    m_kit->texts["GAME_UI_MILITARY_SUPPORT_LAB_TIME"] = "%d d %d h";
    m_kit->texts["GAME_UI_MILITARY_SUPPORT_LAB_COOLDOWN"] = "%d s";
  }
  void TearDown() override {
    // The base goes first, so the dialog is gone before the buyer, the manager and the battle it
    // uses.
    ScreensTest::TearDown();
    // One test ends with a purchase still open. Answering it with false clears the global pending
    // flag, which would otherwise block the purchases of the next test.
    if (m_cache.pending) m_cache.pending(false);
    RegisterScreenBuilder(kScreenMilitarySupport, nullptr);
    CBuyer::SetSharedInstance(nullptr);
    g_GameNeighbours.serverRequests = nullptr;
    // The players are released while the host is still set. The host is a member of this fixture
    // and must not stay behind in the shared system.
    m_system->ReleaseAll();
    m_system->SetHost(nullptr);
    ResetBattleUIState();
    m_battle->Pause();
    Quietly([&] { m_battle.reset(); });
    SetRecordTables(nullptr);
    g_FormulaConstants = m_formula;
  }

  template <class TTable>
  void LoadTable(const std::string& name, int width, const std::vector<Cells>& rows) {
    // The rows are padded to the table's full width and written to a real file, so the table is
    // filled by its own reader. The first row is the header.
    const std::string path = m_files.WriteRows(name, WideRows(width, rows));
    // A failed ASSERT leaves LoadTable only, and SetUp carries on after it.
    ASSERT_EQ(m_tables.AddTable(name.c_str(), new TTable(0, path.c_str(), nullptr)), 1);
  }
  static SWebSaveEquipBaseInfo Licence() {
    SWebSaveEquipBaseInfo licence;
    licence.m_nMerchandiseId = kMinigunLicence;
    return licence;
  }
  // Fetched anew on each call, because a record can be removed and added again, which would make a
  // kept pointer stale.
  static SWebSavePlayerData* Mine() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }
  CMilitarySupportMng* Mng() { return m_system->GetMng(kMe); }
  // Adds to the host's record, from which the manager counts its units. Units under construction
  // belong in Mine() instead.
  void GiveUAVs(int type, int32_t count) {
    SWebSaveConsumableInfo unit;
    unit.m_nType = type;
    unit.m_nLevel = 1;
    unit.SetCount(count);
    m_host.m_Records[kMe].m_Units.push_back(unit);
  }
  // The dialog opened as the HUD button opens it.
  CGameUI_Dialog_MillitarySupport* Open(int mode) {
    // The call below is a toggle, so the dialog must be closed when Open is called; a second Open
    // in a row would close it. The battle and the toggle are given the same mode. Null comes back
    // if no dialog opened.
    m_battle->SetGameMode(mode);
    ToggleSupportDialog(mode);
    Run(0.1);
    return CGameUI_Dialog_MillitarySupport::GetOpenDialog();
  }
  // The toast on the running scene, or null.
  static CGameUI_popMessage* Toast() {
    // Looked for on the scene and not in the dialog, because the toast is still there after the
    // dialog has closed. The first one found is returned.
    cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene != nullptr ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* toast = dynamic_cast<CGameUI_popMessage*>(children->objectAtIndex(i))) return toast;
    }
    return nullptr;
  }
  // Counts exact names over everything played so far, so tests clear the list just before the step
  // they measure.
  size_t Count(const std::string& sound) const {
    size_t n = 0;
    for (const std::string& played : m_kit->sounds) n += played == sound ? 1 : 0;
    return n;
  }

  // The global constants as they were before SetUp changed them.
  SFormulaConstants m_formula;
  TableTestFiles m_files;
  CTableMng m_tables;
  TempFolder m_save{"save"};
  std::unique_ptr<CGameSystem> m_battle;
  CRecordingSupportHost m_host;
  CMilitarySupportSystem* m_system = nullptr;
  CMerchandiseCache m_cache;
  CTestBuyer m_buyer;
};

TEST_F(MilitarySupportDialogTest, CampaignShowsOnlyTheUAVBlockItsBoostAndThePops) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(BattleUIState().supportDialogOpen);
  EXPECT_EQ(dialog->getTag(), CGameUI_Dialog_MillitarySupport::kTag);
  for (int type = 0; type < 4; ++type) {
    // In campaign mode the strike buttons are not created at all, so the getter gives null and not
    // a hidden button.
    EXPECT_EQ(dialog->GetComboButton(type), nullptr) << type;
    ASSERT_NE(dialog->GetUAVButton(type), nullptr) << type;
    EXPECT_TRUE(dialog->GetUAVButton(type)->isVisible());
  }
  EXPECT_EQ(dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostComboDec), nullptr);
  EXPECT_EQ(dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostTeamCombo), nullptr);
  EXPECT_NE(dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostUAV), nullptr);
  ASSERT_NE(dialog->GetPopsLabel(), nullptr);
  Mine()->m_Role.m_Pop.Set(75);
  // The label follows the record by itself: the pops changed after the dialog opened, and a few
  // frames are enough.
  Run(0.05);
  EXPECT_STREQ(dialog->GetPopsLabel()->getString(), "75");

  // The d-pad's strike keys only click; the dialog stays.
  m_kit->sounds.clear();
  for (int key : {9002, 9004, 9006, 9000}) {
    CUIKeyEvent event(key);
    // True means the dialog took the key, even though no strike is called.
    EXPECT_TRUE(dialog->OnKeyDown(&event)) << key;
  }
  EXPECT_EQ(Count("ui_click.ogg"), 4u);
  Run(0.05);
  EXPECT_EQ(CGameUI_Dialog_MillitarySupport::GetOpenDialog(), dialog);

  // The player-versus-player modes have all of it.
  ToggleSupportDialog(101);
  Run(0.05);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  // The first dialog is closed, so the pointer is replaced by the one of the new mode.
  dialog = Open(201);
  ASSERT_NE(dialog, nullptr);
  for (int type = 0; type < 4; ++type) EXPECT_NE(dialog->GetComboButton(type), nullptr) << type;
  EXPECT_NE(dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostTeamCombo), nullptr);
}

TEST_F(MilitarySupportDialogTest, BoostTimesCountStartedHoursAndAnEmptyBoostIsRed) {
  struct SCase {
    int32_t seconds;
    const char* shown;
    bool red;
  };
  // Hours are rounded up once they have begun. 90001 s is one day of 86400 s plus 3601 s, one
  // second into the second hour, hence 1 d 2 h. 3599 s is a first hour not yet over and shows as
  // 1, while exactly 86400 s leaves 0 hours.
  const SCase cases[] = {{90001, "1 d 2 h", false}, {86400, "1 d 0 h", false}, {3599, "0 d 1 h", false},
                         {0, "0 d 0 h", true}};
  CGameUI_Dialog_MillitarySupport* dialog = Open(301);
  ASSERT_NE(dialog, nullptr);
  SWebSaveItemInfo boost;
  // Merchandise 20008 is the boost shown in the UAV line, so the two combo lines stay empty.
  boost.m_nMerchandiseId = 20008;
  Mine()->m_Props.push_back(boost);
  for (const SCase& c : cases) {
    Mine()->m_Props.back().m_nEffectEndTime = c.seconds;
    // Called directly, so no frames are needed between the cases.
    dialog->RefreshBoostTimes();
    cocos2d::CCLabelTTF* time = dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostUAV);
    cocos2d::CCLabelTTF* text = dialog->GetBoostTextLabel(CGameUI_Dialog_MillitarySupport::kBoostUAV);
    EXPECT_STREQ(time->getString(), c.shown) << c.seconds;
    // The green part tells the colours apart: 0 is the red of an empty boost, 200 the normal
    // colour.
    EXPECT_EQ(time->getColor().g, c.red ? 0 : 200) << c.seconds;
    // An empty boost's text is a single blank, not an empty string.
    EXPECT_EQ(std::string(text->getString()) == " ", c.red) << c.seconds;
  }
  // The combo boosts hold nothing: 0 and 0 in red.
  EXPECT_STREQ(dialog->GetBoostTimeLabel(CGameUI_Dialog_MillitarySupport::kBoostTeamCombo)->getString(), "0 d 0 h");
}

TEST_F(MilitarySupportDialogTest, AUAVWithoutUnitsShowsItsPriceWhileAStrikeShowsItsCooldown) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(201);
  ASSERT_NE(dialog, nullptr);
  // The UAV: licensed, none held, cooling down.
  Mng()->SetUAVCooldown(kMinigun, 5.0f);
  // The strike: one held and called, so none left while it cools.
  Mng()->SetComboCount(kAirStrike, 1);
  // The call uses up the one strike and starts its cooldown, so the button has neither a strike
  // nor a finished cooldown.
  ASSERT_GE(Mng()->CallComboStrike(kAirStrike), 0);
  m_system->UpdateAll(0.5f);
  Run(0.05);
  CCallButton* uav = dialog->GetUAVButton(kMinigun);
  CCallButton* strike = dialog->GetComboButton(kAirStrike);
  // With no unit held the price wins over the 5 s cooldown. For the strike below it is the other
  // way round, and the cooldown wins over the price.
  EXPECT_EQ(uav->GetState(), CCallButton::kBuy);
  EXPECT_TRUE(uav->GetPriceLabel(1)->isVisible());   // coins
  EXPECT_TRUE(uav->GetPriceLabel(2)->isVisible());   // pops
  // The entry is paid in coins and pops, so the credits label stays hidden although the entry has
  // a credits price too.
  EXPECT_FALSE(uav->GetPriceLabel(0)->isVisible());  // credits
  EXPECT_STREQ(uav->GetPriceLabel(1)->getString(), "300");
  EXPECT_EQ(strike->GetState(), CCallButton::kCooling);
  EXPECT_TRUE(strike->GetStatusLabel()->isVisible());
  // Without a licence: state 3.
  EXPECT_EQ(dialog->GetUAVButton(0)->GetState(), CCallButton::kNoLicence);

  // Pressing the cooling strike only closes the dialog.
  const size_t blasts = m_host.m_Blasts.size();
  strike->onComboStrike();
  Run(0.05);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  // The press neither called a strike nor, as the next line checks, tried to buy one.
  EXPECT_EQ(m_host.m_Blasts.size(), blasts);
  EXPECT_TRUE(m_buyer.tries.empty());
}

TEST_F(MilitarySupportDialogTest, CooldownSecondsRoundAtTheHalf) {
  // Rounded to the nearest second, with the half going up: 2.4 gives 2 and 2.5 gives 3.
  EXPECT_EQ(CCallButton::CooldownSeconds(2.4f), 2);
  EXPECT_EQ(CCallButton::CooldownSeconds(2.5f), 3);
  CGameUI_Dialog_MillitarySupport* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  // Units must be held here, because a licensed UAV without any shows its price instead of the
  // cooldown.
  GiveUAVs(kMinigun, 2);
  CCallButton* uav = dialog->GetUAVButton(kMinigun);
  for (const auto& [seconds, shown] : {std::pair<float, const char*>{2.4f, "2 s"}, {2.5f, "3 s"}}) {
    Mng()->SetUAVCooldown(kMinigun, seconds);
    // Refresh is called directly, so no time passes and the cooldown is still exactly the value
    // just set.
    uav->Refresh();
    EXPECT_EQ(uav->GetState(), CCallButton::kCooling);
    EXPECT_STREQ(uav->GetStatusLabel()->getString(), shown);
    EXPECT_STREQ(uav->GetCountLabel()->getString(), "2");
  }
  Mng()->SetUAVCooldown(kMinigun, 0.0f);
  uav->Refresh();
  EXPECT_EQ(uav->GetState(), CCallButton::kReady);
  // At 0 the bar is hidden along with the cooling state.
  EXPECT_FALSE(uav->GetCooldownBar()->isVisible());
}

TEST_F(MilitarySupportDialogTest, AUAVBuyAtItsHoldingLimitShowsTheLimitToastAndCloses) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  Run(0.05);
  CCallButton* uav = dialog->GetUAVButton(kMinigun);
  ASSERT_EQ(uav->GetState(), CCallButton::kBuy);
  // More than the price of 300 coins and 40 pops, so the limit is the one thing that can stop the
  // purchase.
  Mine()->m_Role.m_Coins.Set(1000);
  Mine()->m_Role.m_Pop.Set(1000);
  // One under construction already: the one unit allowed.
  SWebSaveConsumableInfo building;
  building.m_nType = kMinigun;
  building.m_nLevel = 1;
  building.m_nMerchandiseId = kMinigunUnit;
  // No count is set, just the construction mark. A unit still being built takes up the single
  // place that the VIP table's row allows.
  building.m_Building.Set(1);
  Mine()->m_Units.push_back(building);
  // The request is tried directly first, which pins the reason for the refusal. The press below
  // must then turn the same result into a toast.
  ASSERT_EQ(RequestBuySupportUnit(uav->GetMerchInfo(), 1), CBuyer::kLimitReached);
  m_kit->sounds.clear();
  uav->onDeployUAV();
  Run(0.1);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  EXPECT_EQ(CGameUI_Dialog_MillitarySupport::GetOpenDialog(), nullptr);
  EXPECT_EQ(Count("ui_error.ogg"), 1u);
  CGameUI_popMessage* toast = Toast();
  ASSERT_NE(toast, nullptr);
  // The kit has no text for this key, so the label shows the key.
  EXPECT_STREQ(toast->GetTextLabel()->getString(), "GAME_UI_UAV_REPLY_PRODUCT_FAILED_LIMIT_FULL_TITLE");
  // Covers both the direct request and the press: neither reached the server.
  EXPECT_TRUE(m_cache.bought.empty());
}

TEST_F(MilitarySupportDialogTest, AUAVPurchaseIsCheckedAgainstMyMoneyBeforeOneRequestIsSent) {
  struct SCase {
    int payType;
    int32_t coins, pops, credits;
    int32_t result;
  };
  // The price is 300 coins, 40 pops and 12 credits. 299 coins are one short; with 300 coins, 39
  // pops are one short; 11 credits are one short although the pops suffice. The last row pays in
  // coins alone: exactly 300 is enough, and having no pops does not matter.
  const SCase cases[] = {
      {SMSvrInfo::kPayCoinsAndPops, 299, 40, 0, CBuyer::kCoinsShort},
      {SMSvrInfo::kPayCoinsAndPops, 300, 39, 0, CBuyer::kPopsShort},
      {SMSvrInfo::kPayCreditsAndPops, 0, 40, 11, CBuyer::kCreditsShort},
      {SMSvrInfo::kPayCoins, 300, 0, 0, CBuyer::kSent},
  };
  for (const SCase& c : cases) {
    Mine()->m_Role.m_Coins.Set(c.coins);
    Mine()->m_Role.m_Pop.Set(c.pops);
    Mine()->m_Role.m_Credits.Set(c.credits);
    EXPECT_EQ(RequestBuySupportUnit(Entry(kMinigunUnit, 10, c.payType), 1), c.result) << c.payType;
  }
  // The three refused cases sent nothing, so the single entry is the last row's.
  ASSERT_EQ(m_cache.bought.size(), 1u);
  EXPECT_EQ(m_cache.bought[0], std::make_pair(kMinigunUnit, 1));
  // One at a time until the reply; none without a merchandise id.
  EXPECT_TRUE(IsSupportUnitPurchasePending());
  // The money would still be enough, so this refusal comes from the purchase that is waiting.
  EXPECT_EQ(RequestBuySupportUnit(Entry(kMinigunUnit, 10, SMSvrInfo::kPayCoins), 1), CBuyer::kNotAvailable);
  m_cache.pending(true);
  // Cleared after the answer, so TearDown does not call the completion again.
  m_cache.pending = nullptr;
  EXPECT_FALSE(IsSupportUnitPurchasePending());
  EXPECT_EQ(RequestBuySupportUnit(SMSvrInfo(), 1), CBuyer::kNotAvailable);

  // A press that sends keeps the dialog open for the reply.
  CGameUI_Dialog_MillitarySupport* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  Run(0.05);
  Mine()->m_Role.m_Coins.Set(300);
  Mine()->m_Role.m_Pop.Set(40);
  dialog->GetUAVButton(kMinigun)->onDeployUAV();
  Run(0.05);
  // One request from the last row above and one from this press.
  EXPECT_EQ(m_cache.bought.size(), 2u);
  EXPECT_TRUE(BattleUIState().supportDialogOpen);
}

TEST_F(MilitarySupportDialogTest, ABoughtStrikeIsCalledWhenTheReplyIsAppliedAndShortCreditsSayWhy) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(202);
  ASSERT_NE(dialog, nullptr);
  Run(0.05);
  CCallButton* scan = dialog->GetComboButton(kSatelliteScan);
  // No scan is held and none is cooling, so the button offers the purchase.
  ASSERT_EQ(scan->GetState(), CCallButton::kBuy);
  EXPECT_TRUE(scan->GetPriceLabel(0)->isVisible());
  // Sent: the dialog waits for the reply.
  scan->onComboStrike();
  Run(0.05);
  ASSERT_EQ(m_buyer.tries.size(), 1u);
  // One scan bought with tag 0 and showBoxes 0, which leaves the messages to the dialog instead of
  // the store.
  EXPECT_EQ(m_buyer.tries[0], (std::vector<int32_t>{g_GameSettings.n_CS_MerchID[kSatelliteScan], 1, 0, 0}));
  EXPECT_TRUE(BattleUIState().supportDialogOpen);
  // The reply gave one scan: it is called at once and the dialog closes.
  Mng()->SetComboCount(kSatelliteScan, 1);
  ASSERT_NE(m_buyer.delegate, nullptr);
  // The reply is played by hand. The count was raised first, because the button calls the strike
  // from what the manager holds at that moment.
  m_buyer.delegate->OnBuyDone(0, nullptr, 1, 0, -1);
  Run(0.05);
  // The bought scan is already used up again, and the state below shows that it is under way.
  EXPECT_EQ(Mng()->GetComboCount(kSatelliteScan), 0);
  EXPECT_NE(Mng()->GetState(kSatelliteScan), kSupportInvalid);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  // A closed dialog's button is forgotten by the buyer.
  EXPECT_EQ(m_buyer.delegate, nullptr);

  dialog = Open(202);
  ASSERT_NE(dialog, nullptr);
  Run(0.05);
  // Set after the dialog opened and before the press. The buyer then refuses and keeps no
  // delegate.
  m_buyer.result = CBuyer::kCreditsShort;
  m_kit->sounds.clear();
  dialog->GetComboButton(kKineticStrike)->onComboStrike();
  Run(0.1);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  EXPECT_EQ(Count("ui_error.ogg"), 1u);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_STREQ(Toast()->GetTextLabel()->getString(), "GAME_UI_ITEM_REPLY_FAILED_CREDITS_NO_JUMP");
}

TEST_F(MilitarySupportDialogTest, WithoutAServerPriceNoBuyStartsAndAPressClosesAndLogs) {
  // Emptied before the dialog opens, so its buttons find no entry for their merchandise.
  m_cache.entries.clear();
  CGameUI_Dialog_MillitarySupport* dialog = Open(201);
  ASSERT_NE(dialog, nullptr);
  Run(0.05);
  CCallButton* uav = dialog->GetUAVButton(kMinigun);
  CCallButton* strike = dialog->GetComboButton(kCarpetBombing);
  EXPECT_EQ(uav->GetMerchInfo().m_nMerchandiseId, -1);
  // With no price to show, the button stays ready although the count is 0.
  EXPECT_EQ(uav->GetState(), CCallButton::kReady);
  EXPECT_EQ(strike->GetState(), CCallButton::kReady);
  EXPECT_STREQ(uav->GetCountLabel()->getString(), "0");
  // The log goes to standard output, so it is captured around the press alone.
  testing::internal::CaptureStdout();
  uav->onDeployUAV();
  const std::string log = testing::internal::GetCapturedStdout();
  Run(0.05);
  EXPECT_NE(log.find("no merchandise record of UAV 1"), std::string::npos) << log;
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  EXPECT_TRUE(m_cache.bought.empty());
  EXPECT_TRUE(m_buyer.tries.empty());
  // The press launched nothing either, since no unit was held.
  EXPECT_TRUE(m_host.m_Launched.empty());
}

TEST_F(MilitarySupportDialogTest, WithoutMyRecordTheButtonsHideAndComeBackWithIt) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(101);
  ASSERT_NE(dialog, nullptr);
  // The logout comes before the removal, so the record is no longer the logged-in player's when it
  // goes.
  GetWebSaveSystem()->LogOut();
  GetWebSaveSystem()->RemovePlayerData(kMe);
  Run(0.05);
  // The dialog itself stays open and its buttons hide, which is why the same pointer can be used
  // after the record returns.
  EXPECT_FALSE(dialog->GetUAVButton(0)->isVisible());
  GetWebSaveSystem()->AddPlayerData(kMe, true);
  Run(0.05);
  EXPECT_TRUE(dialog->GetUAVButton(0)->isVisible());
}

TEST_F(MilitarySupportDialogTest, ClosingARealTimeBattlesDialogDoesNotResumeTheGame) {
  ASSERT_NE(Open(301), nullptr);
  // Paused by the test after opening, so the state checked later does not depend on what opening
  // the dialog did.
  m_battle->Pause();
  CUIKeyEvent start(9060);
  // Key 9060 closes the dialog, and the key counts as handled.
  ASSERT_TRUE(CGameUI_Dialog_MillitarySupport::GetOpenDialog()->OnKeyDown(&start));
  Run(0.05);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  // In mode 301 the battle is still paused after closing. Mode 101 below closes in the same paused
  // state and must resume it.
  EXPECT_FALSE(m_battle->IsNotPaused());
  // Puts the battle back to running, so the second half starts as the first did.
  m_battle->Resume();
  ASSERT_NE(Open(101), nullptr);
  m_battle->Pause();
  // The dialog is open, so the toggle closes it.
  ToggleSupportDialog(101);
  Run(0.05);
  EXPECT_TRUE(m_battle->IsNotPaused());
}

TEST_F(MilitarySupportDialogTest, TheAutoCallSwitchIsTheManagersOwnForItsTypeOnly) {
  CGameUI_Dialog_MillitarySupport* dialog = Open(201);
  ASSERT_NE(dialog, nullptr);
  CCallButton* air = dialog->GetComboButton(kAirStrike);
  CGameUI_CheckBox* box = air->GetAutoCallSwitch();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isVisible());
  // It shows once the description has gone.
  Run(2.6);
  ASSERT_TRUE(box->isVisible());
  const cocos2d::CCSize size = box->getContentSize();
  // The switch's centre in world coordinates is where a finger has to land, so the tap goes
  // through the real touch path.
  const cocos2d::CCPoint centre = box->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  Tap(centre.x, centre.y);
  Run(0.05);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(air->GetAutoCall());
  // The manager keeps separate flags for each strike and each UAV. Exactly one of the eight may
  // have changed.
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(Mng()->GetComboAutoUse(type), type == kAirStrike) << type;
    EXPECT_FALSE(Mng()->GetUAVAutoUse(type)) << type;
  }
  // The choice is also written to the player's record at the host, not just kept in the manager.
  EXPECT_TRUE(m_host.m_Records[kMe].m_Role.m_abComboAutoUse[kAirStrike] != 0);
  // Another box's id changes nothing.
  air->OnCheckBoxChanged(box, 1, false);
  // The call above reported the switch as off under another id. The flag is still on, so the id is
  // checked before the value is used.
  EXPECT_TRUE(Mng()->GetComboAutoUse(kAirStrike));
  // An air strike earned later is called by the manager's own step.
  Mng()->SetComboCount(kAirStrike, 1);
  // No button is pressed: one step of the manager finds the new strike and calls it because of the
  // flag.
  m_system->UpdateAll(0.1f);
  EXPECT_EQ(Mng()->GetComboCount(kAirStrike), 0);
  EXPECT_NE(Mng()->GetState(kAirStrike), kSupportInvalid);
}

TEST_F(MilitarySupportDialogTest, AMatchThatEndsClosesTheDialogAtTheButtonsNextStep) {
  CallList calls;
  CRecordingBattle battle(&calls);
  // The global points at a local object, so it is cleared at the end of the test before that
  // object goes out of scope.
  g_GameNeighbours.battle = &battle;
  CMilitarySupportUI button;
  ASSERT_NE(Open(301), nullptr);
  // State 3 is the control case: the button steps and the dialog stays open. With 4 the same step
  // closes it.
  battle.m_nRulesState = 3;
  // The HUD button's step watches the match state, so without this call the dialog would not learn
  // of the end. Run then gives the closing its frames.
  button.Step(0.1f);
  Run(0.05);
  EXPECT_TRUE(BattleUIState().supportDialogOpen);
  battle.m_nRulesState = 4;
  button.Step(0.1f);
  Run(0.05);
  EXPECT_FALSE(BattleUIState().supportDialogOpen);
  EXPECT_EQ(CGameUI_Dialog_MillitarySupport::GetOpenDialog(), nullptr);
  g_GameNeighbours.battle = nullptr;
}

}  // namespace
