// The HUD buttons' action handlers on the real fighter on the depot map:
// what each does to him, the analytics lines and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CAimUI.h"
#include "UI/src/input/CItemUI.h"
#include "UI/src/input/CMilitarySupportUI.h"
#include "UI/src/input/CSoldierStanceUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/input/CWeaponInfoUI.h"
#include "UI/src/hud/CVirtualInput.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/support/CEventLog.h"
#include "screens/support/CTestUIKit.h"
#include "support/TempFolder.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

// Gives each test a fighter on the ground and records of the analytics lines and sounds, so a
// handler can be judged by what it did to him, logged and played. Tests that need the demo guns
// call Arm first.
class HudButtonsOnFighterTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  void SetUp() override {
    WithDemoTables::SetUp();
    // The option, the reporting target, the kit and the battle UI state are globals, so each test
    // sets them anew and does not inherit what the one before left.
    g_GameOption = SGameOption();
    g_GameNeighbours.reporting = &m_events;
    SetUIKit(&m_kit);
    ResetBattleUIState();
    ASSERT_EQ(Build(7.0f, 3.0f), 0) << m_log;
    Frames(20);
  }
  void TearDown() override {
    m_pRegistry.reset();
    // The kit is a member of the fixture, so the global pointer must let go of it before the
    // fixture is destroyed.
    SetUIKit(nullptr);
    ResetBattleUIState();
    g_GameOption = SGameOption();
    WithDemoTables::TearDown();
  }
  // Frames with the combat step, which carries the stance change through.
  void CombatFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      m_player->UpdateCombat(kFrame);
    }
  }
  // The fighter rebuilt with the demo guns in his slots (255: none).
  void Arm(uint8_t secondary) {
    SPlayerInit init = PersonAt(7.0f, 3.0f);
    // The last two arguments pick guns from the list by index: 0 puts 10002 in the primary slot, 1
    // puts 10005 in the secondary one, and 255 leaves that slot empty.
    GiveGuns(&init, {UsableGun(10002), UsableGun(10005)}, 0, secondary);
    // The handlers act on the local player, so the earlier fighter gives up that place before
    // Build makes the new one.
    CActorPlayer::SetLocalPlayer(nullptr);
    ASSERT_EQ(Build(init), 0) << m_log;
    Frames(20);
    // A fighter without a gun logs "Failed" too, so a test expecting a refusal could pass for the
    // wrong reason if this were not checked.
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  }
  // The records pile up over a test; emptying them lets the next expectation compare just the
  // lines and sounds of the step that follows.
  void Clear() {
    m_events.m_Lines.clear();
    m_kit.sounds.clear();
  }

  CEventLog m_events;
  CTestUIKit m_kit{""};
  TempFolder m_layouts{"buttons"};
  CVirtualInput m_input;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
};

using Lines = std::vector<std::string>;

TEST_F(HudButtonsOnFighterTest, TheStanceToggleCrouchesAndStandsUpButNotInAJump) {
  // In the air: no change, no line, no sound.
  m_player->Jump(CActorPlayer::kJumpFree);
  Frames(2);
  ASSERT_TRUE(m_player->IsJumping());
  SoldierStanceUI_Toggle();
  EXPECT_EQ(m_player->GetStanceChange(), 0);
  EXPECT_TRUE(m_events.m_Lines.empty());
  EXPECT_TRUE(m_kit.sounds.empty());
  // The toggle below needs him back on the ground; a negative result means he did not land within
  // 60 frames.
  ASSERT_GE(FramesUntil(60, [&] { return !m_player->IsJumping(); }), 0);
  CombatFrames(10);

  SoldierStanceUI_Toggle();
  // The toggle only starts the change, while its line and sound come at once. The stance itself
  // reads 1 after the combat frames below.
  EXPECT_NE(m_player->GetStanceChange(), 0);
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_crouch|Crouch"});
  EXPECT_EQ(m_kit.sounds, Lines{"w_com_aim.ogg"});
  // Lets the crouch finish, so that the next toggle starts from stance 1 and takes the way up.
  CombatFrames(30);
  ASSERT_EQ(m_player->GetStance(), 1);
  Clear();
  SoldierStanceUI_Toggle();
  EXPECT_NE(m_player->GetStanceChange(), 0);
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_crouch|StandUp"});
  EXPECT_EQ(m_kit.sounds, Lines{"w_com_aim_r.ogg"});
}

