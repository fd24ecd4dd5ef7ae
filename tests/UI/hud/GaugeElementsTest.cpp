/*
 * Checks three HUD elements through their state and without drawing: the rage gauge with its
 * pointer, the munition row and the combo timer bar. A test builds an element, steps it or hands
 * it data, then reads back its anchor, gauge, slots or remaining time. The game options, battle UI
 * state, formula constants and game mode are shared with other tests, so a test that changes them
 * resets them at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "UI/src/effects/CComboTimerUI.h"
#include "UI/src/hud/CMunitionUI.h"
#include "UI/src/hud/CRageUI.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"

using Engine::HashName;

namespace {

// A rage meter that holds exactly what a test gives it, with a maximum of 100. FillRage does
// nothing, so the full state has to be set by hand.
class CFixedRage : public IRageSystem {
 public:
  int GetState() override { return m_nState; }
  void SetState(int state) override { m_nState = state; }
  void SetRageValue(float value) override { m_fRage = value; }
  void FillRage() override {}
  float GetMaxRage() override { return 100.0f; }
  float GetRage() const override { return m_fRage; }
  int m_nState = kRageCharging;
  float m_fRage = 40.0f;
};

TEST(GaugeElementsTest, TheRageAnchorShowsOnlyWhileTheMeterIsFull) {
  CRageUI rage;
  rage.SetPosition(30, 40);
  CFixedRage meter;
  for (int state : {IRageSystem::kRageOff, IRageSystem::kRageCharging, IRageSystem::kRageFull,
                    IRageSystem::kRageBulletTime}) {
    meter.m_nState = state;
    rage.StepWith(&meter);
    EXPECT_EQ(rage.GetRageAnchor().m_bShow, state == IRageSystem::kRageFull ? 1 : 0) << state;
    // Bullet time comes straight after full in the list, so its expected 0 shows that x is cleared
    // and not left at 30.
    EXPECT_EQ(rage.GetRageAnchor().m_nX, state == IRageSystem::kRageFull ? 30 : 0) << state;
    EXPECT_FLOAT_EQ(rage.GetGauge().m_fValue, 40.0f);
    EXPECT_FLOAT_EQ(rage.GetGauge().m_fMaximum, 100.0f);
  }
  // A tiny remainder counts as empty: EXPECT_FLOAT_EQ would not accept 0.0005 as 0, so the gauge
  // value has to be set to zero.
  meter.m_fRage = 0.0005f;
  rage.StepWith(&meter);
  EXPECT_FLOAT_EQ(rage.GetGauge().m_fValue, 0.0f);
  rage.StepWith(nullptr);
  EXPECT_EQ(rage.GetRageAnchor().m_bShow, 0);
}

// The slots shown, as "slot:layout" in slot order.
std::string ShownSlots(CMunitionUI& row) {
  std::string out;
  for (int slot = 0; slot < CMunitionUI::kSlotCount; ++slot) {
    CUserInterface::SUIControl* control = row.GetControl(CMunitionUI::SlotHash(slot));
    if (control == nullptr || !control->m_bShown) continue;
    // The current status is a pointer into the control's own statuses, so comparing addresses
    // tells which layout is in use.
    const bool two = control->m_pCurrentStatus == &control->m_Statuses[HashName("two_line")];
    out += (out.empty() ? "" : " ") + std::to_string(slot) + (two ? ":2" : ":1");
  }
  return out;
}

TEST(GaugeElementsTest, MunitionEntriesAreCentredOnTheTwelveSlots) {
  CMunitionUI row;
  const int32_t area[4] = {0, 0, 10, 10};
  for (int slot = 0; slot < CMunitionUI::kSlotCount; ++slot) {
    const uint32_t control = CMunitionUI::SlotHash(slot);
    row.AddControl(control, 0.0f, 0, 0, area, 0, 0, 0);
    // Both layouts exist in each slot, so an entry can choose either one wherever it lands.
    row.AddStatus(control, HashName("one_line"));
    row.AddStatus(control, HashName("two_line"));
    row.AddElement(control, HashName("one_line"), HashName("one_line_one"), {});
    row.AddElement(control, HashName("two_line"), HashName("two_line_two"), {});
  }
  using Entries = std::vector<CMunitionUI::SEntry>;
  // The first slot is 6 minus half the number of entries, rounded down: one entry starts at 6, two
  // at 5 and twelve at 0. An entry's first number picks the animation, here passive_skill_4, and a
  // second number of 1 picks the two-line layout.
  row.ShowEntries(Entries{{4, 0}});
  EXPECT_EQ(ShownSlots(row), "6:1");
  EXPECT_EQ(row.GetElement(CMunitionUI::SlotHash(6), HashName("one_line"), HashName("one_line_one"))->m_uAnimation,
            HashName("passive_skill_4"));
  row.ShowEntries(Entries{{4, 0}, {7, 1}});
  EXPECT_EQ(ShownSlots(row), "5:1 6:2");
  row.ShowEntries(Entries(12, CMunitionUI::SEntry{1, 0}));
  EXPECT_EQ(ShownSlots(row), "0:1 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1");
  // By the same sum fifteen entries would start at 6 - 7 = -1, yet the row must stay within its
  // twelve slots.
  row.ShowEntries(Entries(15, CMunitionUI::SEntry{1, 0}));
  EXPECT_EQ(ShownSlots(row), "0:1 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1");
  // An empty list has to hide the slots that the previous call left shown.
  row.ShowEntries(Entries{});
  EXPECT_EQ(ShownSlots(row), "");
}

// The rage pointer's flag counts the bullet-time hints, which a started
// bullet time spends.
TEST(GaugeElementsTest, TheRagePointerGoesToTheBattleSceneWithTheBulletTimeHint) {
  CRageUI rage;
  rage.SetPosition(30, 40);
  CFixedRage meter;
  meter.m_nState = IRageSystem::kRageFull;
  g_GameOption.m_anHintCounters[SGameOption::kHintSwitch] = 1;
  for (int hints : {2, 0}) {
    g_GameOption.m_anHintCounters[SGameOption::kHintBulletTime] = hints;
    rage.StepWith(&meter);
    EXPECT_EQ(BattleUIState().rage.a, 1);
    // A count of 2 still gives 1, so b tells whether hints are left and not how many.
    EXPECT_EQ(BattleUIState().rage.b, hints > 0 ? 1 : 0);
  }
  // Leaving the full state takes the pointer down: a falls from 1 to 0, while b was already 0
  // after the last pass.
  meter.m_nState = IRageSystem::kRageBulletTime;
  rage.StepWith(&meter);
  EXPECT_EQ(BattleUIState().rage.a, 0);
  EXPECT_EQ(BattleUIState().rage.b, 0);
  g_GameOption = SGameOption();
  ResetBattleUIState();
}

TEST(GaugeElementsTest, TheComboBarRunsDownFromTheComboWindowAndHidesInVersusModes) {
  g_FormulaConstants.f_ComboKillShowTime = 3.0f;
  CComboTimerUI timer;
  const uint32_t background = HashName("ComboTimerUI_BackGround_img");
  const int32_t area[4] = {0, 0, 10, 10};
  timer.AddControl(background, 0.0f, 0, 0, area, 0, 0, 0);
  timer.AddStatus(background, HashName("normal"));
  timer.BuildKeys();
  EXPECT_EQ(static_cast<IHudElement&>(timer).AsComboTimer(), &timer);
  timer.Step(0.5f);
  EXPECT_FALSE(timer.GetControl(background)->m_bShown);
  EXPECT_FALSE(timer.IsBarDrawn());
  // The time is capped at the combo window, so asking for 10 leaves 3.
  timer.SetComboTime(10.0f);
  EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 3.0f);
  timer.Step(1.0f);
  // The gauge takes the time from before the step is subtracted: it reads 3 while only 2 is left.
  EXPECT_FLOAT_EQ(timer.GetGauge().m_fValue, 3.0f);
  EXPECT_FLOAT_EQ(timer.GetGauge().m_fMaximum, 3.0f);
  EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 2.0f);
  EXPECT_TRUE(timer.GetControl(background)->m_bShown);
  EXPECT_TRUE(timer.IsBarDrawn());
  // Versus modes never draw it; its time still runs.
  GameSystem()->SetGameMode(CGameSystem::kModeArenaVS);
  EXPECT_FALSE(timer.IsBarDrawn());
  timer.Step(1.5f);
  EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 0.5f);
  GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  // This step uses up the last 0.5 but begins with time left, so another one runs before the bar
  // is expected to be hidden.
  timer.Step(0.5f);
  timer.Step(0.1f);
  EXPECT_FALSE(timer.GetControl(background)->m_bShown);
  EXPECT_FALSE(timer.IsBarDrawn());
  // A sliver of time, a negative one and NaN must all end as no time. Ordered comparisons with NaN
  // are false, so a check written as "less than the limit" would let it through.
  for (float bad : {0.0005f, -2.0f, std::nanf("")}) {
    timer.SetComboTime(bad);
    EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 0.0f) << bad;
  }
  timer.SetComboTime(2.0f);
  timer.Clear();
  EXPECT_FLOAT_EQ(timer.GetTimeLeft(), 0.0f);
  GameSystem()->SetGameMode(CGameSystem::kModeInvalid);
  g_FormulaConstants = SFormulaConstants();
}

}  // namespace
