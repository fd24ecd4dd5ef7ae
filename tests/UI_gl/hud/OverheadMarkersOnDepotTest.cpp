// Overhead markers on the depot level's battle, drawn by the battle's
// frame with the HUD into real GL ES and read back: a hit monster's health
// bar over its head, the monster icons of the hint atlas that the
// monsters' battle draws for bosses and always-shown bars, and the marker
// the local player's passive skills put over another fighter.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "UI_gl/hud/HudOnDepotBattle.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "ai/player/CAIActorPlayer.h"

namespace {

constexpr int kMarkersWidth = 480;
constexpr int kMarkersHeight = 320;
constexpr int32_t kBotSeat = 70;
constexpr int64_t kBotUid = 7070;
constexpr int kRevealEnemies = 9;
constexpr int kRevenge = 26;

class OverheadMarkersOnDepotTest : public HudOnDepotMonsterBattle {
 protected:
  OverheadMarkersOnDepotTest() : HudOnDepotMonsterBattle(kMarkersWidth, kMarkersHeight, "") {}

  // The battle's frame with its HUD over a black clear, read back.
  std::vector<uint8_t> DrawFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_battle->State()->Render(0.0f, -1);
    glFinish();
    return m_gl->ReadPixels();
  }
  // A pixel of a read-back frame at a screen point (origin top left);
  // outside the frame, transparent black.
  static SPixel At(const std::vector<uint8_t>& frame, float x, float y) {
    const int column = static_cast<int>(std::lround(x));
    const int row = kMarkersHeight - 1 - static_cast<int>(std::lround(y));
    if (column < 0 || column >= kMarkersWidth || row < 0 || row >= kMarkersHeight || frame.size() < size_t{kMarkersWidth} * kMarkersHeight * 4) {
      ADD_FAILURE() << "outside the frame: " << x << ", " << y;
      return SPixel{0, 0, 0, 0};
    }
    const size_t i = (static_cast<size_t>(row) * kMarkersWidth + static_cast<size_t>(column)) * 4;
    return SPixel{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
  }
  static bool IsRed(const SPixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; }

  // An enemy bot 6 m ahead of the fighter, seen by the camera.
  CAIActorPlayer* BotAhead() {
    CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(kBotSeat, InitAhead(kBotUid, 6.0f));
    if (bot == nullptr) return nullptr;
    bot->SetTeam(m_pFighter->GetTeam() == 1 ? 2 : 1);
    Frames(1);
    DrawFrame();
    return bot;
  }
  // The pixels the enemy marker (the reddish disc of the radar's highlight
  // cell) adds to the frame drawn without it, and their middle in screen
  // pixels from the top left.
  struct SMarker {
    int pixels = 0;
    float x = 0.0f;
    float y = 0.0f;
  };
  SMarker MarkerOver(const std::vector<uint8_t>& without) {
    const std::vector<uint8_t> with = DrawFrame();
    SMarker marker;
    double sx = 0.0;
    double sy = 0.0;
    for (size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4) {
      const bool changed = with[i] != without[i] || with[i + 1] != without[i + 1] || with[i + 2] != without[i + 2];
      if (!changed || with[i] < 200 || with[i + 1] > 140 || with[i + 2] > 140) continue;
      const size_t pixel = i / 4;
      ++marker.pixels;
      sx += static_cast<double>(pixel % kMarkersWidth) + 0.5;
      sy += static_cast<double>(kMarkersHeight - pixel / kMarkersWidth) - 0.5;
    }
    if (marker.pixels > 0) {
      marker.x = static_cast<float>(sx / marker.pixels);
      marker.y = static_cast<float>(sy / marker.pixels);
    }
    return marker;
  }
};

TEST_F(OverheadMarkersOnDepotTest, AHitMonsterShowsItsHealthBarOverItsHeadUntilTheBarsTimeRunsOut) {
  CMonster* monster = MonsterAhead(4.0f);
  ASSERT_NE(monster, nullptr);
  Frames(1);
  const std::vector<uint8_t> unhit = DrawFrame();
  // Where the bar stands: the head's point on the screen (once the camera
  // has drawn a frame), the bar's width.
  const float* feet = monster->GetPositionRef();
  const float head[3] = {feet[0], feet[1] + monster->GetHeadHeight() + g_GameSettings.f_MonsterHPHeadHeight, feet[2]};
  float screen[2];
  ASSERT_EQ(ProjectToScreen(screen, head), 1);
  const float half = 0.5f * g_GameSettings.f_MonsterHPWidth * kMarkersWidth;
  const float left = screen[0] - half + 1.0f;
  EXPECT_FALSE(IsRed(At(unhit, left, screen[1]))) << "no bar before a hit";

  SDamagePara hit;
  hit.m_fDamage = 1.0f;
  monster->Damage(hit);
  ASSERT_GT(monster->GetHealthBarTimer(), 0.0f);
  ASSERT_FALSE(monster->IsDead());
  EXPECT_TRUE(IsRed(At(DrawFrame(), left, screen[1]))) << At(DrawFrame(), left, screen[1]);

  Frames(static_cast<int>(std::ceil(monster->GetHealthBarTimer() / kFrame)) + 2);
  EXPECT_FALSE(IsRed(At(DrawFrame(), left, screen[1]))) << "the bar's time ran out";
}

TEST_F(OverheadMarkersOnDepotTest, TheMonstersBattleDrawsTheHintAtlasMonsterIconsAboveAPoint) {
  // Icon 2 of the hint atlas is red, icon 4 orange, each 60 x 24 points at
  // an alpha of 220 over the black.
  const struct {
    int row;
    int green;
  } cases[] = {{2, 40}, {4, 120}};
  const auto blended = [](int value) { return value * 220 / 255; };
  // The HUD pass's 2D camera on the whole surface.
  Engine::CCamera2D camera;
  camera.SetViewport(0, 0, kMarkersWidth, kMarkersHeight);
  Engine::GetEngine()->GetRenderSystem()->SetCamera(&camera);
  for (const auto& c : cases) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_monsters.DrawHudFrame(1, c.row, 200.0f, 150.0f);
    glFinish();
    const std::vector<uint8_t> frame = m_gl->ReadPixels();
    const SPixel above = At(frame, 200.0f, 140.0f);
    EXPECT_NEAR(above.r, blended(200), 6) << c.row << " " << above;
    EXPECT_NEAR(above.g, blended(c.green), 6) << c.row << " " << above;
    const SPixel below = At(frame, 200.0f, 160.0f);
    EXPECT_EQ(below.r + below.g + below.b, 0) << c.row << " " << below;
  }
  Engine::GetEngine()->GetRenderSystem()->SetCamera(nullptr);
}

