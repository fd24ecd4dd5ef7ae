// The battle HUD on the depot level's running battle: the HUD registry
// builds its elements from the built layout, touches reach their keys
// through the battle HUD, and the fighter answers through his own
// operations while the battle frames run.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/CMunitionUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI_gl/hud/HudOnDepotBattle.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleCompetitionHost.h"
#include "ai/waves/CBattleWaveHost.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/support/CTestUIKit.h"
#include "support/TempFolder.h"
#include "tests/support/VirtualGamepad.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTableWriter.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

class HudOnDepotBattleTest : public HudOnDepotBattle {
 protected:
  HudOnDepotBattleTest() : HudOnDepotBattle(kWidth, kHeight, "") {}
  // A swipe across the key's middle by dx points over a few frames.
  void Swipe(const char* name, int dx) {
    const CVirtualInput::SVirtualKey* key = Key(name);
    ASSERT_NE(key, nullptr) << name;
    const float x = 0.5f * static_cast<float>(key->m_nLeft + key->m_nRight);
    const float y = 0.5f * static_cast<float>(key->m_nTop + key->m_nBottom);
    m_hud.TouchBegan(x, y, 1);
    Frames(1);
    m_hud.TouchMoved(x + 0.5f * static_cast<float>(dx), y, 1);
    Frames(1);
    m_hud.TouchMoved(x + static_cast<float>(dx), y, 1);
    Frames(1);
    m_hud.TouchEnded(x + static_cast<float>(dx), y, 1);
    Frames(1);
  }
};

TEST_F(HudOnDepotBattleTest, ASwipeAcrossTheWeaponChangesWeaponAndAShortOneDoesNot) {
  // The rifle in his second slot.
  SGunInit second;
  second.m_dwEquipID = kRifle;
  second.m_bUsable = 1;
  second.m_Parts.m_anValues[1] = 600;
  ASSERT_GE(m_pFighter->BuildPickedWeapon(m_pFighter->GetPack(), 1, &second), 0);
  ASSERT_EQ(m_pFighter->SwitchWeapon(m_pFighter->GetPack(), 0), 0);
  ASSERT_GT(FramesUntil(90, [&] { return HeldGun() == kLaserRifle; }), 0);
  Frames(30);
  // Shorter than "f_DragWeaponUI_DeltaPixel": no change.
  Swipe("WeaponInfoUI_Weapon_btn", 10);
  Frames(60);
  EXPECT_EQ(HeldGun(), kLaserRifle);
  Swipe("WeaponInfoUI_Weapon_btn", 120);
  EXPECT_GT(FramesUntil(90, [&] { return HeldGun() == kRifle; }), 0);
  Frames(30);
  Swipe("WeaponInfoUI_Weapon_btn", -120);
  EXPECT_GT(FramesUntil(90, [&] { return HeldGun() == kLaserRifle; }), 0);
}

// The scope's aim button of the battle screen stands where the HUD's aim
// element is, as wide as it.
TEST_F(HudOnDepotBattleTest, TheScopesAimButtonTakesTheAimElementsPlace) {
  CBaseUI* aim = Element("AimUI");
  ASSERT_NE(aim, nullptr);
  float left = 0, top = 0, width = 0, height = 0;
  aim->GetScreenPosition(&left, &top);
  ASSERT_TRUE(aim->GetScreenSize(&width, &height));
  float x = 0, y = 0, size = 0;
  GetAimButtonArea(&x, &y, &size);
  EXPECT_FLOAT_EQ(size, width);
  EXPECT_FLOAT_EQ(x, left + width / 2);
  EXPECT_FLOAT_EQ(y, GetLandscapeWinSize().height - (top + height / 2));
}

TEST_F(HudOnDepotBattleTest, WithAControllerAttachedTheFireAndKnifeKeysAreOff) {
  const CVirtualInput::SVirtualKey* fire = Key("FireUI_fire_btn");
  const CVirtualInput::SVirtualKey* knife = Key("KnifeUI_Knife_btn");
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(fire->m_bEnabled, 1);
  platform::CGameControllerInput& pad = platform::CGameControllerInput::Shared();
  ASSERT_TRUE(pad.Start());
  VirtualGamepad gamepad;
  std::string error;
  ASSERT_TRUE(gamepad.Attach(&error)) << error;
  pad.Poll();
  ASSERT_EQ(IsGamepadConnected(), 1);
  Frames(2);
  EXPECT_EQ(fire->m_bEnabled, 0);
  EXPECT_EQ(knife->m_bEnabled, 0);
  gamepad.Detach();
  pad.Poll();
  Frames(2);
  EXPECT_EQ(fire->m_bEnabled, 1);
  pad.Stop();
}

