// The repair bar against zorvo-server in this process: which pictures a
// worn item gets and how far its fill reaches (read back), when it hides,
// and a tap's repair, priced by the game's formula and accepted by the
// server only at its own price; a price below 1 sends nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "cocos2d/sprites/CCSprite.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "screens/armory/CRepairBarDelegate.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace repair_bar_test {

using armory_test::kGun;
namespace Record = ApiNames::Record;
using armory_test::kRentedGun;
using armory_test::kSecondGun;

// Keeps each result as one text line, item id then code, so a test can compare the whole sequence
// at once. A successful repair of item 7 would read "7 0"; a second or missing call changes the
// vector's length and fails the comparison.
class CRecordingRepairDelegate : public CRepairBarDelegate {
 public:
  void OnRepairResult(int32_t userPropId, int32_t code) override {
    results.push_back(std::to_string(userPropId) + " " + std::to_string(code));
  }
  std::vector<std::string> results;
};

// Reads exactly three bytes and sets alpha to 255, so the result can be compared for equality with
// a pixel read back from an opaque picture.
SPixel Colour(const unsigned char* rgb) { return SPixel{rgb[0], rgb[1], rgb[2], 255}; }

class RepairBarTest : public armory_test::ArmoryServerTest {
 protected:
  void SetUp() override {
    // The server's repair factors, which the client takes at entry.
    ServerContentWith("\"re_a\": 0.5, \"re_b\": 1.0", "\"re_a\": 0.1, \"re_b\": 1.0");
    ArmoryServerTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this check is needed before
    // m_kit is used.
    if (HasFatalFailure()) return;
    m_kit->texts["GAME_UI_ARMORY_MSG_REPAIR_FINISH"] = "Repaired for %d";
    m_kit->texts["GAME_UI_ARMORY_MSG_REPAIR_FULL"] = "Nothing to repair";
    m_KeptConstants = g_FormulaConstants;
  }
  void TearDown() override {
    // One test zeroes a factor in this global, and other tests in the same process would otherwise
    // price repairs with it.
    g_FormulaConstants = m_KeptConstants;
    ArmoryServerTest::TearDown();
  }

  // A bar of 200 x 30 at (100, 100), bound to the item.
  GameUI_repairBar* ShowBar(int32_t userPropId) {
    // Gives null when the bar can't be created, which callers assert on. The delegate is attached
    // before the item is bound, and the short run lets frames pass so that visibility and pixels
    // can be read.
    GameUI_repairBar* bar = GameUI_repairBar::create(cocos2d::CCSize(200, 30));
    if (bar == nullptr) return nullptr;
    bar->setPosition(cocos2d::CCPoint(100, 100));
    bar->delegate = &m_Delegate;
    m_menu->addChild(bar, 10);
    bar->SetItem(userPropId);
    Run(0.05);
    return bar;
  }
  // A point of the bar's background, `dx` past the fill's right edge.
  SPixel AtFillEdge(GameUI_repairBar* bar, float dx) {
    // The edge is worked out in the bar's own coordinates and only then turned into a screen
    // point. For a background 200 wide at ratio 0.29 the fill ends 58 past the left edge, so a dx
    // of -2 samples 56 and a dx of 2 samples 60.
    const cocos2d::CCRect back = bar->GetBackground()->boundingBox();
    const float edge = back.origin.x + back.size.width * bar->GetDurabilityRatio() + dx;
    const cocos2d::CCPoint at = bar->convertToWorldSpace(cocos2d::CCPoint(edge, back.origin.y + back.size.height / 2));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Repairing() { return CGameHttp_prop_repair::GetSharedInstance()->IsPending(); }

  CRecordingRepairDelegate m_Delegate;
  SFormulaConstants m_KeptConstants;
};

TEST_F(RepairBarTest, TheWarningPicturesStartAtThirtyPerCentAndTheFillShowsTheShareLeft) {
  DrawWholeFrames();
  struct SRow {
    int32_t durability;
    bool worn;
  };
  // 30 still counts as worn and 31 is the first good value. The row with 0 is worn as well, with
  // no fill at all.
  for (const SRow row : {SRow{29, true}, SRow{30, true}, SRow{31, false}, SRow{0, true}}) {
    SCOPED_TRACE(row.durability);
    EnterWithGun(row.durability, 0, 0);
    GameUI_repairBar* bar = ShowBar(kGun);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->IsRepairButtonEnabled());
    EXPECT_FLOAT_EQ(bar->GetDurabilityRatio(), row.durability / 100.0f);
    const SPixel fill = Colour(row.worn ? kFillWorn : kFillGood);
    const SPixel back = Colour(row.worn ? kBackWorn : kBackGood);
    // At durability 0 the fill's edge is the background's left edge, so a point two to the left
    // would lie outside the bar.
    if (row.durability > 0) {
      EXPECT_EQ(AtFillEdge(bar, -2), fill);
    }
    EXPECT_EQ(AtFillEdge(bar, 2), back);
    // The next row puts its bar at the same place, so this one must go before new pixels are
    // sampled.
    bar->removeFromParentAndCleanup(true);
  }
}

