#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/config/STestSettings.h"
#include "UI/src/CBaseUI.h"
#include "VoEngine/src/core/VoEngine.h"
#include "UI/src/CUIManagerSystem.h"
#include "UI/src/CUserInterface.h"
#include "UI/src/CVirtualInput.h"
#include "UI/src/HudScales.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoHashName.h"
#include "support/TempFolder.h"
#include "tests/support/CContentScreen2D.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool IsWhite(const SPixel& pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }
bool IsClear(const SPixel& pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b > 200; }

// The fire button of a layout written for the test: the 2D layer's white
// square, twice its size, 8 points in from the top-left corner.
class CDrawnElement : public CBaseUI {
 public:
  const char* GetName() const override { return "FireUI"; }
  void BuildKeys() override { AddKey("FireUI_btn", "normal", 0); }
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  static SLayoutSource s_Source;
};
CBaseUI::SLayoutSource CDrawnElement::s_Source;

CBaseUI* MakeDrawn() { return new CDrawnElement(); }

TEST(HudDrawTest, AnElementsSpriteIsDrawnAtItsLayoutPlaceUnlessTheHudIsHidden) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  TempFolder folder("hud");
  tools::CHudLayoutWriter writer;
  ASSERT_TRUE(writer.ReadText("scene FireUI position=\"8 8\" width=16 height=16\n"
                              "control FireUI_btn active_area=\"0 0 16 16\"\nstatus normal\n"
                              "element pic sprite=ui_white animation=white sprite_scale_x=2 sprite_scale_y=2\n"))
      << writer.GetError();
  ASSERT_TRUE(writer.WriteFile(folder / "hud.xml"));
  CDrawnElement::s_Source.m_sFile = folder / "hud.xml";
  CDrawnElement::s_Source.m_nScreenWidth = kWidth;
  CDrawnElement::s_Source.m_nScreenHeight = kHeight;

  CVirtualInput input;
  CUIManagerSystem::SetConstructor("FireUI", MakeDrawn);
  {
    CUIManagerSystem registry;
    ASSERT_EQ(Quietly([&] { registry.CreateUI("FireUI"); }).find("Error"), std::string::npos);
    ASSERT_NE(registry.FindUI("FireUI"), nullptr);
    for (int hidden : {1, 0}) {
      g_TestSettings.b_HideAllUI = hidden;
      glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      // One engine frame: the layer's entities offer themselves once a frame.
      Engine::GetEngine()->Update(-1, -1, 0.016f);
      registry.Update(0.016f);
      registry.Draw(Engine::HashName("UI"), 0.0f);
      glFinish();
      const SPixel inside = screen.GL().ReadPixel(16, kHeight - 1 - 16);
      EXPECT_EQ(IsWhite(inside), hidden == 0) << inside;
      for (const auto& point : {std::pair<int, int>{4, 4}, {16, 16}, {30, 30}, {60, 44}}) {
        EXPECT_TRUE(IsClear(screen.GL().ReadPixel(point.first, point.second))) << point.first << "," << point.second;
      }
    }
  }
  g_TestSettings = STestSettings();
  CUIManagerSystem::SetConstructor("FireUI", nullptr);
}

// Our layout has a scene for every element name, in each device class's file.
TEST(HudContentTest, EveryElementHasItsSceneInTheBuiltLayouts) {
  for (const char* file : {"HUDLayout_Phone.xml", "HUDLayout_PhoneWide.xml", "HUDLayout_Pad.xml"}) {
    const std::string path = std::string(ZORVO_CONTENT_DIR) + "/" + file;
    for (const char* name : CUIManagerSystem::kElementNames) {
      CUserInterface layout;
      int loaded = 0;
      Quietly([&] { loaded = layout.LoadFromFile(path.c_str(), name); });
      EXPECT_EQ(loaded, 1) << file;
      EXPECT_GT(layout.GetWidth(), 0) << file << " " << name;
    }
  }
  CUserInterface fire;
  Quietly([&] { fire.LoadFromFile((std::string(ZORVO_CONTENT_DIR) + "/HUDLayout_Phone.xml").c_str(), "FireUI"); });
  EXPECT_NE(fire.GetControl(Engine::HashName("FireUI_fire_btn")), nullptr);
  EXPECT_NE(fire.GetControl(Engine::HashName("FireUI_custom_btn")), nullptr);
  EXPECT_TRUE(fire.UsesLeftLayout());
}

// The device's HUD scales: 1 without a device record, not kept; then the
// record's, kept.
TEST(HudScalesTest, TheDeviceRecordsScalesAreReadOnceFound) {
  ResetHudScales();
  CGameSystem* before = ActiveGameSystem();
  const bool hasDevice = before != nullptr && before->GetDevParams() != nullptr;
  if (!hasDevice) {
    EXPECT_FLOAT_EQ(GetHudSpriteScale(), 1.0f);
    EXPECT_FLOAT_EQ(GetHudSizeScale(), 1.0f);
  }
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  const SDevParams* device = ActiveGameSystem()->GetDevParams();
  ASSERT_NE(device, nullptr);
  EXPECT_FLOAT_EQ(GetHudSpriteScale(), device->spriteScale);
  EXPECT_FLOAT_EQ(GetHudSizeScale(), device->sizeScale);
  ResetHudScales();
}

}  // namespace
