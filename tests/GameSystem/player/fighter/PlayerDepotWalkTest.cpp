// The fighter walks the depot map headless through its own operations:
// it turns toward the door with the look control, runs through it on the
// digital move, crouches, jumps out of the crouch, and its eye ("Camera")
// is read back from the first-person arms at every step.
#include <algorithm>

#include "GameSystem/player/PlayerOnDepot.h"

namespace {

class PlayerDepotWalk : public PlayerOnDepot {
 protected:
  // The eye's world position.
  void Eye(float* out) { ASSERT_EQ(m_player->GetDummyWorldPosition(Engine::HashName("Camera"), out), 1); }
  // Height of the eye above the capsule's foot.
  float EyeHeight() {
    float eye[3] = {};
    Eye(eye);
    return eye[1] - static_cast<float>(FootY());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      m_player->MoveByAxes(0.0f, -1.0f);
      Frame();
    }
    m_player->StopMoving(true);
  }
};

TEST_F(PlayerDepotWalk, TurnsRunsThroughTheDoorCrouchesAndJumps) {
  ASSERT_EQ(Build(5.0f, 0.0f), 0) << m_log;
  Frames(2);
  const float standing = EyeHeight();
  EXPECT_NEAR(standing, 93.44f + 2.56f, 1.0f);

  // A drag of 157 points to the left turns the view a quarter to +x.
  ASSERT_EQ(m_player->Look(-157.07963f, 0.0f), 1);
  float view[3];
  m_player->GetViewDirection(view);
  EXPECT_NEAR(view[0], 1.0f, 1e-5f);
  EXPECT_NEAR(view[2], 0.0f, 1e-5f);

  // 2 s at 5 m/s: through the door on x = 10 m.
  Run(60);
  EXPECT_GT(m_player->GetPositionRef()[0], 11.0f * kMetre);
  EXPECT_NEAR(m_player->GetPositionRef()[2], 0.0f, 1.0f);
  Frames(10);
  float eye[3];
  Eye(eye);
  EXPECT_NEAR(eye[0], m_player->GetPositionRef()[0], 0.5f);

  m_player->ToggleStance();
  ASSERT_GT(FramesUntil(40, [&] { return m_player->GetStance() == CActorPlayer::kCrouch; }), 0);
  Frame();
  EXPECT_NEAR(EyeHeight(), standing - (108.864f - 83.264f), 1.0f);

  EXPECT_EQ(m_player->Jump(CActorPlayer::kJumpFree), 0);
  ASSERT_GT(FramesUntil(70, [&] { return m_player->GetAirborne() == CActorPlayer::kInAir; }), 0);
  float top = 0.0f;
  ASSERT_GT(FramesUntil(60,
                        [&] {
                          top = std::max(top, static_cast<float>(FootY()));
                          return m_player->GetAirborne() == CActorPlayer::kOnGround;
                        }),
            0);
  EXPECT_GT(top, 0.5f * kMetre);
  Frames(2);
  EXPECT_NEAR(EyeHeight(), standing, 1.0f);
  EXPECT_TRUE(m_player->CanControl());
}

TEST_F(PlayerDepotWalk, StopsAtTheWallBesideTheDoor) {
  ASSERT_EQ(Build(7.0f, 2.5f), 0) << m_log;
  Frames(2);
  m_player->Look(-157.07963f, 0.0f);
  Run(45);
  // Stopped by the wall at x = 10 m, the capsule's radius and skin short.
  EXPECT_NEAR(Capsule().getPosition().x, 10.0 * kMetre - 19.264 - 0.1, 1.0);
  EXPECT_NE(Capsule().getCollisionFlags() & physx::PxControllerFlag::eCOLLISION_DOWN, 0);
}

}  // namespace