TEST_F(RepairBarTest, AWholeOrRentedItemAnUnknownIdOrABattleHidesTheBar) {
  EnterWithGun(29, 0, 0);
  // The worn gun last, once a battle runs.
  for (int32_t id : {kSecondGun, kRentedGun, -1, 999, kGun}) {
    SCOPED_TRACE(id);
    // This gun has durability 29, which shows the bar outside a battle, so here the battle alone
    // accounts for the hiding.
    if (id == kGun) EnterBattle();
    GameUI_repairBar* bar = ShowBar(id);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->IsRepairButtonEnabled());
    TapNode(bar);
    Run(0.05);
    EXPECT_FALSE(Repairing());
  }
}

TEST_F(RepairBarTest, ATapPaysTheFormulasPriceTheServerAcceptsAndHidesTheWholeItem) {
  EnterWithGun(29, 2, 1);
  const int32_t coins = Mine()->m_Role.GetCoins();
  // base 200 x 0.1 x (1 + 2 x 0.1) x (1 + 1 x 0.1) x 71 / 100 + 1 = 19.744
  const int32_t price = 20;
  // Checks the client's formula by itself first, so a wrong price fails here and isn't mistaken
  // for a refusal by the server.
  ASSERT_EQ(GetRepairPrice(200, 100, 29, 0, 2, 1), price);
  GameUI_repairBar* bar = ShowBar(kGun);
  ASSERT_NE(bar, nullptr);
  TapNode(bar->GetTouchControl());
  ASSERT_TRUE(Answered(CGameHttp_prop_repair::GetSharedInstance())) << m_Server.Log();
  Run(0.05);
  EXPECT_EQ(CGameHttp_prop_repair::GetSharedInstance()->GetCode(), 0) << m_Server.Log();
  // The price must leave both the client's copy and the server's stored record. Checking just one
  // would miss the two drifting apart.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - price);
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), coins - price);
  EXPECT_EQ(Mine()->FindGun(kGun)->m_nDurability, 100);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(m_Delegate.results, (std::vector<std::string>{std::to_string(kGun) + " 0"}));
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "action_repair|"),
            m_Reporting.events.end());
  EXPECT_TRUE(HasToast("Repaired for 20"));
}

TEST_F(RepairBarTest, APriceBelowOneShowsTheFullToastWithTheErrorSoundAndSendsNothing) {
  // Little wear and no constant part.
  EnterWithGun(99, 0, 0);
  // Changed after entering, since entry takes the server's factors. With them the price is 200 x
  // 0.1 x 1 / 100 + 1 = 1.2; without the constant part it is 0.2, which is below 1.
  g_FormulaConstants.f_RepairEquipmentParamB = 0.0f;
  ASSERT_LT(GetRepairPrice(200, 100, 99, 0, 0, 0), 1);
  GameUI_repairBar* bar = ShowBar(kGun);
  ASSERT_NE(bar, nullptr);
  // Sounds played before the tap are dropped, so the error sound found below belongs to the tap.
  m_kit->sounds.clear();
  TapNode(bar->GetTouchControl());
  Run(0.05);
  EXPECT_FALSE(Repairing());
  EXPECT_NE(std::find(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_error.ogg"), m_kit->sounds.end());
  EXPECT_TRUE(HasToast("Nothing to repair"));
  EXPECT_TRUE(m_Delegate.results.empty());
}

}  // namespace repair_bar_test