TEST_F(HudOnDepotBattleTest, ThePickButtonAndActionThirtyTwoTakeTheWeaponInReach) {
  auto* pick = dynamic_cast<CPickWeaponUI*>(Element("PickWeaponUI"));
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(static_cast<IHudElement*>(pick)->AsPickWeaponUI(), pick);
  EXPECT_FALSE(IsWeaponPickable());
  ASSERT_NO_FATAL_FAILURE(DropAtHisFeet(kDroppedRifle, kRifle));
  // The widget switches the key; in customisation it may not switch it on.
  pick->SetPickButtonShown(0);
  EXPECT_EQ(Key("PickWeaponUI_PickWeapon_btn")->m_bEnabled, 0);
  pick->SetPickButtonShown(1);
  EXPECT_EQ(Key("PickWeaponUI_PickWeapon_btn")->m_bEnabled, 1);
  m_kit.sounds.clear();
  BattleActionDown(kActionPickOrBulletTime);
  EXPECT_EQ(m_kit.sounds, std::vector<std::string>{"ui_click.ogg"});
  EXPECT_GT(FramesUntil(90, [&] { return HeldGun() == kRifle; }), 0);

  // The button's own tap takes the next one.
  ASSERT_NO_FATAL_FAILURE(DropAtHisFeet(kDroppedLaserRifle, kLaserRifle));
  const CVirtualInput::SVirtualKey* key = Key("PickWeaponUI_PickWeapon_btn");
  const float x = 0.5f * static_cast<float>(key->m_nLeft + key->m_nRight);
  const float y = 0.5f * static_cast<float>(key->m_nTop + key->m_nBottom);
  m_hud.TouchBegan(x, y, 1);
  Frames(1);
  m_hud.TouchEnded(x, y, 1);
  EXPECT_GT(FramesUntil(90, [&] { return HeldGun() == kLaserRifle; }), 0);
}

TEST_F(HudOnDepotBattleTest, WithoutAWeaponInReachActionThirtyTwoIsTheRageButton) {
  IRageSystem* rage = m_neighbours.GetRageSystem();
  ASSERT_NE(rage, nullptr);
  ASSERT_FALSE(IsWeaponPickable());
  rage->SetRageValue(0.0f);
  BattleActionDown(kActionPickOrBulletTime);
  EXPECT_FALSE(rage->IsBulletTimeOn()) << "an empty meter refuses";
  // Started, it spends a bullet-time hint; pressed again, it ends.
  rage->FillRage();
  g_GameOption.m_anHintCounters[SGameOption::kHintBulletTime] = 2;
  BattleActionDown(kActionPickOrBulletTime);
  EXPECT_TRUE(rage->IsBulletTimeOn());
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintBulletTime), 1);
  BattleActionDown(kActionPickOrBulletTime);
  EXPECT_FALSE(rage->IsBulletTimeOn());
  EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintBulletTime), 1);
  EXPECT_TRUE(m_kit.sounds.empty());
}

// An enemy bot a metre ahead: the fire action knifes him instead of firing,
// and the strike lands.
TEST_F(HudOnDepotBattleTest, TheFireActionKnifesAnEnemyInReach) {
  EXPECT_FALSE(IsKnifeUsable()) << "nobody in reach";
  CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(40, InitAhead(m_pFighter, 4040, 1.0f));
  ASSERT_NE(bot, nullptr);
  bot->SetTeam(1);
  ASSERT_GT(FramesUntil(30, [] { return IsKnifeUsable(); }), 0);
  const float health = bot->GetHP();
  BattleActionDown(kActionFire);
  EXPECT_GT(m_pFighter->GetKnifeStrikeTimer(), 0.0f);
  EXPECT_EQ(m_pFighter->IsFireHeld(), 0);
  BattleActionUp(kActionStopFire);
  EXPECT_GT(FramesUntil(150, [&] { return bot->GetHP() < health; }), 0) << bot->GetHP() << " " << Distance(bot, m_pFighter);
}

// The fighter's charge skill shows in one line, his damage share with its
// units in two, centred on the row's twelve slots.
TEST_F(HudOnDepotBattleTest, TheMunitionRowShowsTheFightersSkills) {
  CBaseUI* row = Element("MunitionUI");
  ASSERT_NE(row, nullptr);
  SPlayerItem table[SPlayerItem::kEffectCount];
  table[14].Init(14, 10, 10, 3);
  table[18].Init(18, 10, 10, 2);
  m_pFighter->GetPassiveSkills().SetItemTable(table);
  Frames(1);
  std::string shown;
  for (int slot = 0; slot < CMunitionUI::kSlotCount; ++slot) {
    const CUserInterface::SUIControl* control = row->GetControl(CMunitionUI::SlotHash(slot));
    ASSERT_NE(control, nullptr) << slot;
    if (!control->m_bShown) continue;
    const bool two = control->m_pCurrentStatus == &control->m_Statuses.at(Engine::HashName("two_line"));
    shown += std::to_string(slot) + (two ? ":2 " : ":1 ");
  }
  EXPECT_EQ(shown, "5:1 6:2 ");
}

