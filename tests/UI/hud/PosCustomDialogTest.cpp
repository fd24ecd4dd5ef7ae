// The HUD customisation mode end to end: console "301", dragging the fire
// button by its custom key, the dialog's accept and reset buttons, the
// positions kept in the type 2 save file and applied by the next battle's
// registry. Layouts come from the HUD layout writer; touches go through the
// battle HUD's virtual input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/input/CFireUI.h"
#include "UI/src/hud/CPosCustomDialogUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/ui/UITestEngine.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

const char* const kLayout = R"(
scene FireUI position="-40 -200" screen_align=8 width=110 height=110 use_left=1 position_left="40 -200" screen_align_left=6
control FireUI_fire_btn active_area="0 0 110 110"
status right
status left
control FireUI_custom_btn layer=3 active_area="0 0 110 110"
status right
status left
scene PosCustomDialogUI width=960 height=640
control PosCustomDialogUI_background_img
status normal
control PosCustomDialogUI_topmsg_lbl position="0 40"
status normal
element hero text_area="0 0 960 30" text_align=1
control PosCustomDialogUI_bottommsg_lbl position="0 560"
status normal
control PosCustomDialogUI_reset_btn position="300 280" active_area="0 0 160 60"
status normal
status active
control PosCustomDialogUI_reset_lbl position="300 300"
status normal
control PosCustomDialogUI_accept_btn position="500 280" active_area="0 0 160 60"
status normal
status active
control PosCustomDialogUI_accept_lbl position="500 300"
status normal
)";

CBaseUI::SLayoutSource g_Source;

// An element of the class reading the test's layout file.
template <class Element>
class CFromFile : public Element {
 public:
  int LoadLayout(int left, int applyCustom) override { return this->LoadLayoutFrom(g_Source, left, applyCustom); }
};

template <class Element>
CBaseUI* Make() {
  return new CFromFile<Element>();
}

class CSaveHost : public ISaveFileHost {
 public:
  const char* GetSavePath() const override { return m_sPath.c_str(); }
  int GetScreenWidth() const override { return 960; }
  int GetScreenHeight() const override { return 640; }
  int GetInstalledLevelDataVersion() const override { return 1; }
  std::string m_sPath;
};

struct SPoint {
  int32_t x;
  int32_t y;
  bool operator==(const SPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const SPoint& other) const { return !(*this == other); }
};

class PosCustomDialogTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText(kLayout)) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_folder / "hud.xml")) << writer.GetError();
    g_Source = CBaseUI::SLayoutSource();
    g_Source.m_sFile = m_folder / "hud.xml";
    g_Source.m_nScreenWidth = 960;
    g_Source.m_nScreenHeight = 640;
    g_GameOption = SGameOption();
    m_host.m_sPath = m_folder.path();
    m_pSavedFire = CUIManagerSystem::GetConstructor("FireUI");
    m_pSavedDialog = CUIManagerSystem::GetConstructor("PosCustomDialogUI");
    CUIManagerSystem::SetConstructor("FireUI", Make<CFireUI>);
    CUIManagerSystem::SetConstructor("PosCustomDialogUI", Make<CPosCustomDialogUI>);
    m_pSavedHud = g_GameNeighbours.hud;
    g_GameNeighbours.hud = &m_hud;
    NewSaves();
    GameSystem()->Resume();
  }
  void TearDown() override {
    m_hud.EndBattleHud();
    m_pSaves.reset();
    g_GameNeighbours.hud = m_pSavedHud;
    CUIManagerSystem::SetConstructor("FireUI", m_pSavedFire);
    CUIManagerSystem::SetConstructor("PosCustomDialogUI", m_pSavedDialog);
    g_GameOption = SGameOption();
    GameSystem()->Resume();
    UITestEngine::TearDown();
  }

  // The save system afresh, reading the type 2 file when there is one.
  void NewSaves() {
    m_pSaves.reset();
    m_pSaves = std::make_unique<CSaveFileSystem>(&m_host, &m_option);
    Quietly([&] { m_pSaves->Load(CSaveFileSystem::kTypeUICustom); });
  }
  // A new battle's HUD: the fire button and the dialog.
  void NewBattle() {
    m_hud.BeginBattleHud();
    Quietly([&] {
      ASSERT_TRUE(m_hud.CreateHudElement("FireUI"));
      ASSERT_TRUE(m_hud.CreateHudElement("PosCustomDialogUI"));
    });
  }
  CBaseUI* Fire() const { return CUIManagerSystem::GetSingleton()->FindUI("FireUI"); }
  SPoint FirePosition() const {
    SPoint at{0, 0};
    Fire()->GetPosition(&at.x, &at.y);
    return at;
  }
  int Mode() {
    int mode = -1;
    m_hud.GetCustomiseMode(&mode);
    return mode;
  }
  void Frame() {
    m_hud.UpdateVirtualInput(kStep);
    m_hud.UpdateHudRegistry(kStep);
  }
  // A finger put down, moved by (dx, dy) in steps, and lifted.
  void Drag(SPoint from, int32_t dx, int32_t dy) {
    m_hud.TouchBegan(static_cast<float>(from.x), static_cast<float>(from.y), 1);
    Frame();
    // The virtual input takes a touch's first move as jitter.
    m_hud.TouchMoved(static_cast<float>(from.x), static_cast<float>(from.y), 1);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      m_hud.TouchMoved(static_cast<float>(from.x + dx * i / 4), static_cast<float>(from.y + dy * i / 4), 1);
      Frame();
    }
    m_hud.TouchEnded(static_cast<float>(from.x + dx), static_cast<float>(from.y + dy), 1);
    Frame();
    Frame();
  }
  void Tap(SPoint at) { Drag(at, 0, 0); }
  // Enters the mode as the console does, then lets a frame switch the
  // custom keys on.
  void EnterCustomisation() {
#ifdef ZORVO_DEBUG_CONSOLE
    Quietly([] { GameSystem()->RunCommand("301"); });
#else
    m_hud.SetCustomiseMode(1);
    GameSystem()->Pause();
#endif
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(GameSystem()->IsPaused());
    Frame();
  }
  bool SaveFileExists() const { return std::filesystem::exists(m_folder / "Zorvo_ui_custom.bin"); }

  static constexpr float kStep = 0.016f;
  const SPoint kAccept{580, 310};
  const SPoint kReset{380, 310};
  CBattleHud m_hud;
  CSaveHost m_host;
  SGameOption m_option;
  std::unique_ptr<CSaveFileSystem> m_pSaves;
  IHudInput* m_pSavedHud = nullptr;
  CUIManagerSystem::Constructor m_pSavedFire = nullptr;
  CUIManagerSystem::Constructor m_pSavedDialog = nullptr;
};


TEST_F(PosCustomDialogTest, AcceptKeepsTheDraggedFireButtonForTheNextBattle) {
  NewBattle();
  const SPoint laidOut = FirePosition();
  EnterCustomisation();
  Drag(SPoint{laidOut.x + 55, laidOut.y + 55}, -200, -100);
  const SPoint moved = FirePosition();
  EXPECT_EQ(moved, (SPoint{laidOut.x - 200, laidOut.y - 100}));
  // Still customising, still paused, nothing written.
  EXPECT_EQ(Mode(), 1);
  EXPECT_TRUE(GameSystem()->IsPaused());
  EXPECT_FALSE(SaveFileExists());

  Tap(kAccept);
  EXPECT_EQ(Mode(), 0);
  EXPECT_FALSE(GameSystem()->IsPaused());
  EXPECT_TRUE(SaveFileExists());

  // Another start: the file is read afresh and the new registry applies it.
  m_hud.EndBattleHud();
  NewSaves();
  NewBattle();
  EXPECT_EQ(FirePosition(), moved);
}

TEST_F(PosCustomDialogTest, ResetInTheRightHandedHudLeavesTheLeftHandedPositionsAlone) {
  m_pSaves->SetUIPosition("FireUI", 123, -321, 1);
  NewBattle();
  const SPoint laidOut = FirePosition();
  EnterCustomisation();
  Drag(SPoint{laidOut.x + 55, laidOut.y + 55}, -300, -50);
  ASSERT_NE(FirePosition(), laidOut);

  Tap(kReset);
  EXPECT_EQ(Mode(), 0);
  EXPECT_FALSE(GameSystem()->IsPaused());
  EXPECT_EQ(FirePosition(), laidOut);

  NewSaves();
  const CSaveFileSystem::SUIPosition* left = m_pSaves->GetUIPosition("FireUI", 1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->m_nX, 123);
  EXPECT_EQ(left->m_nY, -321);
  m_hud.EndBattleHud();
  NewBattle();
  EXPECT_EQ(FirePosition(), laidOut);
}

}  // namespace
