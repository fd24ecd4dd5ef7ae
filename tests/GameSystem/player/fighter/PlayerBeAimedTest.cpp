// The local player's be-aimed report: while a remote player stands under the
// crosshair, its device hears of it (205) at most once per
// "f_PlayerBeAimerInterval", in frames of 16 ms (the manual clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/scene/VoBoundingBox.h"

namespace {

constexpr float kBeAimedFrame = 0.016f;
constexpr float kBeAimedInterval = 0.5f;

// A remote player's mirror 400 units ahead of the shooter: its bounds a
// box on its feet, and any ray through them hits it.
class CAimedMirror : public CNetActorPlayer {
 public:
  const Engine::SBoundingBox* GetNodeBounds() override {
    const float* at = GetPositionRef();
    for (int k = 0; k < 3; ++k) {
      const float half = k == 1 ? 60.0f : 20.0f;
      const float centre = k == 1 ? at[k] + 60.0f : at[k];
      m_Box.m_Center[k] = centre;
      m_Box.m_Min[k] = centre - half;
      m_Box.m_Max[k] = centre + half;
    }
    return &m_Box;
  }
  bool RayTest(const float*, const float*, int, uint32_t*) override { return true; }

 private:
  Engine::SBoundingBox m_Box{};
};

// The shooter at the origin, eye 64 up, looking and aiming along +x (or
// along -x, away from the mirror).
class CBeAimedAimSystem : public CAimSystem {
 public:
  void ReadView(SAimView* view) override {
    CAimSystem::ReadView(view);
    view->m_pShooter = m_pShooter;
    view->m_nShooterTeam = 1;
    for (int k = 0; k < 3; ++k) {
      const float way = k == 0 ? m_fWay : 0.0f;
      view->m_afPosition[k] = 0.0f;
      view->m_afFacing[k] = view->m_afAimDirection[k] = way;
      view->m_afEye[k] = view->m_afAimOrigin[k] = k == 1 ? 64.0f : 0.0f;
    }
  }
  CLivingObj* m_pShooter = nullptr;
  float m_fWay = 1.0f;
};

class PlayerBeAimedTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    g_GameSettings.f_PlayerBeAimerInterval = kBeAimedInterval;
    const float ahead[3] = {400.0f, 0.0f, 0.0f};
    m_mirror.SetPosition(ahead);
    m_mirror.SetTeam(2);
    m_battle.m_RemotePlayers.push_back(&m_mirror);
    m_aim.m_pShooter = &m_local;
    CActorPlayer::SetLocalPlayer(&m_local);
  }
  void TearDown() override {
    CActorPlayer::SetLocalPlayer(nullptr);
    ActiveGameSystem()->SetDebugMode(0);
    WorldTest::TearDown();
  }

  // The seconds at which the 205s of n frames went out.
  std::vector<float> ReportTimes(int frames, const std::vector<CActorPlayer*>& players) {
    std::vector<float> times;
    for (int i = 1; i <= frames; ++i) {
      for (CActorPlayer* player : players) {
        const size_t before = m_room.m_Messages.size();
        m_log += Quietly([&] { player->UpdateBeAimed(kBeAimedFrame); });
        if (m_room.m_Messages.size() > before) times.push_back(float(i) * kBeAimedFrame);
      }
    }
    return times;
  }
  static void ExpectApart(const std::vector<float>& times) {
    for (size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], kBeAimedInterval - 1e-4f) << "report " << i;
    }
  }

  CActorPlayer m_local;
  CAimedMirror m_mirror;
  CBeAimedAimSystem m_aim;
  std::string m_log;
};

TEST_F(PlayerBeAimedTest, TheAimedPlayerHearsAtMostOncePerInterval) {
  const std::vector<float> times = ReportTimes(int(5.0f / kBeAimedFrame), {&m_local});
  ExpectApart(times);
  EXPECT_GE(times.size(), 9u);
  ASSERT_FALSE(m_room.m_Messages.empty());
  for (const auto& sent : m_room.m_Messages) {
    EXPECT_EQ(sent.id, kMsgRequirePlayerBeAimed);
    // The mirror's device: session -1, player 999 in the recording room.
    EXPECT_EQ(sent.target, 999);
    EXPECT_EQ(sent.body, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF})) << "the unbuilt local player's id, -1";
  }
  EXPECT_EQ(m_log.find("TSMI_REQUIRE_PLAYER_BE_AIMED"), std::string::npos) << "named only in debug mode";
}

// In debug mode each report is named on the console.
TEST_F(PlayerBeAimedTest, DebugModeNamesTheReport) {
  ActiveGameSystem()->SetDebugMode(1);
  const std::vector<float> times = ReportTimes(int(1.0f / kBeAimedFrame), {&m_local});
  ExpectApart(times);
  ASSERT_FALSE(times.empty());
  EXPECT_NE(m_log.find("TSMI_REQUIRE_PLAYER_BE_AIMED"), std::string::npos) << m_log;
}

// Nobody under the crosshair, or a bot there, hears nothing.
TEST_F(PlayerBeAimedTest, NothingIsSentWithoutARemotePlayerUnderTheCrosshair) {
  m_aim.m_fWay = -1.0f;
  ReportTimes(int(2.0f / kBeAimedFrame), {&m_local});
  m_aim.m_fWay = 1.0f;
  m_battle.m_RemotePlayers.clear();
  const float ahead[3] = {400.0f, 0.0f, 0.0f};
  CTestLiving* monster = BoxedTarget(GAMEOBJ_TYPE_MONSTER, ahead);
  ASSERT_NE(monster, nullptr);
  ReportTimes(int(2.0f / kBeAimedFrame), {&m_local});
  EXPECT_TRUE(m_room.m_Messages.empty());
}

}  // namespace