TEST_F(HudButtonsOnFighterTest, ArmingLogsOnceAndTheToggleLowersTheGun) {
  AimUI_Arm();
  EXPECT_TRUE(m_player->IsAiming());
  // He is aiming already, so this call adds no line, and the UnArm after the toggle is silent
  // because the gun is down already: five calls, three lines.
  AimUI_Arm();
  AimUI_Toggle();
  EXPECT_FALSE(m_player->IsAiming());
  AimUI_UnArm();
  AimUI_Toggle();
  EXPECT_TRUE(m_player->IsAiming());
  EXPECT_EQ(m_events.m_Lines, (Lines{"battle_aim|Arm", "battle_aim|UnArm", "battle_aim|Arm"}));
  // Without a local player nothing happens.
  CActorPlayer::SetLocalPlayer(nullptr);
  Clear();
  AimUI_Toggle();
  SoldierStanceUI_Toggle();
  MilitarySupportUI_Call();
  EXPECT_TRUE(m_events.m_Lines.empty());
  EXPECT_TRUE(m_kit.sounds.empty());
  CActorPlayer::SetLocalPlayer(m_player.get());
}

// The support call spends support hints, never reload hints, and stops at 0;
// the support pointer's flag reads the same counter.
TEST_F(HudButtonsOnFighterTest, TheSupportCallAndItsPointerUseTheSupportHints) {
  // The counts differ so that spending from the wrong counter would show, as a 2 here.
  g_GameOption.m_anHintCounters[SGameOption::kHintReload] = 3;
  g_GameOption.m_anHintCounters[SGameOption::kHintSupport] = 1;
  MilitarySupportUI_Call();
  EXPECT_EQ(m_kit.sounds, Lines{"ui_click.ogg"});
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintSupport), 0);
  MilitarySupportUI_Call();
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintSupport), 0);
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintReload), 3);

  tools::CHudLayoutWriter writer;
  ASSERT_TRUE(writer.ReadText("scene MilitarySupportUI position=\"600 20\" width=80 height=80\n"
                              "control MilitarySupportUI_Btn active_area=\"0 0 80 80\"\nstatus normal\n"))
      << writer.GetError();
  ASSERT_TRUE(writer.WriteFile(m_layouts / "hud.xml")) << writer.GetError();
  CBaseUI::SLayoutSource source;
  source.m_sFile = m_layouts / "hud.xml";
  source.m_nScreenWidth = 960;
  source.m_nScreenHeight = 640;
  m_pRegistry = std::make_unique<CUIManagerSystem>();
  CMilitarySupportUI support;
  // The element is made directly and not by CreateUI, so it is given the registry's manager as its
  // parent by hand before the layout is loaded.
  support.SetParent(static_cast<int32_t>(CUIManagerSystem::kUIManagerId));
  int loaded = 0;
  Quietly([&] { loaded = support.LoadLayoutFrom(source, 0, 0); });
  ASSERT_EQ(loaded, 1);
  // The second case alone raises the flag, having both its switch on and support hints left. Three
  // reload hints do not help the first case, and the third has its switch at 0.
  const struct {
    int hints;
    int reload;
    int support;
    int flag;
  } cases[] = {{1, 3, 0, 0}, {1, 0, 2, 1}, {0, 3, 2, 0}};
  for (const auto& c : cases) {
    g_GameOption.m_anHintCounters[SGameOption::kHintSwitch] = c.hints;
    g_GameOption.m_anHintCounters[SGameOption::kHintReload] = c.reload;
    g_GameOption.m_anHintCounters[SGameOption::kHintSupport] = c.support;
    support.ShowHint();
    // ShowHint sets this field and restarts the timer even in the cases where the flag stays 0.
    EXPECT_EQ(BattleUIState().support.a, 1);
    EXPECT_EQ(BattleUIState().support.b, c.flag) << c.hints << c.reload << c.support;
    EXPECT_FLOAT_EQ(support.GetHintTimer(), CMilitarySupportUI::kHintSeconds);
  }
  // Online the hint goes after its 5 s; offline the button is hidden.
  GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  support.SetVisible(1);
  // Four steps leave 1 of the 5 seconds, so the hint is still up. The 1.5 s after them passes
  // zero, and the timer then rests at exactly -1, not at the -0.5 a plain subtraction would leave.
  for (int i = 0; i < 4; ++i) support.Step(1.0f);
  EXPECT_EQ(BattleUIState().support.a, 1);
  support.Step(1.5f);
  EXPECT_EQ(BattleUIState().support.a, 0);
  EXPECT_EQ(BattleUIState().support.b, 0);
  EXPECT_FLOAT_EQ(support.GetHintTimer(), -1.0f);
  EXPECT_EQ(support.IsVisible(), 1);
  GameSystem()->SetGameMode(0);
  // The button goes at the Step after the mode has changed.
  support.Step(0.1f);
  EXPECT_EQ(support.IsVisible(), 0);
}

