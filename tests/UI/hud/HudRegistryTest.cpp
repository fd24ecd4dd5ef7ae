/*
 * Takes HUD elements through their life in the registry: made by name, placed from a layout for a
 * screen size and hand, stepped, drawn, touched, dragged, saved and removed. Small test elements
 * are put into the constructor slots of two element names, read their places from a layout written
 * in SetUp and count their steps and draws. Their keys live in the virtual input, which the tests
 * feed with touches and then Update before asking about a key. BattleHudTest runs the same
 * elements behind the interface the game system calls. Settings, options and constructor slots are
 * global, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "VoEngine/ui/UITestEngine.h"
#include "tools/lib/CHudLayoutWriter.h"

using Engine::HashName;

namespace {

// Two scenes of one button each; the fire button anchored bottom-right with
// a bottom-left place for the left hand.
const char* const kLayout = R"(
scene FireUI position="-10 -10" screen_align=8 width=100 height=50 use_left=1 position_left="10 -10" screen_align_left=6
control FireUI_btn position="0 0" active_area="0 0 100 50"
status normal
element icon sprite=hud animation=idle
scene SprintHPUI width=10 height=10
control SprintHPUI_btn active_area="0 0 10 10"
status normal
)";

// Stays at 0 throughout, so the time between a touch's start and end is 0 and no result depends on
// how fast the machine runs.
float g_Now = 0.0f;
float ManualClock() { return g_Now; }

class CSaveHost : public ISaveFileHost {
 public:
  const char* GetSavePath() const override { return m_sPath.c_str(); }
  int GetScreenWidth() const override { return m_nWidth; }
  int GetScreenHeight() const override { return m_nHeight; }
  int GetInstalledLevelDataVersion() const override { return 1; }
  // The host owns the string, so the pointer from GetSavePath is good for as long as the host
  // lives and the path is not changed.
  std::string m_sPath;
  // The same size the stored-position test gives its layouts before saving.
  int m_nWidth = 960;
  int m_nHeight = 640;
};

// An element of the layout above: one key named after its scene, enabled
// once built; it counts its steps and draws.
class CTestElement : public CBaseUI {
 public:
  explicit CTestElement(const char* name) : m_sName(name) {}
  const char* GetName() const override { return m_sName.c_str(); }
  void BuildKeys() override {
    // The key takes the name of the scene's control, so FireUI gets "FireUI_btn" and its area can
    // come from the layout.
    const std::string key = m_sName + "_btn";
    AddKey(key.c_str(), "normal", 0);
    SetKeyEnabled(HashName(key.c_str()), 1);
  }
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  void UpdateNormal(float) override { ++m_nSteps; }
  void Draw(uint32_t, float) override { ++s_nDraws; }
  int IsCustomisable() const override { return 1; }

  // Shared by the test elements and read when a layout is loaded, so file and screen size must be
  // set before Create for them to count.
  static SLayoutSource s_Source;
  // Counts over all test elements and outlives each test, which is why SetUp zeroes it; m_nSteps
  // belongs to one element and starts at 0 with it.
  static int s_nDraws;
  int m_nSteps = 0;

 private:
  std::string m_sName;
};
CBaseUI::SLayoutSource CTestElement::s_Source;
int CTestElement::s_nDraws = 0;

// The slots hold plain function pointers that take no name, so each element name needs a function
// of its own.
CBaseUI* MakeFire() { return new CTestElement("FireUI"); }
CBaseUI* MakeSprintHP() { return new CTestElement("SprintHPUI"); }

class HudRegistryTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    // The layout's icon asks for the sprite "hud" and its animation "idle", so the sheet is
    // written before an element loads.
    WriteSprite("hud.bsprite",
                "material sheet.material\nsheet 128 64\nanimation idle\nframe 0 0 1\nquad 0 0 16 16 0 0\n");
    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText(kLayout)) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_folder / "hud.xml")) << writer.GetError();
    CTestElement::s_Source = CBaseUI::SLayoutSource();
    CTestElement::s_Source.m_sFile = m_folder / "hud.xml";
    SetScreen(1024, 768);
    CTestElement::s_nDraws = 0;
    m_SavedSettings = g_GameSettings;
    m_SavedTest = g_TestSettings;
    g_GameOption = SGameOption();
    m_host.m_sPath = m_folder.path();
    // The slots outlive the fixture, so what they held is remembered and put back in TearDown;
    // otherwise later tests in the same process would get test elements.
    m_pSavedFire = CUIManagerSystem::GetConstructor("FireUI");
    m_pSavedSprintHP = CUIManagerSystem::GetConstructor("SprintHPUI");
    CUIManagerSystem::SetConstructor("FireUI", MakeFire);
    CUIManagerSystem::SetConstructor("SprintHPUI", MakeSprintHP);
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    ASSERT_NE(m_pRegistry->GetUIManager(), nullptr);
  }
  void TearDown() override {
    // The elements go first, while the input holding their keys still exists and before the slots
    // and settings are put back.
    m_pRegistry.reset();
    m_pSaves.reset();
    CUIManagerSystem::SetConstructor("FireUI", m_pSavedFire);
    CUIManagerSystem::SetConstructor("SprintHPUI", m_pSavedSprintHP);
    g_GameSettings = m_SavedSettings;
    g_TestSettings = m_SavedTest;
    g_GameOption = SGameOption();
    UITestEngine::TearDown();
  }

  void SetScreen(int width, int height) {
    CTestElement::s_Source.m_nScreenWidth = width;
    CTestElement::s_Source.m_nScreenHeight = height;
  }
  // Returns 1 for an element made and 0 for a refusal; the log written meanwhile is captured.
  int Create(const char* name) {
    int made = 0;
    Quietly([&] { made = m_pRegistry->CreateUI(name); });
    return made;
  }
  // A tap that stays on the point until the next input update.
  bool Pressed(int x, int y, uint32_t key) {
    m_Input.TouchBegan(x, y, ++m_nTouch);
    m_Input.Update(0.016f);
    const bool pressed = m_Input.IsPressed(key) != 0;
    m_Input.TouchEnded(x, y, m_nTouch);
    // The first update turns the ended touch into a released key, and the second lets that state
    // pass, so the next tap starts from rest.
    m_Input.Update(0.016f);
    m_Input.Update(0.016f);
    return pressed;
  }

  // Declared before the registry and so destroyed after it: elements take their keys out of the
  // input when they go.
  CVirtualInput m_Input{ManualClock};
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  CSaveHost m_host;
  SGameOption m_option;
  std::unique_ptr<CSaveFileSystem> m_pSaves;
  SGameSettings m_SavedSettings;
  STestSettings m_SavedTest;
  int m_nTouch = 0;
  CUIManagerSystem::Constructor m_pSavedFire = nullptr;
  CUIManagerSystem::Constructor m_pSavedSprintHP = nullptr;
};

const uint32_t kFireKey = HashName("FireUI_btn");

TEST_F(HudRegistryTest, ElementsAreMadeOncePerNameFromTheirSlots) {
  EXPECT_EQ(Create("FireUI"), 1);
  EXPECT_EQ(Create("FireUI"), 0);
  // Names are matched without regard to case, but the element keeps the spelling it was made with.
  EXPECT_EQ(Create("sprinthpui"), 1);
  ASSERT_NE(m_pRegistry->FindUI("SprintHPUI"), nullptr);
  EXPECT_STREQ(m_pRegistry->FindUI("SprintHPUI")->GetName(), "SprintHPUI");
  EXPECT_EQ(Create("NoSuchUI"), 0);
  EXPECT_EQ(Create(nullptr), 0);
  std::string log;
  int made = 1;
  log = Quietly([&] { made = m_pRegistry->CreateUI("DebugUI"); });
  EXPECT_EQ(made, 0);
  EXPECT_NE(log.find("DebugUI"), std::string::npos);
  // The complaint about a name comes once: a second try is silent, even in other letter case.
  log = Quietly([&] { made = m_pRegistry->CreateUI("DEBUGUI"); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(m_pRegistry->GetElements().size(), 2u);
  EXPECT_EQ(CUIManagerSystem::GetConstructor("fireui"), MakeFire);
  // A constructor can be set only for a name that has a slot; an unknown one does not get a new
  // slot.
  EXPECT_FALSE(CUIManagerSystem::SetConstructor("NoSuchUI", MakeFire));
}

TEST_F(HudRegistryTest, AnElementWhoseLayoutFailsIsKeptButNotFound) {
  CTestElement::s_Source.m_sFile = m_folder / "none.xml";
  // The 1 means made, not loaded. A caller has to ask FindUI to learn whether the element can be
  // used.
  EXPECT_EQ(Create("FireUI"), 1);
  EXPECT_EQ(m_pRegistry->FindUI("FireUI"), nullptr);
  EXPECT_EQ(m_pRegistry->GetElements().size(), 1u);
  EXPECT_EQ(m_Input.FindKey(kFireKey), nullptr);
}

TEST_F(HudRegistryTest, WithTheHudHiddenNothingIsDrawnButKeysStillReport) {
  ASSERT_EQ(Create("FireUI"), 1);
  CBaseUI* fire = m_pRegistry->FindUI("FireUI");
  int32_t x, y;
  fire->GetPosition(&x, &y);
  // Anchored bottom-right with an offset of -10: 1024 - 100 - 10 = 914, and 768 - 50 - 10 = 708.
  EXPECT_EQ(x, 914);
  EXPECT_EQ(y, 708);
  g_TestSettings.b_HideAllUI = 1;
  m_pRegistry->Update(0.016f);
  m_pRegistry->Draw(HashName("G"), 0.0f);
  EXPECT_EQ(CTestElement::s_nDraws, 0);
  // The switch stops drawing alone; the element was still stepped, and the tap below still lands
  // in its rectangle from 914 to 1014 across.
  EXPECT_EQ(static_cast<CTestElement*>(fire)->m_nSteps, 1);
  EXPECT_TRUE(Pressed(920, 720, kFireKey));
  g_TestSettings.b_HideAllUI = 0;
  m_pRegistry->Draw(HashName("G"), 0.0f);
  EXPECT_EQ(CTestElement::s_nDraws, 1);
}

TEST_F(HudRegistryTest, AHiddenElementIsNotSteppedAndItsKeysTakeNoTouch) {
  ASSERT_EQ(Create("FireUI"), 1);
  CTestElement* fire = static_cast<CTestElement*>(m_pRegistry->FindUI("FireUI"));
  fire->SetVisible(0);
  m_pRegistry->Update(0.016f);
  // Hiding a single element goes further than hiding the whole HUD: it stops its steps and its
  // touches as well as its drawing.
  EXPECT_EQ(fire->m_nSteps, 0);
  EXPECT_FALSE(Pressed(920, 720, kFireKey));
  m_pRegistry->Draw(HashName("G"), 0.0f);
  EXPECT_EQ(CTestElement::s_nDraws, 0);
  m_pRegistry->ShowUI("FireUI", 1);
  EXPECT_TRUE(Pressed(920, 720, kFireKey));
}

TEST_F(HudRegistryTest, SwitchingHandsMovesLeftLayoutsAtTheNextUpdate) {
  ASSERT_EQ(Create("FireUI"), 1);
  ASSERT_EQ(Create("SprintHPUI"), 1);
  g_GameOption.m_bLeftHanded = 1;
  // Setting the option moves nothing by itself; the registry notices the change here and places
  // the elements again.
  m_pRegistry->Update(0.016f);
  int32_t x, y;
  m_pRegistry->FindUI("FireUI")->GetPosition(&x, &y);
  // The left-hand place is 10 from the left edge, and its height is the same as before.
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 708);
  m_pRegistry->FindUI("SprintHPUI")->GetPosition(&x, &y);
  // This scene has no left-hand place, so it stays where it was.
  EXPECT_EQ(x, 0);
  // The key has moved along with the element: x = 20 now hits it, and the old spot no longer does.
  EXPECT_TRUE(Pressed(20, 720, kFireKey));
  EXPECT_FALSE(Pressed(920, 720, kFireKey));
}

TEST_F(HudRegistryTest, AStoredPositionKeepsItsDistanceFromTheAnchorOnAnotherScreen) {
  m_pSaves = std::make_unique<CSaveFileSystem>(&m_host, &m_option);
  SetScreen(960, 640);
  ASSERT_EQ(Create("FireUI"), 1);
  CBaseUI* fire = m_pRegistry->FindUI("FireUI");
  fire->SetPosition(800, 560);  // 60 left of and 30 above its anchored place
  fire->StoreCustomPosition(0);
  int32_t x, y;
  fire->GetPosition(&x, &y);
  EXPECT_EQ(x, 800);
  // Trouble while saving is looked for in the log, so the captured text is searched for "fail".
  ASSERT_EQ(Quietly([&] { m_pSaves->Save(CSaveFileSystem::kTypeUICustom); }).find("fail"), std::string::npos);

  // The file read back, then the element made on a bigger screen.
  m_pSaves = std::make_unique<CSaveFileSystem>(&m_host, &m_option);
  int loaded = 0;
  Quietly([&] { loaded = m_pSaves->Load(CSaveFileSystem::kTypeUICustom); });
  ASSERT_EQ(loaded, 1);
  // A fresh registry has no elements, so the position checked below comes from the stored one and
  // not from the element that was moved.
  m_pRegistry = std::make_unique<CUIManagerSystem>();
  SetScreen(1024, 768);
  ASSERT_EQ(Create("FireUI"), 1);
  m_pRegistry->FindUI("FireUI")->GetPosition(&x, &y);
  // The corner keeps 160 from the right edge and 80 from the bottom, which on 1024 x 768 puts it
  // at (864, 688).
  EXPECT_EQ(1024 - x, 960 - 800);
  EXPECT_EQ(768 - y, 640 - 560);
  EXPECT_TRUE(Pressed(1024 - 160 + 5, 768 - 80 + 5, kFireKey));
}

TEST_F(HudRegistryTest, AKeyFollowsItsHeldTouchWhenDragged) {
  // The clock stands still, so a hold time above 0 would not be reached and the touch would not
  // count as held.
  g_GameSettings.f_HoldT = 0.0f;
  ASSERT_EQ(Create("FireUI"), 1);
  CBaseUI* fire = m_pRegistry->FindUI("FireUI");
  m_Input.TouchBegan(920, 720, 1);
  m_Input.TouchMoved(921, 720, 1);
  m_Input.Update(0.016f);
  fire->DragByKey(kFireKey);  // the first move does not count
  m_Input.TouchMoved(931, 710, 1);
  fire->DragByKey(kFireKey);
  int32_t x, y;
  fire->GetPosition(&x, &y);
  // The first drag takes (921, 720) as its start. The touch then moves to (931, 710), so the
  // element goes by +10 and -10, from (914, 708) to (924, 698).
  EXPECT_EQ(x, 924);
  EXPECT_EQ(y, 698);
  // The key's rectangle moves within the drag itself, with no input update in between.
  EXPECT_EQ(m_Input.FindKey(kFireKey)->m_nLeft, 924);
}

TEST_F(HudRegistryTest, AGoneElementTakesItsKeysAlong) {
  ASSERT_EQ(Create("FireUI"), 1);
  EXPECT_NE(m_Input.FindKey(kFireKey), nullptr);
  // A reload keeps the key.
  m_pRegistry->LoadAllLayouts(0, 1);
  EXPECT_NE(m_Input.FindKey(kFireKey), nullptr);
  m_pRegistry.reset();
  // The input outlives the registry, so a key left behind could still take touches for an element
  // that is gone.
  EXPECT_EQ(m_Input.FindKey(kFireKey), nullptr);
  EXPECT_EQ(CUIManagerSystem::GetSingleton(), nullptr);
}

// Level scripts ask about the radar's indicator key: released through the
// registry, clicked through the game system's seam.
TEST_F(HudRegistryTest, TheRadarsIndicatorKeyAnswersForRadMapUI) {
  g_GameSettings.f_ClickT = 0.3f;
  g_GameSettings.n_ClickPixelRage = 10;
  const uint32_t indicator = HashName(CUIManagerSystem::kRadarKeyName);
  m_Input.AddKey(CUIManagerSystem::kRadarKeyName, 0, 0, 50, 50);
  m_Input.SetKeyEnabled(indicator, 1);
  m_Input.AddKey("RadMapUI", 60, 0, 100, 50);
  m_Input.SetKeyEnabled(HashName("RadMapUI"), 1);
  // 10 hits the indicator key and 70 the key that is itself called "RadMapUI". Just the first one
  // answers, so the name stands for the indicator key and not for the key of the same name.
  for (int x : {10, 70}) {
    m_Input.TouchBegan(x, 10, ++m_nTouch);
    m_Input.TouchEnded(x, 10, m_nTouch);
    m_Input.Update(0.016f);
    EXPECT_EQ(m_pRegistry->IsRadarKeyReleased("RadMapUI"), x == 10 ? 1 : 0) << x;
    EXPECT_EQ(m_pRegistry->IsRadarKeyReleased("FireUI"), 0);
    EXPECT_EQ(m_pRegistry->IsRadarKeyReleased(nullptr), 0);
    // Released lasts for one input update, so a script has to ask in that frame.
    m_Input.Update(0.016f);
    EXPECT_EQ(m_pRegistry->IsRadarKeyReleased("RadMapUI"), 0);
  }
}

// Script values and triggers reach elements registered by name.
TEST_F(HudRegistryTest, ScriptValuesAndTriggersReachRegisteredElements) {
  struct CTriggered : public CTestElement {
    using CTestElement::CTestElement;
    void OnTrigger() override { ++m_nTriggers; }
    int m_nTriggers = 0;
  };
  // Static, because a lambda used as a plain function pointer cannot capture a local variable.
  static CTriggered* s_pMade = nullptr;
  CUIManagerSystem::SetConstructor("FireUI", [] {
    s_pMade = new CTriggered("FireUI");
    return static_cast<CBaseUI*>(s_pMade);
  });
  ASSERT_EQ(Create("FireUI"), 1);
  ASSERT_NE(s_pMade, nullptr);
  m_pRegistry->SetUIScriptValue("FireUI", 7, 9);
  m_pRegistry->SetUIScriptValue("SprintHPUI", 8, 0);  // not made
  // GetScriptValue gives back the first of the two numbers, and the call for the element that was
  // not made leaves it untouched.
  EXPECT_EQ(s_pMade->GetScriptValue(), 7);
  m_pRegistry->TriggerAll();
  EXPECT_EQ(s_pMade->m_nTriggers, 1);
  // The element dies with the registry in TearDown, while this static pointer would go on pointing
  // at it.
  s_pMade = nullptr;
}

// The game system's HUD seam over the real keys and registry.
class BattleHudTest : public HudRegistryTest {
 protected:
  void SetUp() override {
    HudRegistryTest::SetUp();
    // The battle HUD brings its own registry, and the registry is reached through a singleton, so
    // the fixture's one is dropped first.
    m_pRegistry.reset();
  }
};

TEST_F(BattleHudTest, TheGameSystemsCallsReachKeysAndRegistry) {
  CBattleHud hud(ManualClock);
  IHudInput* seam = &hud;
  int mode = -1;
  // Until BeginBattleHud there is no registry, and calls that need one answer false.
  EXPECT_FALSE(seam->GetCustomiseMode(&mode));
  EXPECT_FALSE(seam->CreateHudElement("FireUI"));
  hud.BeginBattleHud();
  ASSERT_TRUE(seam->CreateHudElement("FireUI"));
  EXPECT_FALSE(seam->CreateHudElement("FireUI"));
  IHudElement* fire = seam->FindHudElement("FireUI");
  ASSERT_NE(fire, nullptr);
  float x = 0.0f, y = 0.0f;
  fire->GetScreenPosition(&x, &y);
  EXPECT_FLOAT_EQ(x, 914.0f);

  seam->TouchBegan(920.7f, 720.2f, 5);
  // Input goes before the registry, so the elements step with the keys of the same frame.
  seam->UpdateVirtualInput(0.016f);
  seam->UpdateHudRegistry(0.016f);
  EXPECT_TRUE(static_cast<CBaseUI*>(fire)->IsKeyPressed(kFireKey));
  // Lets the key go although touch 5 has not ended; the next input update then reports it as
  // released.
  seam->ReleaseTouchKeys();
  seam->UpdateVirtualInput(0.016f);
  EXPECT_TRUE(static_cast<CBaseUI*>(fire)->IsKeyReleased(kFireKey));

  ASSERT_TRUE(seam->SetCustomiseMode(1));
  ASSERT_TRUE(seam->GetCustomiseMode(&mode));
  EXPECT_EQ(mode, 1);
  seam->UpdateHudRegistry(0.016f);
  // Still 1 from the update before customise mode: while the player arranges the HUD, elements do
  // not take their normal step.
  EXPECT_EQ(static_cast<CTestElement*>(fire)->m_nSteps, 1);

  fire->SetButtonsVisible(false);
  seam->TouchBegan(920.0f, 720.0f, 6);
  EXPECT_FALSE(hud.GetInput().IsPressed(kFireKey));
  // Touch 6 gets no end of its own, so it is dropped before the radar's touch begins.
  seam->ResetTouches();
  // The radar's indicator key, clicked.
  hud.GetInput().AddKey(CUIManagerSystem::kRadarKeyName, 0, 0, 40, 40);
  hud.GetInput().SetKeyEnabled(HashName(CUIManagerSystem::kRadarKeyName), 1);
  g_GameSettings.f_ClickT = 0.3f;
  seam->TouchBegan(10.0f, 10.0f, 7);
  seam->TouchEnded(10.0f, 10.0f, 7);
  seam->UpdateVirtualInput(0.016f);
  // The touch began and ended at one point with the clock standing still, which makes it a click.
  // Like a release, it is gone after one more update.
  EXPECT_TRUE(seam->IsRadarKeyClicked());
  seam->UpdateVirtualInput(0.016f);
  EXPECT_FALSE(seam->IsRadarKeyClicked());
  seam->RemoveVirtualKey("FireUI_btn");
  EXPECT_EQ(hud.GetInput().FindKey(kFireKey), nullptr);

  // A new battle starts with fresh input and no elements.
  hud.BeginBattleHud();
  EXPECT_EQ(seam->FindHudElement("FireUI"), nullptr);
  hud.EndBattleHud();
  // Once the battle has ended, making elements is refused just as before the first BeginBattleHud.
  EXPECT_FALSE(seam->CreateHudElement("FireUI"));
}

TEST_F(BattleHudTest, WhatIsNotBuiltHereGoesToTheForwardingTarget) {
  // Stands in as the forwarding target: six calls count themselves, and HasBattleScene answers
  // true so that its answer can be told from the HUD's own false.
  struct CCounting : public IHudInput {
    void PollGamepad(float) override { ++calls; }
    void UpdateVirtualInput(float) override {}
    void TouchBegan(float, float, int) override {}
    void TouchMoved(float, float, int) override {}
    void TouchEnded(float, float, int) override {}
    void ResetTouches() override {}
    void ReleaseTouchKeys() override {}
    void OnDeviceMotion(float, float, float) override { ++calls; }
    bool GetCustomiseMode(int*) override { return false; }
    void UpdateHudRegistry(float) override {}
    bool CreateHudElement(const char*) override { return false; }
    void DrawHudRegistry(uint32_t, int) override {}
    void DrawVirtualInput() override {}
    void ShowDebugText(const char*) override { ++calls; }
    IHudElement* FindHudElement(const char*) override { return nullptr; }
    bool SetCustomiseMode(int) override { return false; }
    void ShowHeadshotText(float, int32_t, bool) override { ++calls; }
    void ShowComboText(float, int32_t, int, bool) override { ++calls; }
    bool HasBattleScene() override { return true; }
    void ShowKillHint(const char*) override { ++calls; }
    void RemoveVirtualKey(const char*) override {}
    void RemoveAllVirtualKeys() override {}
    bool IsRadarKeyClicked() override { return false; }
    int calls = 0;
  } others;
  CBattleHud hud(ManualClock);
  EXPECT_FALSE(hud.HasBattleScene());
  hud.PollGamepad(0.1f);
  hud.SetForwarding(&others);
  // The target would count this call too. The total of 5 is made up by the five calls that follow,
  // which shows that the poll did not reach it.
  hud.PollGamepad(0.1f);
  hud.OnDeviceMotion(0, 0, 0);
  hud.ShowDebugText("x");
  hud.ShowHeadshotText(1.0f, 10, false);
  hud.ShowComboText(1.0f, 0, 2, false);
  hud.ShowKillHint("k");
  EXPECT_TRUE(hud.HasBattleScene());
  // The controller poll is the HUD's own now.
  EXPECT_EQ(others.calls, 5);
}

}  // namespace