// The rules' and the waves' hints reach the HUD's hint elements: the kill
// count of its target, the start count-down and the wave number.
TEST_F(HudOnDepotBattleTest, TheRulesAndWavesShowTheirHints) {
  CBaseUI* condition = Element("LevelConditionUI");
  CBaseUI* countDown = Element("LevelCountDownUI");
  CBaseUI* wave = Element("WaveNumHintUI");
  ASSERT_NE(condition, nullptr);
  ASSERT_NE(countDown, nullptr);
  ASSERT_NE(wave, nullptr);
  const auto shown = [](CBaseUI* element, const char* control) {
    const CUserInterface::SUIControl* found = element->GetControl(Engine::HashName(control));
    return found != nullptr && found->m_bShown != 0;
  };
  CBattleCompetitionHost rules(&m_room);
  rules.ShowObjective(true, false, 1, 5, 120);
  rules.ShowCountDown(3);
  CBattleWaveHost waves(&m_room);
  waves.ShowWaveNumber(true, 7);
  Frames(1);
  EXPECT_TRUE(shown(condition, "SystemHintUI_Kill"));
  EXPECT_TRUE(shown(condition, "SystemHintUI_CurKillDig"));
  EXPECT_TRUE(shown(condition, "SystemHintUI_TotalKillHundred"));
  EXPECT_FALSE(shown(condition, "SystemHintUI_Colon"));
  EXPECT_TRUE(shown(countDown, "LevelCountDownUI_Second"));
  EXPECT_TRUE(shown(wave, "SystemHintUI_Wave_Hint_WaveNum2"));
  EXPECT_FALSE(shown(wave, "SystemHintUI_Wave_Hint_WaveNum1"));
  // The battle's own rules keep their objective up; the rest goes.
  rules.HideRulesHud();
  waves.ShowWaveNumber(false, 0);
  Frames(1);
  EXPECT_FALSE(shown(countDown, "LevelCountDownUI_Second"));
  EXPECT_FALSE(shown(wave, "SystemHintUI_Wave_Hint_WaveImg"));
}

}  // namespace

namespace {

// The level table with the depot row in competition mode 0, as a training
// level, read by the running design's level info.
void MakeDepotATrainingLevel(const std::string& folder) {
  std::ifstream in(std::string(ZORVO_CONTENT_SOURCE_DIR) + "/tables/LevelTable.txt");
  tools::CTableWriter writer;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (!cells.empty() && cells[0] == "1007") cells.at(13) = "0";
    ASSERT_TRUE(writer.AddRow(cells)) << writer.GetError();
  }
  const std::string path = folder + "/LevelTable.txt";
  const std::vector<uint8_t> bytes = writer.GetBytes();
  ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size()));
  CTableMng* tables = ActiveGameSystem()->GetTableMng();
  ASSERT_EQ(tables->AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  ASSERT_EQ(GetLevelDesign()->LoadLevelInfo("depot.level"), 1);
  ASSERT_EQ(GetLevelDesign()->GetLevelInfo().m_nCompetitionMode, 0);
}

}  // namespace

// A training script waits for the aim key; with a controller the aim comes
// as action 9, which answers the script's condition once.
TEST_F(HudOnDepotBattleTest, WithAControllerArmingAnswersTheTrainingScriptsAimCondition) {
  CTestDesign script;
  RegisterScriptActions(&script);
  ASSERT_EQ(script.Load(Scripts({Script(1).Action(20315, {CLevelDesignWriter::String("AimUI")})})), 1);
  auto clicked = [&] {
    int32_t result = 0;
    Quietly([&] { result = script.RunScriptByID(1, nullptr); });
    return result;
  };
  // The shell reports a controller (kept past the battle's teardown).
  static CRecordingPlatform platform;
  platform.m_bGamepad = 1;
  g_GameNeighbours.platform = &platform;
  ASSERT_EQ(g_GameOption.GetInputMode(), SGameOption::kInputGamepad);

  // A campaign level's scripts do not wait for HUD keys.
  BattleActionDown(kActionArm);
  EXPECT_TRUE(m_pFighter->IsAiming());
  EXPECT_FALSE(IsAimGamepadFlagSet());

  TempFolder folder{"training"};
  MakeDepotATrainingLevel(folder.path());
  EXPECT_EQ(clicked(), 0);
  // Arming while aiming already still counts as the press.
  BattleActionDown(kActionArm);
  EXPECT_TRUE(m_pFighter->IsAiming());
  EXPECT_EQ(clicked(), 1);
  EXPECT_EQ(clicked(), 0);

  // By touch the condition waits for the radar key instead.
  platform.m_bGamepad = 0;
  ASSERT_NE(g_GameOption.GetInputMode(), SGameOption::kInputGamepad);
  BattleActionDown(kActionArm);
  EXPECT_FALSE(IsAimGamepadFlagSet());
  g_GameNeighbours.platform = nullptr;
}