TEST_F(HudButtonsOnFighterTest, ReloadLogsItsOutcomeAndSpendsAReloadHint) {
  g_GameOption.m_anHintCounters[SGameOption::kHintReload] = 1;
  WeaponInfoUI_Reload();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_reload|Failed"});
  // A failed reload without the demo guns spends no hint.
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintReload), 1);
  ASSERT_NO_FATAL_FAILURE(Arm(255));
  Clear();
  // Whether the gun can take a reload is left open, so either outcome is accepted for the first
  // call. Each call logs one line, and the single hint ends at 0 and not below it.
  WeaponInfoUI_Reload();
  WeaponInfoUI_Reload();
  ASSERT_EQ(m_events.m_Lines.size(), 2u);
  EXPECT_TRUE(m_events.m_Lines[0] == "battle_reload|Done" || m_events.m_Lines[0] == "battle_reload|Failed");
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintReload), 0);
}

TEST_F(HudButtonsOnFighterTest, AWeaponChangeLogsTheSlotReachedOrFailsWithTheErrorSound) {
  ASSERT_NO_FATAL_FAILURE(Arm(1));
  WeaponInfoUI_ChangeBackward();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_change_weapon|ToSecondary"});
  // A change that succeeds makes no sound; a refused one plays ui_error.ogg.
  EXPECT_TRUE(m_kit.sounds.empty());
  // While the switch runs another change is refused.
  Clear();
  WeaponInfoUI_ChangeForward();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_change_weapon|Failed"});
  EXPECT_EQ(m_kit.sounds, Lines{"ui_error.ogg"});
  // The running switch has to end first, or this change would be refused like the one above.
  Frames(90);
  Clear();
  WeaponInfoUI_ChangeForward();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_change_weapon|ToPrimary"});
  // One gun only: nothing to change to.
  ASSERT_NO_FATAL_FAILURE(Arm(255));
  Clear();
  WeaponInfoUI_ChangeBackward();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_change_weapon|Failed"});
  EXPECT_EQ(m_kit.sounds, Lines{"ui_error.ogg"});
}

// The demo grenade (40004, cooldown 0.4 s): a throw logs its id, one in its
// cooldown logs nothing; the arrows step through the list and wrap.
TEST_F(HudButtonsOnFighterTest, AThrowLogsTheItemsIdAndTheArrowsWrap) {
  // The first item picked up sits at index 0 and is the one thrown. There are two of it, so the
  // second throw is refused for the cooldown and not for want of a grenade.
  ASSERT_EQ(m_player->AddPickedBattleItem(40004, 2), 1);
  ASSERT_EQ(m_player->AddPickedBattleItem(40002, 1), 1);
  ItemUI_Throw();
  EXPECT_EQ(m_events.m_Lines, Lines{"battle_thorw|40004"});
  Clear();
  // No frame has run since the first throw, so none of the cooldown has passed.
  ItemUI_Throw();
  EXPECT_TRUE(m_events.m_Lines.empty());
  ItemUI_SelectRight();
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 1);
  // With two items, right from index 1 wraps to 0, and left from 0 wraps to 1.
  ItemUI_SelectRight();
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 0);
  ItemUI_SelectLeft();
  EXPECT_EQ(m_player->GetSelectedBattleItemIndex(), 1);
}

}  // namespace
