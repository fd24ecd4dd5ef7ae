/*
 * Checks how reward numbers are drawn, how timers show and hide the head shot and combo hints, and
 * how long text entities live. A recording device keeps the textured rectangles, and the fixture
 * turns their texture coordinates back into short glyph names, so a drawn number can be compared
 * as a list. The text system works with a UI registry and global settings, so the registry is made
 * before it and the settings are put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/STestSettings.h"
#include "UI/src/effects/CComboHintUI.h"
#include "UI/src/effects/CHeadShotHintUI.h"
#include "UI/src/effects/CRenderTextSystem.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/ui/UITestEngine.h"

using Engine::HashName;

namespace {

// Keeps the textured rectangles it is asked to draw.
class CRectRecorder : public CQuadRecordingDevice {
 public:
  struct SRect {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
    float alpha;
  };
  void DrawTexturedRect(float x0, float y0, float x1, float y1, const float* colour, float s0, float t0, float s1,
                        float t1, Engine::CMaterial*, uint32_t, uint32_t) override {
    // A null colour is recorded as alpha -1, which cannot be mistaken for a real alpha between 0
    // and 1.
    m_Rects.push_back({x0, y0, x1, y1, s0, t0, s1, t1, colour != nullptr ? colour[3] : -1.0f});
  }
  std::vector<SRect> m_Rects;
};

class RenderTextSystemTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    // The material is written first and Init runs last, once the registry that holds the text
    // entities exists.
    WriteFile(CRenderTextSystem::kMaterialName, MaterialText("atlas.bmp"));
    Register();
    m_SavedTest = g_TestSettings;
    m_SavedFormula = g_FormulaConstants;
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    m_pTexts = std::make_unique<CRenderTextSystem>();
    Quietly([&] { m_pTexts->Init(); });
  }
  void TearDown() override {
    // Reverse order of SetUp: the text system goes before the registry, and both go before the
    // engine under them.
    m_pTexts.reset();
    m_pRegistry.reset();
    g_TestSettings = m_SavedTest;
    g_FormulaConstants = m_SavedFormula;
    UITestEngine::TearDown();
  }
  Engine::CRenderSystem* CreateRenderDevice(int, int) override {
    // One object serves all three pointers, so the base fixture and DrawnGlyphs look at the same
    // device.
    m_pRects = new CRectRecorder();
    m_pQuads = m_pRects;
    m_pDevice = m_pRects;
    return m_pRects;
  }

  // The glyph each drawn rectangle shows, by its texture coordinates.
  std::vector<std::string> DrawnGlyphs() const {
    std::vector<std::string> names;
    for (const CRectRecorder::SRect& rect : m_pRects->m_Rects) {
      std::string name = "?";
      for (int kind = 0; kind < 2; ++kind) {
        for (int index = 0; index < 10; ++index) {
          const CRenderTextSystem::SGlyph g = CRenderTextSystem::GetGlyph(kind, index);
          // A right edge of 0 marks an index that has no glyph in this kind; without the skip an
          // all-zero rectangle would match it.
          if (g.m_nRight == 0) continue;
          // Exact comparison works because dividing these small whole numbers by 1024 or 512, both
          // powers of two, loses no precision. A rectangle that matches no glyph keeps the name
          // "?".
          if (rect.s0 == g.m_nLeft / 1024.0f && rect.t0 == g.m_nTop / 512.0f && rect.s1 == g.m_nRight / 1024.0f &&
              rect.t1 == g.m_nBottom / 512.0f) {
            name = (kind == 0 ? "d" : "i") + std::to_string(index);
          }
        }
      }
      names.push_back(name);
    }
    return names;
  }

  CRectRecorder* m_pRects = nullptr;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  std::unique_ptr<CRenderTextSystem> m_pTexts;
  STestSettings m_SavedTest;
  SFormulaConstants m_SavedFormula;
};

// Left to right: the plus sign, 2, 5, the coin, then i6 and a 2 for the doubling.
const std::vector<std::string> kPlus25Doubled = {"i1", "d2", "d5", "i0", "i6", "d2"};

TEST_F(RenderTextSystemTest, RewardNumbersAreGlyphQuadsOfTheHintAtlas) {
  const float white[4] = {1.0f, 1.0f, 1.0f, 0.5f};
  m_pTexts->DrawRewardNumber(25, 100.0f, 200.0f, white, 1, 1, 1.0f);
  EXPECT_EQ(DrawnGlyphs(), kPlus25Doubled);
  const auto& r = m_pRects->m_Rects;
  ASSERT_EQ(r.size(), 6u);
  // The plus sign 15 x 19 at the pen; each glyph starts where the last ends.
  EXPECT_FLOAT_EQ(r[0].x0, 100.0f);
  EXPECT_FLOAT_EQ(r[0].x1, 115.0f);
  EXPECT_FLOAT_EQ(r[0].y0, 200.0f - 19.0f);
  EXPECT_FLOAT_EQ(r[0].y1, 200.0f);
  EXPECT_FLOAT_EQ(r[1].x0, r[0].x1);
  EXPECT_FLOAT_EQ(r[2].x0, r[1].x1);
  // Four points of gap, then the coin in the units digit's size times 0.7.
  EXPECT_FLOAT_EQ(r[3].x0, r[2].x1 + 4.0f);
  // 13 x 0.7 = 9.1 wide and 17 x 0.7 = 11.9 high; the tolerance covers the rounding left by
  // subtracting two edges.
  EXPECT_NEAR(r[3].x1 - r[3].x0, 13.0f * 0.7f, 1e-3f);
  EXPECT_NEAR(r[3].y1 - r[3].y0, 17.0f * 0.7f, 1e-3f);
  EXPECT_NEAR(r[5].x1 - r[5].x0, 13.0f * 0.7f, 1e-3f);
  EXPECT_FLOAT_EQ(r[0].alpha, 0.5f);

  m_pRects->m_Rects.clear();
  // 1500 is capped at 999, and with both switches 0 the number starts with i3 and ends at the
  // coin.
  m_pTexts->DrawRewardNumber(1500, 0.0f, 0.0f, white, 0, 0, 1.0f);
  EXPECT_EQ(DrawnGlyphs(), (std::vector<std::string>{"i3", "d9", "d9", "d9", "i0"}));

  m_pRects->m_Rects.clear();
  // The same value and switches drew six glyphs above, so only the hide setting can leave the
  // record empty.
  g_TestSettings.b_HideAllUI = 1;
  m_pTexts->DrawRewardNumber(25, 0.0f, 0.0f, white, 1, 1, 1.0f);
  EXPECT_TRUE(m_pRects->m_Rects.empty());
}

TEST_F(RenderTextSystemTest, RewardTimersDriveTheHintElementsAndTheirNumbers) {
  CHeadShotHintUI headShot;
  CComboHintUI combo;
  headShot.SetPosition(40, 60);
  m_pRegistry->Register(&headShot);
  m_pRegistry->Register(&combo);
  // The alpha follows the time left against this show time: one second left of two gives the 0.5
  // expected below.
  g_FormulaConstants.f_KillShowTime = 2.0f;

  m_pTexts->SetHeadShotReward(2.0f, 25, 1);
  m_pTexts->Update(1.0f);
  EXPECT_EQ(headShot.IsShown(), 1);
  m_pTexts->Draw();
  EXPECT_EQ(DrawnGlyphs(), kPlus25Doubled);
  EXPECT_FLOAT_EQ(m_pRects->m_Rects[0].x0, 40.0f);
  EXPECT_FLOAT_EQ(m_pRects->m_Rects[0].y1, 60.0f);
  EXPECT_FLOAT_EQ(m_pRects->m_Rects[0].alpha, 0.5f);
  // This uses up the last second, and a timer at exactly zero already hides the hint and its
  // number.
  m_pTexts->Update(1.0f);
  EXPECT_EQ(headShot.IsShown(), 0);
  m_pRects->m_Rects.clear();
  m_pTexts->Draw();
  EXPECT_TRUE(m_pRects->m_Rects.empty());

  // A combo of one shows no counter, a combo of five does while it runs;
  // coin value 0 draws no number.
  m_pTexts->SetComboReward(3.0f, 0, 1, 0);
  m_pTexts->Update(0.5f);
  EXPECT_EQ(combo.IsShown(), 0);
  m_pTexts->SetComboReward(3.0f, 0, 5, 0);
  m_pTexts->Update(0.5f);
  EXPECT_EQ(combo.IsShown(), 1);
  EXPECT_EQ(combo.GetCombo(), 5);
  m_pTexts->Draw();
  EXPECT_TRUE(m_pRects->m_Rects.empty());
  // More than the time left: overshooting zero ends the combo just as reaching it does.
  m_pTexts->Update(3.0f);
  EXPECT_EQ(combo.IsShown(), 0);
  // The two hints are locals and die before TearDown runs, so the objects that know them have to
  // go first.
  m_pTexts.reset();
  m_pRegistry.reset();
}

TEST_F(RenderTextSystemTest, TextEntitiesAreMadeOncePerIdAndGoWithClear) {
  WriteFont(CRenderTextSystem::kDefaultFont, 128);
  bool drawn = false;
  Quietly([&] { drawn = m_pTexts->DrawText(1, "first", nullptr, nullptr, 8, nullptr, nullptr, 1.0f); });
  ASSERT_TRUE(drawn);
  ASSERT_TRUE(m_pTexts->DrawText(1, "second line", nullptr, nullptr, 0, nullptr, nullptr, 1.0f));
  EXPECT_EQ(m_pTexts->GetTextEntityCount(), 1u);
  // A null text still makes an entity for its id.
  ASSERT_TRUE(m_pTexts->DrawText(2, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 1.0f));
  EXPECT_EQ(m_pTexts->GetTextEntityCount(), 2u);
  Engine::CUIEntityFont* entity = dynamic_cast<Engine::CUIEntityFont*>(
      m_pRegistry->GetUIManager()->GetUIEntity(HashName("RenderText1")));
  ASSERT_NE(entity, nullptr);
  ASSERT_EQ(entity->GetRunCount(), 1);
  // The 11 characters of "second line" in a single run show that the second call replaced "first"
  // and did not add to it.
  EXPECT_EQ(entity->GetRun(0)->m_nCount, 11);
  EXPECT_EQ(entity->GetRun(0)->m_nFlags, 3);
  m_pTexts->Clear();
  EXPECT_EQ(m_pTexts->GetTextEntityCount(), 0u);
  // Clear also takes the entities out of the UI manager, and resets the head shot timer to its
  // idle value of -1.
  EXPECT_EQ(m_pRegistry->GetUIManager()->GetUIEntity(HashName("RenderText1")), nullptr);
  EXPECT_EQ(m_pTexts->IsInitialised(), 0);
  EXPECT_EQ(m_pTexts->GetHeadShotTimeLeft(), -1.0f);
}

}  // namespace