// Revealed by the skill, an enemy in sight has the marker above his head,
// shifted by the device's sprite scale; a friend has none.
TEST_F(OverheadMarkersOnDepotTest, ARevealedEnemyInSightHasTheMarkerAboveHisHead) {
  CAIActorPlayer* bot = BotAhead();
  ASSERT_NE(bot, nullptr);
  const std::vector<uint8_t> unmarked = DrawFrame();
  m_pFighter->GetPassiveSkills().InitEntry(kRevealEnemies, 1, 1, 1);
  const SMarker marker = MarkerOver(unmarked);
  ASSERT_GT(marker.pixels, 20);
  const float* at = bot->GetPositionRef();
  const float head[3] = {at[0], at[1] + bot->GetCapsuleHeight(), at[2]};
  float screen[2];
  ASSERT_EQ(ProjectToScreen(screen, head), 1);
  const SDevParams* device = m_battle->System().GetDevParams();
  const float s = device != nullptr ? device->spriteScale : 1.0f;
  EXPECT_NEAR(marker.x, screen[0] + 10.0f * s, 1.5f);
  EXPECT_NEAR(marker.y, screen[1] - 40.0f * s, 1.5f);

  bot->SetTeam(m_pFighter->GetTeam());
  EXPECT_EQ(MarkerOver(unmarked).pixels, 0) << "a friend";
}

// The revenge skill marks the fighter's killer whatever his team; nobody
// is marked dead or behind the fighter.
TEST_F(OverheadMarkersOnDepotTest, TheRevengeSkillMarksTheKillerButNeverTheDeadOrThoseBehind) {
  CAIActorPlayer* bot = BotAhead();
  ASSERT_NE(bot, nullptr);
  bot->SetTeam(m_pFighter->GetTeam());
  const std::vector<uint8_t> unmarked = DrawFrame();
  m_pFighter->GetPassiveSkills().InitEntry(kRevenge, 1, 1, 1);
  EXPECT_EQ(MarkerOver(unmarked).pixels, 0) << "not his killer";
  m_pFighter->AddRevengeTarget(bot->GetCRID());
  EXPECT_GT(MarkerOver(unmarked).pixels, 20);

  float back[3];
  m_pFighter->GetViewDirection(back);
  for (float& k : back) k = -k;
  m_pFighter->LookAt(back);
  const std::vector<uint8_t> turned = DrawFrame();
  m_pFighter->RemoveRevengeTarget(bot->GetCRID());
  const std::vector<uint8_t> turnedUnmarked = DrawFrame();
  EXPECT_EQ(turned, turnedUnmarked) << "behind";
  for (float& k : back) k = -k;
  m_pFighter->LookAt(back);
  m_pFighter->AddRevengeTarget(bot->GetCRID());
  ASSERT_GT(MarkerOver(unmarked).pixels, 20);
  bot->Suicide(1);
  EXPECT_EQ(MarkerOver(unmarked).pixels, 0) << "dead";
}

}  // namespace
