/*
 * Draws HUD elements into a small GL screen and reads pixels back, and checks the built layout
 * files against the names and sprites the elements use. In the drawing tests a layout source goes
 * into CDrawnElement::s_Source, a constructor for "FireUI" is swapped in, and the registry creates
 * the element. One engine update, then the registry's Update and Draw, put it on screen. The
 * source, the constructors, the test settings and the HUD scales are shared by the whole program,
 * so tests set them before use and reset what would disturb others.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/STestSettings.h"
#include "UI/src/hud/CBaseUI.h"
#include "VoEngine/src/core/VoEngine.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CUserInterface.h"
#include "UI/src/hud/CVirtualInput.h"
#include "UI/src/hud/HudScales.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/ui/VoSprite.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "support/TempFolder.h"
#include "tests/support/CContentScreen2D.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool IsWhite(const SPixel& pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }
// The tests clear to blue. White has a high blue value too, so the low red and green are what tell
// the two apart.
bool IsClear(const SPixel& pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b > 200; }

// The fire button of a layout written for the test: the 2D layer's white
// square, twice its size, 8 points in from the top-left corner.
class CDrawnElement : public CBaseUI {
 public:
  const char* GetName() const override { return "FireUI"; }
  // The control and status must be named as in the layout that is loaded; the text written by the
  // first test has both.
  void BuildKeys() override { AddKey("FireUI_btn", "normal", 0); }
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  // Static because the registry makes the element through a function without arguments, which
  // leaves no way to hand it a source. It must be filled before CreateUI.
  static SLayoutSource s_Source;
};
CBaseUI::SLayoutSource CDrawnElement::s_Source;

CBaseUI* MakeDrawn() { return new CDrawnElement(); }

// The fire button of our content's layout, its button in the right-handed status.
class CContentFire : public CDrawnElement {
 public:
  // Only the key differs. The name, the loading and s_Source are those of CDrawnElement, so both
  // classes read the same source.
  void BuildKeys() override { AddKey("FireUI_fire_btn", "right", 0); }
};
CBaseUI* MakeContentFire() { return new CContentFire(); }

TEST(HudDrawTest, AnElementsSpriteIsDrawnAtItsLayoutPlaceUnlessTheHudIsHidden) {
  CContentScreen2D screen;
  // A fatal failure inside Open returns from Open alone; the wrapper ends this test too.
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  TempFolder folder("hud");
  tools::CHudLayoutWriter writer;
  ASSERT_TRUE(writer.ReadText("scene FireUI position=\"8 8\" width=16 height=16\n"
                              "control FireUI_btn active_area=\"0 0 16 16\"\nstatus normal\n"
                              "element pic sprite=ui_white animation=white sprite_scale_x=2 sprite_scale_y=2\n"))
      << writer.GetError();
  ASSERT_TRUE(writer.WriteFile(folder / "hud.xml"));
  // Starts from the defaults, so that nothing set by another test, such as a scale of 0.25, stays
  // in the source.
  CDrawnElement::s_Source = CBaseUI::SLayoutSource();
  CDrawnElement::s_Source.m_sFile = folder / "hud.xml";
  CDrawnElement::s_Source.m_nScreenWidth = kWidth;
  CDrawnElement::s_Source.m_nScreenHeight = kHeight;

  CVirtualInput input;
  // The constructor table outlives the registry, so the element's own constructor is kept here and
  // put back at the end.
  const CUIManagerSystem::Constructor own = CUIManagerSystem::GetConstructor("FireUI");
  CUIManagerSystem::SetConstructor("FireUI", MakeDrawn);
  {
    // The registry lives only in this block: it is gone before the constructor is put back and
    // before the input and the screen are destroyed.
    CUIManagerSystem registry;
    ASSERT_EQ(Quietly([&] { registry.CreateUI("FireUI"); }).find("Error"), std::string::npos);
    ASSERT_NE(registry.FindUI("FireUI"), nullptr);
    // The same element is drawn in both passes. That it appears in the second shows that the empty
    // first pass comes from the switch and not from an element that failed to load.
    for (int hidden : {1, 0}) {
      g_TestSettings.b_HideAllUI = hidden;
      glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      // One engine frame: the layer's entities offer themselves once a frame.
      Engine::GetEngine()->Update(-1, -1, 0.016f);
      registry.Update(0.016f);
      registry.Draw(Engine::HashName("Low"), 0.0f);  // the battle state's draw group
      glFinish();
      // GL counts rows from the bottom, so row 16 from the top is read at 48 - 1 - 16 = 31.
      const SPixel inside = screen.GL().ReadPixel(16, kHeight - 1 - 16);
      EXPECT_EQ(IsWhite(inside), hidden == 0) << inside;
      // These points are plain GL rows: {16, 16} is row 31 from the top, below the square, and {4,
      // 4} is near the bottom-left corner.
      for (const auto& point : {std::pair<int, int>{4, 4}, {16, 16}, {30, 30}, {60, 44}}) {
        EXPECT_TRUE(IsClear(screen.GL().ReadPixel(point.first, point.second))) << point.first << "," << point.second;
      }
    }
  }
  // The hide switch is global, so the defaults are put back for the tests that follow.
  g_TestSettings = STestSettings();
  CUIManagerSystem::SetConstructor("FireUI", own);
}

// The low blue value tells yellow from white and from the blue clear colour.
bool IsYellow(const SPixel& pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b < 40; }

// The keys' outlines: yellow edges of every enabled key while the game's
// debug switch is on; nothing for a disabled key or with the switch off.
TEST(VirtualInputDrawTest, EnabledKeysAreOutlinedInYellowInDebugMode) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  CVirtualInput input;
  input.AddKey("on", 8, 8, 56, 40);
  input.AddKey("off", 2, 2, 6, 46);
  input.SetKeyEnabled(Engine::HashName("on"), 1);
  CGameSystem* system = ActiveGameSystem();
  ASSERT_NE(system, nullptr);
  // GL rows count from the bottom: a key row y is read at kHeight - 1 - y.
  const auto read = [&](int x, int y) { return screen.GL().ReadPixel(x, kHeight - 1 - y); };
  // With the switch off all nine points below must be clear; with it on only the four edge points
  // change.
  for (int debug : {0, 1}) {
    system->SetDebugMode(debug);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    input.DrawDebug(Engine::HashName("Default"), Engine::HashName("UI"));
    glFinish();
    // One point on each edge of "on". The right and bottom edges are drawn one pixel inside the
    // rectangle, at 56 - 1 = 55 and 40 - 1 = 39.
    for (const auto& point : {std::pair<int, int>{8, 24}, {55, 24}, {32, 8}, {32, 39}}) {
      EXPECT_EQ(IsYellow(read(point.first, point.second)), debug == 1)
          << debug << " " << point.first << "," << point.second << ": " << read(point.first, point.second);
    }
    // The middle of "on", a point three pixels in from its left edge, which keeps the line thin,
    // the left edge and the inside of the disabled "off", and a point outside both.
    for (const auto& point : {std::pair<int, int>{32, 24}, {11, 24}, {2, 24}, {3, 30}, {60, 44}}) {
      EXPECT_TRUE(IsClear(read(point.first, point.second))) << debug << " " << point.first << "," << point.second;
    }
  }
  system->SetDebugMode(0);
}

// Our layout has a scene for every element name, in each device class's file.
TEST(HudContentTest, EveryElementHasItsSceneInTheBuiltLayouts) {
  for (const char* file : {"HUDLayout_Phone.xml", "HUDLayout_PhoneWide.xml", "HUDLayout_Pad.xml"}) {
    const std::string path = std::string(ZORVO_CONTENT_DIR) + "/" + file;
    for (const char* name : CUIManagerSystem::kElementNames) {
      CUserInterface layout;
      int loaded = 0;
      // The result comes out through the captured variable, because Quietly returns the text of
      // the call and not its value.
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

// The controls and statuses the elements show, as they name them (names are
// hashed with case): a layout that names them otherwise shows nothing.
TEST(HudContentTest, TheLayoutsCarryTheControlsAndStatusesTheElementsShow) {
  // One control of an element and the statuses it must have. An element with several controls to
  // check has several rows.
  struct SCase {
    const char* element;
    const char* control;
    std::vector<const char*> statuses;
  };
  const SCase cases[] = {
      {"FireUI", "FireUI_fire_btn", {"right", "left"}},
      {"AimUI", "AimUI_Aim_btn", {"right", "normal", "active"}},
      {"KnifeUI", "KnifeUI_Knife_btn", {"right", "left"}},
      {"SprintUI", "SprintUI_Sprint_btn", {"normal"}},
      {"GamePauseUI", "GamePauseUI_pause_btn", {"normal_EN", "normal_CH", "active_EN", "active_CH"}},
      {"RageUI", "RageUI_BackGround_img", {"right"}},
      {"WeaponInfoUI", "WeaponInfoUI_Weapon_btn", {"normal"}},
      {"ItemUI", "ItemUI_Item_btn", {"normal"}},
      {"RadMapUI", "RadMapUI_BackGround_img", {"normal"}},
      {"RadMapUI", "RadMapUI_BeAimedWarning_Icon", {"normal"}},
      {"RadMapUI", "RadMapUI_HighLightEnemy_Icon", {"normal"}},
      {"ComboTimerUI", "ComboTimerUI_BackGround_img", {"normal"}},
      {"MunitionUI", "MunitionUI_Index_11", {"one_line", "two_line"}},
      {"LevelConditionUI", "SystemHintUI_Kill", {"normal", "active"}},
      {"LevelConditionUI", "SystemHintUI_CurKillDig", {"normal"}},
      {"LevelConditionUI", "SystemHintUI_Colon", {"normal", "active"}},
      {"LevelCountDownUI", "LevelCountDownUI_Second", {"count_down_0", "count_down_9"}},
      {"WaveNumHintUI", "SystemHintUI_Wave_Hint_WaveNum3", {"normal"}},
      {"HeadShotHintUI", "HeadShotHintUI_Pic", {"normal"}},
      {"ComboHintUI", "ComboHintUI_Dig", {"normal"}},
      {"FinishLevelHintUI", "FinishLevelHintUI_Pic", {"normal"}},
  };
  for (const char* file : {"HUDLayout_Phone.xml", "HUDLayout_PhoneWide.xml", "HUDLayout_Pad.xml"}) {
    const std::string path = std::string(ZORVO_CONTENT_DIR) + "/" + file;
    for (const SCase& c : cases) {
      CUserInterface layout;
      // The result is not checked here: a layout that did not load has no such control and fails
      // at the assertion below.
      Quietly([&] { layout.LoadFromFile(path.c_str(), c.element); });
      const CUserInterface::SUIControl* control = layout.GetControl(Engine::HashName(c.control));
      // Fatal, because the loop below reads through the pointer. A missing status is only
      // reported, and the remaining ones are still checked.
      ASSERT_NE(control, nullptr) << file << " " << c.control;
      for (const char* status : c.statuses) {
        EXPECT_EQ(control->m_Statuses.count(Engine::HashName(status)), 1u) << file << " " << c.control << " " << status;
      }
    }
  }
}

// Every picture our layouts name is a sprite of the content with that
// animation.
TEST(HudContentTest, EveryPictureOfTheLayoutsIsAContentSpriteWithItsAnimation) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  CUIManagerSystem registry;
  int pictures = 0;
  for (const char* file : {"HUDLayout_Phone.xml", "HUDLayout_PhoneWide.xml", "HUDLayout_Pad.xml"}) {
    const std::string path = std::string(ZORVO_CONTENT_DIR) + "/" + file;
    for (const char* name : CUIManagerSystem::kElementNames) {
      CUserInterface layout;
      // The layout is loaded as a child of the UI manager's id, with a registry alive during the
      // whole loop.
      layout.SetParent(static_cast<int32_t>(CUIManagerSystem::kUIManagerId));
      Quietly([&] { layout.LoadFromFile(path.c_str(), name); });
      for (const auto& control : layout.GetControls()) {
        for (const auto& status : control.second->m_Statuses) {
          for (const auto& element : status.second) {
            const Engine::CUIEntitySprite* sprite = element.second->m_pSprite;
            // An element may have no sprite. It is passed over and not counted.
            if (sprite == nullptr) continue;
            ++pictures;
            // Fatal, because the next line looks up the animation through this sprite.
            ASSERT_NE(sprite->GetSprite().Get(), nullptr) << file << " " << name;
            EXPECT_NE(sprite->GetSprite()->GetAnimation(element.second->m_uAnimation), nullptr) << file << " " << name;
          }
        }
      }
      // Released at the end of each turn, while the screen and the registry still exist.
      layout.ReleaseResources();
    }
  }
  // Without this the test would pass if the loops met no sprite at all. The count is the sum over
  // the three files, at least 45.
  EXPECT_GE(pictures, 3 * 15);
}

// The content's fire button drawn by the registry: a red disc with a light
// cross-hair at its centre, clear at the corners of its square.
TEST(HudContentTest, TheFireButtonShowsItsPictureAtItsControlsPlace) {
  constexpr int kWide = 240;
  constexpr int kHigh = 160;
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWide, kHigh));
  CDrawnElement::s_Source = CBaseUI::SLayoutSource();
  CDrawnElement::s_Source.m_sFile = std::string(ZORVO_CONTENT_DIR) + "/HUDLayout_Phone.xml";
  CDrawnElement::s_Source.m_nScreenWidth = kWide;
  CDrawnElement::s_Source.m_nScreenHeight = kHigh;
  // A quarter of the full size, for the button to fit on the small screen; the assertions on the
  // rectangle below check that it does.
  CDrawnElement::s_Source.m_fSizeScale = 0.25f;
  CDrawnElement::s_Source.m_fSpriteScale = 0.25f;
  CVirtualInput input;
  const CUIManagerSystem::Constructor own = CUIManagerSystem::GetConstructor("FireUI");
  CUIManagerSystem::SetConstructor("FireUI", MakeContentFire);
  {
    CUIManagerSystem registry;
    ASSERT_EQ(Quietly([&] { registry.CreateUI("FireUI"); }).find("Error"), std::string::npos);
    // Found in the registry, so it is used only inside this block.
    CBaseUI* fire = registry.FindUI("FireUI");
    ASSERT_NE(fire, nullptr);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Engine::GetEngine()->Update(-1, -1, 0.016f);
    registry.Update(0.016f);
    registry.Draw(Engine::HashName("Low"), 0.0f);  // the battle state's draw group
    glFinish();
    // Filled as left, top, right and bottom.
    int32_t rect[4];
    fire->GetControlRect(Engine::HashName("FireUI_fire_btn"), rect);
    const int size = rect[2] - rect[0];
    // Keeps the sample points apart: above 20 pixels the offset of a quarter is at least 5, clear
    // of the 3 x 3 block read at the centre.
    ASSERT_GT(size, 20);
    ASSERT_LT(rect[2], kWide);
    ASSERT_LT(rect[3], kHigh);
    const int cx = (rect[0] + rect[2]) / 2;
    const int cy = (rect[1] + rect[3]) / 2;
    const auto read = [&](int x, int y) { return screen.GL().ReadPixel(x, kHigh - 1 - y); };
    // A quarter of the size both ways stays inside the disc. For a size of 40 the offset is 10,
    // about 14 from the centre, where the radius is 20.
    const int d = size / 4;
    for (const auto& offset : {std::pair<int, int>{-d, -d}, {d, -d}, {-d, d}, {d, d}}) {
      const SPixel body = read(cx + offset.first, cy + offset.second);
      EXPECT_TRUE(body.r > 140 && body.g < 70 && body.b < 120) << offset.first << "," << offset.second << ": " << body;
    }
    // The brightest of the nine pixels around the centre, as rounding may put the computed centre
    // beside the cross-hair. Green is compared because the red body has less than 70 of it.
    int lightest = 0;
    for (int y = cy - 1; y <= cy + 1; ++y) {
      for (int x = cx - 1; x <= cx + 1; ++x) lightest = std::max<int>(lightest, read(x, y).g);
    }
    EXPECT_GT(lightest, 150);
    // Right and bottom are exclusive, so the last pixel is at rect[2] - 1, and - 2 is one pixel
    // in, like the + 1 at the other corner.
    for (const auto& corner : {std::pair<int, int>{rect[0] + 1, rect[1] + 1}, {rect[2] - 2, rect[3] - 2}}) {
      EXPECT_TRUE(IsClear(read(corner.first, corner.second))) << corner.first << "," << corner.second;
    }
  }
  CUIManagerSystem::SetConstructor("FireUI", own);
}

// The device's HUD scales: 1 without a device record, not kept; then the
// record's, kept.
TEST(HudScalesTest, TheDeviceRecordsScalesAreReadOnceFound) {
  // Scales kept by an earlier test would otherwise be returned here.
  ResetHudScales();
  CGameSystem* before = ActiveGameSystem();
  // A game system with a device record may exist already, depending on what ran before, so the
  // values without a device are checked only when there is none.
  const bool hasDevice = before != nullptr && before->GetDevParams() != nullptr;
  if (!hasDevice) {
    // Asked for before the screen opens on purpose: if this 1 were kept, the device's own scales
    // would not be seen below.
    EXPECT_FLOAT_EQ(GetHudSpriteScale(), 1.0f);
    EXPECT_FLOAT_EQ(GetHudSizeScale(), 1.0f);
  }
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  const SDevParams* device = ActiveGameSystem()->GetDevParams();
  ASSERT_NE(device, nullptr);
  EXPECT_FLOAT_EQ(GetHudSpriteScale(), device->spriteScale);
  EXPECT_FLOAT_EQ(GetHudSizeScale(), device->sizeScale);
  // Drops the kept scales, so that the next reader takes them from the device record of its own
  // time.
  ResetHudScales();
}

}  // namespace
