// The HUD's sight over the real fighter on the depot map, armed from the
// demo tables (rifle 10002 class 51 without a scope, sniper rifle 10004
// class 52), with battle neighbours that report no gun type of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "support/TempFolder.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

class CAimElement : public CBaseUI {
 public:
  const char* GetName() const override { return "AimUI"; }
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  static SLayoutSource s_Source;
};
CBaseUI::SLayoutSource CAimElement::s_Source;
CBaseUI* MakeAim() { return new CAimElement(); }

class HudAimOnFighterTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  void TearDown() override {
    m_pRegistry.reset();
    CUIManagerSystem::SetConstructor("AimUI", m_previous);
    g_GameOption = SGameOption();
    WithDemoTables::TearDown();
  }

  // A fighter holding the gun; the sight element made over it.
  void Arm(uint32_t gunId) {
    SPlayerInit init = PersonAt(7.0f, 0.0f);
    GiveGuns(&init, {UsableGun(gunId)}, 0, 255);
    ASSERT_EQ(Build(init), 0) << m_log;
    Frames(20);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);

    m_Battle.m_pLocalPlayer = m_player.get();
    g_GameNeighbours.battle = &m_Battle;
    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText("scene AimUI width=10 height=10\n")) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_layouts / "hud.xml")) << writer.GetError();
    CAimElement::s_Source = CBaseUI::SLayoutSource();
    CAimElement::s_Source.m_sFile = m_layouts / "hud.xml";
    m_previous = CUIManagerSystem::GetConstructor("AimUI");
    CUIManagerSystem::SetConstructor("AimUI", MakeAim);
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    int made = 0;
    Quietly([&] { made = m_pRegistry->CreateUI("AimUI"); });
    ASSERT_EQ(made, 1);
  }
  int AimShown() {
    m_pRegistry->FindUI("AimUI")->SetVisible(1);
    m_pRegistry->Update(0.016f);
    return m_pRegistry->FindUI("AimUI")->IsVisible();
  }

  CallList m_Calls;
  CRecordingBattle m_Battle{&m_Calls};
  TempFolder m_layouts{"aim"};
  CVirtualInput m_input;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  CUIManagerSystem::Constructor m_previous = nullptr;
};

TEST_F(HudAimOnFighterTest, ARifleShowsNoSightWithoutTheIronSightSwitch) {
  ASSERT_NO_FATAL_FAILURE(Arm(10002));
  EXPECT_EQ(AimShown(), 0);
  g_GameOption.m_nIronSightMode = 1;
  EXPECT_EQ(AimShown(), 1);
  g_GameOption.m_nIronSightMode = 0;
  // The same rifle fitted with a scope (a scope zoom): the sight shows.
  const SBaseWeaponDesc* desc = m_player->GetCurrentWeapon()->GetWeaponDesc();
  ASSERT_NE(desc, nullptr);
  const_cast<SBaseWeaponDesc*>(desc)->m_fZoomValue = 4.0f;
  EXPECT_EQ(AimShown(), 1);
}

TEST_F(HudAimOnFighterTest, TheSniperRifleInHandShowsTheSight) {
  ASSERT_NO_FATAL_FAILURE(Arm(10004));
  EXPECT_EQ(AimShown(), 1);
  // Another local player, or none, takes the sight away again.
  m_Battle.m_pLocalPlayer = nullptr;
  EXPECT_EQ(AimShown(), 0);
}

}  // namespace
