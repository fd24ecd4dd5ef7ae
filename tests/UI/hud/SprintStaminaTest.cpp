// The stamina bar over a fighter of the depot test battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "UI/src/hud/CSpringHPUI.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Builds a real player with stamina and a bar whose two controls are added by hand, so no layout
// file is needed. The test sets the stamina, calls StepFor and reads the gauge back.
class SprintStaminaTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  void SetUp() override {
    WithDemoTables::SetUp();
    m_SavedSettings = g_GameSettings;
    SPlayerInit init;
    init.m_nUid = 78;
    m_player = std::make_unique<CActorPlayer>();
    int32_t status = -1;
    const std::string log = Quietly([&] { status = m_player->Build(&init); });
    ASSERT_EQ(status, 0) << log;
    m_player->InitStamina();
    // The cases are shares of the maximum; with a maximum of 0 they would all be the same.
    ASSERT_GT(m_player->GetMaxStamina(), 0.0f);
    const int32_t area[4] = {0, 0, 10, 10};
    for (const char* name : {"SprintHPUI_BackGround_img", "SprintHPUI_CurValue_img"}) {
      m_bar.AddControl(Engine::HashName(name), 0.0f, 5, 7, area, 0, 0, 0);
      m_bar.AddStatus(Engine::HashName(name), Engine::HashName("normal"));
    }
    // This state belongs to the class and not to m_bar, so it could carry over from an earlier
    // bar.
    CSpringHPUI::ResetDoubleWidth();
    m_bar.BuildKeys();
  }
  void TearDown() override {
    m_player.reset();
    g_GameSettings = m_SavedSettings;
    WithDemoTables::TearDown();
  }

  std::unique_ptr<CActorPlayer> m_player;
  CSpringHPUI m_bar;
  SGameSettings m_SavedSettings;
};

TEST_F(SprintStaminaTest, TheBarTurnsRedAtAQuarterOfTheStamina) {
  const float maximum = m_player->GetMaxStamina();
  // With the mark at the maximum even a full fighter is not above it, so the bar shows in all four
  // cases.
  g_GameSettings.f_Sprint_Start = maximum;
  struct SCase {
    float share;
    float green;
  };
  for (const SCase& c : {SCase{0.25f, 0.0f}, SCase{0.10f, 0.0f}, SCase{0.30f, 1.0f}, SCase{1.0f, 1.0f}}) {
    m_player->SetStamina(c.share * maximum);
    m_bar.StepFor(m_player.get());
    ASSERT_EQ(m_bar.IsBarShown(), 1) << c.share;
    // Red stays 1 throughout and only green tells the colours apart: 0 up to and including a
    // quarter, 1 at 0.30.
    EXPECT_FLOAT_EQ(m_bar.GetGauge().m_Colour[1], c.green) << c.share;
    EXPECT_FLOAT_EQ(m_bar.GetGauge().m_Colour[0], 1.0f) << c.share;
    EXPECT_FLOAT_EQ(m_bar.GetGauge().m_fValue, c.share * maximum);
    EXPECT_EQ(m_bar.GetGauge().m_nX, 5);
    EXPECT_TRUE(m_bar.GetControl(Engine::HashName("SprintHPUI_BackGround_img"))->m_bShown);
  }
  // Walking with stamina just above the start mark: no bar.
  g_GameSettings.f_Sprint_Start = 0.5f * maximum;
  m_player->SetStamina(0.5f * maximum + 0.01f);
  m_bar.StepFor(m_player.get());
  EXPECT_EQ(m_bar.IsBarShown(), 0);
  EXPECT_FALSE(m_bar.GetControl(Engine::HashName("SprintHPUI_BackGround_img"))->m_bShown);
  // Stamina equal to the mark still shows the bar; only more than the mark hides it.
  m_player->SetStamina(0.5f * maximum);
  m_bar.StepFor(m_player.get());
  EXPECT_EQ(m_bar.IsBarShown(), 1);
  // Without a fighter the bar hides, although it was shown a step before.
  m_bar.StepFor(nullptr);
  EXPECT_EQ(m_bar.IsBarShown(), 0);
}

}  // namespace
