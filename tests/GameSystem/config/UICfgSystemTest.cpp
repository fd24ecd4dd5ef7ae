/*
 * Checks how the UI configuration is read from a stream and how pixel sizes are scaled for the
 * device. Each test passes XML text through Load, which puts it in a stream and calls
 * LoadFromStream with a device whose sprite scale is 1.2, then compares the fields of m_cfg.
 * Sections stand side by side at the top level and are handled in document order, so a failure
 * keeps what came before it. The configuration object has usable defaults before any load.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/config/ConfigTestHost.h"
#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SDevParams.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

class UICfgSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { m_device.spriteScale = 1.2f; }

  int Load(const std::string& xml, const char** error = nullptr, const SDevParams* device = nullptr) {
    Engine::CStream stream;
    FillConfigStream(&stream, xml);
    const char* ignored = nullptr;
    return m_cfg.LoadFromStream(&stream, device != nullptr ? device : &m_device, error != nullptr ? error : &ignored);
  }

  SDevParams m_device;
  CUICfgSystem m_cfg;
};

TEST_F(UICfgSystemTest, PixelSizesFollowTheSpriteScale) {
  ASSERT_EQ(Load("<UIOperation><f_MoveUI_BigRadius value=\"90\"/><N_MOVEUI_LRUN_PAD value=\"7\"/>"
                 "<f_MoveUI_BigRadius value=\"100\"/></UIOperation>"
                 "<RadarTag><f_MaxRadius_Pixel value=\"50\"/><f_MaxRadius_Meter value=\"50\"/>"
                 "<s_Tag_Enemy_VIP_MeterialName value=\"radar.material\"/><s_Tag_Monster_MeterialName/>"
                 "<f_Tag_Friend_MINE_TexCoordRight value=\"16\"/></RadarTag>"
                 "<BloodSoak><BloodSoakTexSize value=\"100\"/></BloodSoak>"),
            1);
  // 100 * 1.2 = 120; the earlier 90 would have given 108.
  EXPECT_FLOAT_EQ(m_cfg.m_Operation.f_MoveUI_BigRadius, 120.0f);  // the later key wins
  EXPECT_EQ(m_cfg.m_Operation.n_MoveUI_Lrun_Pad, 7);
  EXPECT_FLOAT_EQ(m_cfg.m_Operation.f_MoveUI_SmallRadius, 46.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_RadarTag.m_fMaxRadiusPixel, 60.0f);
  // Only pixel sizes are scaled: 50 pixels become 60, while 50 metres, the pad of 7 and the
  // texture coordinate 16 stay as written.
  EXPECT_FLOAT_EQ(m_cfg.m_RadarTag.m_fMaxRadiusMeter, 50.0f);
  // Material names are stored as hashes. The name key that has no value leaves 0xFFFFFFFF instead
  // of the hash of some text.
  EXPECT_EQ(m_cfg.m_RadarTag.m_Tags[2].m_uMaterial, Engine::HashName("radar.material"));
  EXPECT_EQ(m_cfg.m_RadarTag.m_Tags[0].m_uMaterial, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(m_cfg.m_RadarTag.m_Tags[14].m_fRight, 16.0f);
  EXPECT_EQ(m_cfg.m_BloodSoak.m_uTexSize, 120u);
}

TEST_F(UICfgSystemTest, NinetyBecomesOneHundredAndEightAtScaleOnePointTwo) {
  ASSERT_EQ(Load("<UIOperation><f_MoveUI_BigRadius value=\"90\"/></UIOperation>"), 1);
  EXPECT_FLOAT_EQ(m_cfg.m_Operation.f_MoveUI_BigRadius, 108.0f);
}

TEST_F(UICfgSystemTest, DefaultsBeforeAnyFile) {
  EXPECT_FLOAT_EQ(m_cfg.m_Operation.f_DragWeaponUI_DeltaPixel, 32.0f);
  EXPECT_EQ(m_cfg.m_BloodSoak.m_nEffectMaxNum, 16);
  EXPECT_FLOAT_EQ(m_cfg.m_RageValue.m_fTexWidth, 1024.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_GunSightX.m_fBottom, 64.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_ItemUI.m_CoolDown.m_fLeft, 0.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_ItemUI.m_fCoolDownEndFlashTimer, 1.0f);
  EXPECT_EQ(m_cfg.m_nMunitionMaxNum, 99);
  // Blood textures 1 to 16 exist, all zero.
  ASSERT_EQ(m_cfg.m_BloodSoak.m_Textures.size(), 16u);
  EXPECT_EQ(m_cfg.m_BloodSoak.m_Textures.begin()->first, 1);
  EXPECT_FLOAT_EQ(m_cfg.m_BloodSoak.m_Textures[16].m_fBottom, 0.0f);
}

TEST_F(UICfgSystemTest, ASectionWithoutKeysFailsKeepingTheEarlierOnes) {
  const char* error = nullptr;
  EXPECT_EQ(Load("<UIOperation><f_RotateUI_BigRadius value=\"10\"/></UIOperation><BloodSoak>text</BloodSoak>"
                 "<Aim><f_GunSight_Tex_Width value=\"8\"/></Aim>",
                 &error),
            0);
  // Plain text inside a section does not count as a key, so BloodSoak is treated as empty and the
  // load ends there.
  EXPECT_STREQ(error, "Not Find BloodSoak-Params");
  EXPECT_FLOAT_EQ(m_cfg.m_Operation.f_RotateUI_BigRadius, 12.0f);
  // The Aim section comes after the failure, so its 8 is not taken and the width keeps its default
  // of 64.
  EXPECT_FLOAT_EQ(m_cfg.m_GunSight.m_fTexWidth, 64.0f);
}

TEST_F(UICfgSystemTest, BloodTexturesNeedTheirCountFirstAndAtMostSixteen) {
  // Keys are applied in document order. Texture 3's left comes before the count and is dropped,
  // its top comes after the count of 3 and is kept, and texture 4 is above that count.
  ASSERT_EQ(Load("<BloodSoak><BloodSoakTex3_left value=\"5\"/><BloodSoakMax_Num value=\"3\"/>"
                 "<BloodSoakTex3_top value=\"6\"/><bloodsoaktex1_RIGHT value=\"7\"/><BloodSoakTex4_left value=\"8\"/>"
                 "</BloodSoak>"),
            1);
  // A count of 3 does not shrink the map; it limits which keys are accepted, and the 16 default
  // entries stay.
  ASSERT_EQ(m_cfg.m_BloodSoak.m_Textures.size(), 16u);
  EXPECT_FLOAT_EQ(m_cfg.m_BloodSoak.m_Textures[3].m_fLeft, 0.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_BloodSoak.m_Textures[3].m_fTop, 6.0f);
  EXPECT_FLOAT_EQ(m_cfg.m_BloodSoak.m_Textures[1].m_fRight, 7.0f);

  // A huge count must not create entries beyond 16, so texture 17 is ignored even though it lies
  // below the stated count.
  ASSERT_EQ(Load("<BloodSoak><BloodSoakMax_Num value=\"2000000000\"/><BloodSoakTex16_bottom value=\"1\"/>"
                 "<BloodSoakTex17_bottom value=\"1\"/></BloodSoak>"),
            1);
  EXPECT_EQ(m_cfg.m_BloodSoak.m_Textures.count(16), 1u);
  EXPECT_EQ(m_cfg.m_BloodSoak.m_Textures.count(17), 0u);
}

TEST_F(UICfgSystemTest, RefusedDocuments) {
  const char* error = nullptr;
  EXPECT_EQ(Load("<UIOperation>", &error), 0);
  EXPECT_STREQ(error, "file format");
  std::string deep;
  // Nesting this deep must be refused with an error rather than followed to the bottom, which
  // could exhaust the stack in a recursive parser.
  for (int i = 0; i < 3000; ++i) deep += "<UIOperation>";
  EXPECT_EQ(Load(deep, &error), 0);
  EXPECT_STREQ(error, "file format");
  CUICfgSystem other;
  Engine::CStream stream;
  FillConfigStream(&stream, "<UIOperation><f_MoveUI_BigRadius value=\"90\"/></UIOperation>");
  EXPECT_EQ(other.LoadFromStream(&stream, nullptr, &error), 0);
  EXPECT_STREQ(error, "Error! GetDeivceInfo() = NULL");
  // Without a device there is no scale to apply: the load reports failure, yet the value has been
  // read and stays at its unscaled 90.
  EXPECT_FLOAT_EQ(other.m_Operation.f_MoveUI_BigRadius, 90.0f);
}

}  // namespace
