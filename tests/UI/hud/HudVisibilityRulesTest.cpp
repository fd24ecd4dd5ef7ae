/*
 * Checks which HUD elements are still visible after one registry update. The fixture writes a
 * small layout file, registers a maker for each element name and lets the registry create the
 * elements from them. Each check sets the game state, shows everything, runs one update and reads
 * visibility back by name. FireUI serves as the control: it has to stay visible while the rules
 * hide its neighbours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "support/TempFolder.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

// One bare scene per element the registry's rules name.
const char* const kRuleElements[] = {"AimUI", "MoveControlUI", "SprintUI", "FireUI"};

// The layout source is static because the registry's makers pass no layout, so the fixture has to
// fill it before the first CreateUI.
class CRuleElement : public CBaseUI {
 public:
  explicit CRuleElement(const char* name) : m_sName(name) {}
  const char* GetName() const override { return m_sName.c_str(); }
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  static SLayoutSource s_Source;

 private:
  std::string m_sName;
};
CBaseUI::SLayoutSource CRuleElement::s_Source;

// A maker is a plain function without arguments, so the index into kRuleElements is fixed at
// compile time; kMakers must keep the same order as the names.
template <int Index>
CBaseUI* MakeRuleElement() {
  return new CRuleElement(kRuleElements[Index]);
}
const CUIManagerSystem::Constructor kMakers[] = {MakeRuleElement<0>, MakeRuleElement<1>, MakeRuleElement<2>,
                                                 MakeRuleElement<3>};

// The registry's per-frame visibility rules over a game system with its
// battle state current, the battle neighbours' local player and gun type.
class HudVisibilityRulesTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    std::string source;
    for (const char* name : kRuleElements) source += std::string("scene ") + name + " width=10 height=10\n";
    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText(source)) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_layouts / "hud.xml")) << writer.GetError();
    CRuleElement::s_Source = CBaseUI::SLayoutSource();
    CRuleElement::s_Source.m_sFile = m_layouts / "hud.xml";
    CRuleElement::s_Source.m_nScreenWidth = 960;
    CRuleElement::s_Source.m_nScreenHeight = 640;
    for (int i = 0; i < 4; ++i) CUIManagerSystem::SetConstructor(kRuleElements[i], kMakers[i]);
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    for (const char* name : kRuleElements) {
      int made = 0;
      // The result is carried out of the lambda because a failed ASSERT inside it would leave only
      // the lambda and let SetUp go on.
      Quietly([&] { made = m_pRegistry->CreateUI(name); });
      ASSERT_EQ(made, 1) << name;
    }
  }
  void TearDown() override {
    // Dropped here rather than with the fixture's members, which would outlive the base class's
    // TearDown.
    m_pRegistry.reset();
    for (const char* name : kRuleElements) CUIManagerSystem::SetConstructor(name, nullptr);
    LivingTest::TearDown();
  }

  // A missing element gives -1, which fails an expectation of 0 as well as one of 1.
  int Visible(const char* name) {
    CBaseUI* element = m_pRegistry->FindUI(name);
    return element != nullptr ? element->IsVisible() : -1;
  }
  // Every element shown, then one registry update.
  void Update() {
    // Starting from visible means a 0 read afterwards comes from this update and not from the
    // previous case.
    for (const auto& element : m_pRegistry->GetElements()) element->SetVisible(1);
    m_pRegistry->Update(0.016f);
  }

  TempFolder m_layouts{"rules"};
  CVirtualInput m_input;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
};

TEST_F(HudVisibilityRulesTest, TheSightShowsWithTheIronSightSwitchOrASniperGun) {
  CTestLiving* local = Make(GAMEOBJ_TYPE_PLAYER);
  // With the switch off, 52 and 53 keep the sight while their neighbours 51 and 54 lose it; the
  // last row shows the switch is enough with gun type 50.
  struct Case {
    int ironSight;
    bool localPlayer;
    int gunType;
    int visible;
  } cases[] = {{1, false, -1, 1}, {0, false, -1, 0}, {0, true, -1, 0}, {0, true, 50, 0},
               {0, true, 51, 0},  {0, true, 52, 1},  {0, true, 53, 1}, {0, true, 54, 0}, {1, true, 50, 1}};
  for (const Case& c : cases) {
    g_GameOption.m_nIronSightMode = c.ironSight;
    m_battle.m_pLocalPlayer = c.localPlayer ? local : nullptr;
    m_battle.m_WeaponTypes = {{local, c.gunType}};
    Update();
    EXPECT_EQ(Visible("AimUI"), c.visible) << c.ironSight << " " << c.localPlayer << " " << c.gunType;
    EXPECT_EQ(Visible("FireUI"), 1);
  }
}

TEST_F(HudVisibilityRulesTest, ALevelsMovementLockHidesTheMoveStickAndSprintButton) {
  // In the lobby there is no level design: nothing is locked.
  Update();
  EXPECT_EQ(Visible("MoveControlUI"), 1);
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  ASSERT_EQ(m_system->GetStateManager()->SetCurrentState(CGameSystem::kBattleStateName), 1);
  CLevelDesign* design = GetLevelDesign();
  ASSERT_NE(design, nullptr);
  // Any value but zero locks, so -3 hides both elements like 1 does; the closing 0 shows that the
  // lock lifts again.
  for (int lock : {0, 1, -3, 0}) {
    design->SetScriptValueB(lock);
    Update();
    const int shown = lock == 0 ? 1 : 0;
    EXPECT_EQ(Visible("MoveControlUI"), shown) << lock;
    EXPECT_EQ(Visible("SprintUI"), shown) << lock;
    EXPECT_EQ(Visible("FireUI"), 1) << lock;
  }
  // The other script value is not the lock.
  design->SetScriptValueA(1);
  // The loop left value B at 0, so only value A could hide the button here.
  Update();
  EXPECT_EQ(Visible("SprintUI"), 1);
}

}  // namespace
