// The fighter's movement, stance, jumps and look at 1/30 s frames on the
// depot map, driven through its own input operations.
#include <algorithm>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/remote/InteractMessages.h"

namespace {

// These tests drive a fighter built on the depot map through its input calls, step it frame by
// frame and compare its state, capsule, sounds and messages with worked-out values. The fixture's
// set-up leaves the fighter settled on the floor and controllable at 5 m along x, and the tests
// start from there. A derived fixture adds an interaction point whose start is that same spot, for
// the jump over the wall and its host messages. Results come from the fighter's getters and from
// the recording battle, room and point list, so the order of input, frame and check matters.
// Move-held and head-bob values are read through static calls, not from one fighter.
class PlayerMove : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    ASSERT_EQ(Build(5.0f, 0.0f), 0) << m_log;
    Frames(2);  // settles on the floor
    ASSERT_TRUE(m_player->CanControl());
  }
  // Touch stick held at the deflection (points, dip scale 2) for n frames.
  void HoldStick(float dx, float dy, int n) {
    for (int i = 0; i < n; ++i) {
      // The input is given again before each frame because it does not last: without a fresh call
      // the fighter slows down, which the release checks rely on.
      m_player->SetMoveInput(dx, dy);
      Frame();
    }
  }
};

// One stick case: a vertical deflection with the state and speed in m/s expected after 20 frames.
// Both limits are inclusive: -59.9 at scale 2 is 29.95 points and stays idle, while -60 is exactly
// 30 and walks.
struct SDeflection {
  const char* name;
  float dy;
  int state;
  float speed;
};

// Walk limit 30 points, run limit 60, at dip scale 2.
const SDeflection kDeflections[] = {
    {"below the walk limit", -59.9f, CActorPlayer::kMoveIdle, 0.0f},
    {"exactly at the walk limit", -60.0f, CActorPlayer::kMoveWalk, 2.0f},
    {"at the run limit", -120.0f, CActorPlayer::kMoveRun, 5.0f},
};

TEST_F(PlayerMove, StickDeflectionPicksWalkOrRun) {
  for (const SDeflection& row : kDeflections) {
    // The framework has already run the set-up for the first row, so only later rows rebuild the
    // fighter. Each row thus starts at rest at the same place.
    if (&row != kDeflections) {
      TearDown();
      SetUp();
    }
    HoldStick(0.0f, row.dy, 20);
    EXPECT_EQ(m_player->GetMoveState(), row.state) << row.name;
    EXPECT_FLOAT_EQ(m_player->GetMoveSpeed(), row.speed) << row.name;
    // The stick pushed forward walks along the view (+z).
    if (row.speed > 0.0f) {
      // 20 frames are 0.67 s, so a walk at 2 m/s covers at most 1.33 m; half a metre leaves room
      // for speeding up.
      EXPECT_GT(m_player->GetPositionRef()[2], 0.5f * kMetre) << row.name;
    }
    // Released, the speed falls back through the states.
    Frames(15);
    EXPECT_EQ(m_player->GetMoveState(), CActorPlayer::kMoveIdle) << row.name;
  }
}

TEST_F(PlayerMove, DigitalMoveRunsAtOnceAndDeceleratesWhenReleased) {
  // Unlike the stick, the axes give the run state and the full 5 m/s within the call, before any
  // frame, and the move goes on without being repeated.
  ASSERT_EQ(m_player->MoveByAxes(0.0f, -1.0f), 1);
  EXPECT_EQ(m_player->GetMoveState(), CActorPlayer::kMoveRun);
  EXPECT_FLOAT_EQ(m_player->GetMoveSpeed(), 5.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(m_player->GetMoveSpeed(), 5.0f);
  m_player->MoveByAxes(0.0f, 0.0f);
  bool walked = false;
  EXPECT_GT(FramesUntil(30,
                        [&] {
                          // The walk is only passed through on the way from run to idle, so it is
                          // latched here; a check after the loop would see idle alone.
                          walked = walked || m_player->GetMoveState() == CActorPlayer::kMoveWalk;
                          return m_player->GetMoveState() == CActorPlayer::kMoveIdle;
                        }),
            0);
  EXPECT_TRUE(walked);
  m_battle.m_bMoveLocked = true;
  EXPECT_EQ(m_player->MoveByAxes(0.0f, -1.0f), 0);
}

TEST_F(PlayerMove, AReleasedStickNeverSpeedsTheFighterUp) {
  // A change per second when no move is asked for that is not negative:
  // added, it raised the speed frame after frame.
  g_GameSettings.f_A2 = 8.0f;
  HoldStick(0.0f, -120.0f, 20);
  const float running = m_player->GetMoveSpeed();
  ASSERT_GT(running, 0.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(m_player->GetMoveSpeed(), running);
}

TEST_F(PlayerMove, FreeJumpLowersTheStepOffsetUntilItLands) {
  ASSERT_EQ(m_player->Jump(CActorPlayer::kJumpFree), 1);
  // The step offset drops within the jump call itself, before a frame runs, and returns to 31.36
  // on landing.
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 0.001f);
  EXPECT_EQ(m_battle.m_Sounds, (std::vector<std::string>{"h_jump.ogg"}));
  // A second jump in the air is refused.
  EXPECT_EQ(m_player->Jump(CActorPlayer::kJumpFree), 0);
  double top = 0.0;
  // Ten frames are 0.33 s, shortly before the apex at 4 / 9.8 = 0.41 s. The height by then is
  // about 1.33 - 0.54 = 0.79 m, so the 0.6 m bound has a margin.
  for (int i = 0; i < 10; ++i) {
    Frame();
    top = std::max(top, FootY());
  }
  // Up at 4 m/s under 9.8 m/s²: about 0.8 m.
  EXPECT_GT(top, 0.6 * kMetre);
  EXPECT_FALSE(m_player->CanControl());
  ASSERT_GT(FramesUntil(40, [&] { return m_player->GetAirborne() == CActorPlayer::kOnGround; }), 0);
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 31.36f);
  EXPECT_EQ(m_player->GetJumpType(), CActorPlayer::kJumpNone);
  EXPECT_NEAR(FootY(), 0.0, 0.5);
  EXPECT_EQ(m_battle.m_Sounds.back(), "h_fall.ogg");
  EXPECT_TRUE(m_player->CanControl());
}

TEST_F(PlayerMove, CrouchThenJumpStandsUpThenJumps) {
  const float cylinder = Capsule().getHeight();
  m_player->ToggleStance();
  EXPECT_EQ(m_player->GetStanceChange(), CActorPlayer::kChangeToCrouch);
  ASSERT_GT(FramesUntil(40, [&] { return m_player->GetStance() == CActorPlayer::kCrouch; }), 0);
  // The capsule is measured one frame after the stance flips, so the test does not depend on both
  // changing in the same frame.
  Frame();
  // PhysX gives a capsule's height without its round ends. With the radius unchanged, the whole
  // difference of 25.6 comes off the cylinder, and the foot must still be on the floor.
  EXPECT_NEAR(Capsule().getHeight(), cylinder - (108.864f - 83.264f), 1e-3);
  EXPECT_NEAR(FootY(), 0.0, 0.5);
  EXPECT_FLOAT_EQ(m_player->GetViewDrop(), 108.864f - 83.264f);

  // From a crouch the call returns 0 yet the jump is kept as pending and the stand-up begins. The
  // step offset stays at its ground value, since the fighter has not left the floor.
  EXPECT_EQ(m_player->Jump(CActorPlayer::kJumpFree), 0);
  EXPECT_EQ(m_player->IsJumpPending(), 1);
  EXPECT_EQ(m_player->GetStanceChange(), CActorPlayer::kChangeToStand);
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 31.36f);
  // Standing up takes "f_CrouchToStand_Time"; the jump follows at once.
  const int frames = FramesUntil(70, [&] { return m_player->GetStance() == CActorPlayer::kStand; });
  EXPECT_GE(frames, 59);
  // Checked with no frame in between: the update that completes the stand also starts the pending
  // jump.
  EXPECT_EQ(m_player->GetAirborne(), CActorPlayer::kInAir);
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 0.001f);
  Frame();
  EXPECT_NEAR(Capsule().getHeight(), cylinder, 1e-3);
  EXPECT_GT(FootY(), 1.0);
  ASSERT_GT(FramesUntil(60, [&] { return m_player->GetAirborne() == CActorPlayer::kOnGround; }), 0);
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 31.36f);
}

TEST_F(PlayerMove, WalkingSwaysTheEyeUntilALandingFreezesIt) {
  float x = 0.0f;
  float y = 0.0f;
  CActorPlayer::GetHeadBob(&x, &y);
  EXPECT_EQ(x, 0.0f);
  float widest = 0.0f;
  for (int i = 0; i < 15; ++i) {
    m_player->SetMoveInput(0.0f, -60.0f);
    Frame();
    CActorPlayer::GetHeadBob(&x, &y);
    widest = std::max(widest, std::fabs(x));
  }
  EXPECT_EQ(m_player->GetBaseAction(), Engine::HashName("c_walking"));
  // A pendulum of 0.248 m for the walk's 1 s swinging a radian, at "f_Scale".
  EXPECT_GT(widest, 0.01f);
  // The product is about 0.0211, so the widest sway has to fall between 0.01 and roughly 0.0212.
  EXPECT_LT(widest, 0.2480f * 0.85f * 0.1f + 1e-4f);
  const SDummyPoint* eye = m_player->GetDummyPoint(Engine::HashName("Camera"));
  // The eye's dummy point carries the same sway, multiplied by 64.
  EXPECT_NEAR(eye->m_LocalPosition[0], 64.0f * x, 1e-4f);

  m_player->PlayLandingImpact();
  float frozen[2];
  CActorPlayer::GetHeadBob(&frozen[0], &frozen[1]);
  m_player->SetMoveInput(0.0f, -60.0f);
  Frame();
  CActorPlayer::GetHeadBob(&x, &y);
  // Compared exactly, not within a tolerance: a walking frame after the landing must leave both
  // values untouched.
  EXPECT_EQ(x, frozen[0]);
  EXPECT_EQ(y, frozen[1]);
}

TEST_F(PlayerMove, SprintNeedsTheStartingStamina) {
  // The threshold of 40 is inclusive. Once accepted, the target speed is 7 at once, although no
  // frame has run.
  m_player->SetStamina(39.9f);
  EXPECT_EQ(m_player->SetSprint(true, false), 0);
  m_player->SetStamina(40.0f);
  EXPECT_EQ(m_player->SetSprint(true, false), 1);
  EXPECT_FLOAT_EQ(m_player->GetTargetSpeed(), 7.0f);
  EXPECT_EQ(m_player->IsMoving(), 1);
}

TEST_F(PlayerMove, RespawnStandsACrouchingJumperUpAndTeleportPlacesIt) {
  const float cylinder = Capsule().getHeight();
  m_player->ToggleStance();
  ASSERT_GT(FramesUntil(40, [&] { return m_player->GetStance() == CActorPlayer::kCrouch; }), 0);
  Frame();
  // The look and the low health move the fighter away from its starting values before the respawn;
  // the health must come back as 100.
  m_player->Look(-50.0f, 40.0f);
  m_player->SetHP(10.0f);
  m_player->ResetForRespawn();
  EXPECT_EQ(m_player->GetStance(), CActorPlayer::kStand);
  // No frame runs after the respawn, so the capsule must be restored inside the call. It has to
  // grow upwards from the foot; growing about its centre would push the foot below the floor.
  EXPECT_NEAR(Capsule().getHeight(), cylinder, 1e-3);
  EXPECT_NEAR(FootY(), 0.0, 0.5);
  EXPECT_FLOAT_EQ(m_player->GetHP(), 100.0f);
  EXPECT_FLOAT_EQ(m_player->GetViewDrop(), 0.0f);

  const float target[3] = {13.0f * kMetre, 0.0f, 1.0f * kMetre};
  m_player->Teleport(target, 1.5f, 0.25f);
  EXPECT_FLOAT_EQ(m_player->GetLookYaw(), 1.5f);
  EXPECT_FLOAT_EQ(m_player->GetLookPitch(), 0.25f);
  EXPECT_NEAR(Capsule().getPosition().x, 13.0 * kMetre, 1e-3);
  // PhysX reports the capsule's centre, not its foot, so a target height of 0 reads as 54.442.
  EXPECT_NEAR(Capsule().getPosition().y, 54.442, 1e-3);
  Frames(2);
  EXPECT_TRUE(m_player->CanControl());
  EXPECT_NEAR(m_player->GetPositionRef()[0], 13.0f * kMetre, 0.01f);
}

TEST_F(PlayerMove, SprintingRefusesTheStickAndLocksRefuseEverything) {
  ASSERT_GT(FramesUntil(30,
                        [&] {
                          // The condition also drives the input: sprint is asked for again on each
                          // check until the state is reached, within 30 frames (1 s).
                          m_player->SetSprint(true, false);
                          return m_player->GetMoveState() == CActorPlayer::kMoveSprint;
                        }),
            0);
  EXPECT_EQ(m_player->GetAnimMoveState(), 2);
  EXPECT_EQ(m_player->SetMoveInput(0.0f, -120.0f), 0);
  // Sprinting refuses the stick but accepts the axes, and this accepted call is what marks the
  // move as held.
  ASSERT_EQ(m_player->MoveByAxes(0.0f, -1.0f), 1);
  EXPECT_TRUE(CActorPlayer::IsMoveHeld());
  // A level script's lock refuses the stick; the held key stays held.
  m_battle.m_bMoveLocked = true;
  EXPECT_EQ(m_player->SetMoveInput(0.0f, -120.0f), 0);
  EXPECT_TRUE(CActorPlayer::IsMoveHeld());
  EXPECT_FALSE(m_player->CanControl());
  m_battle.m_bMoveLocked = false;
  // The lock leaves the held mark alone, so it is cleared here explicitly; the speed drops to 0 in
  // the same call, without slowing down over frames.
  m_player->StopMoving(true);
  EXPECT_FALSE(CActorPlayer::IsMoveHeld());
  EXPECT_FLOAT_EQ(m_player->GetMoveSpeed(), 0.0f);
}

TEST_F(PlayerMove, PitchStopsAtTheLimitAndYawRunsOn) {
  const float limit = g_GameSettings.f_MaxAngle_X;
  EXPECT_EQ(m_player->Look(0.0f, 500.0f), 1);
  EXPECT_FLOAT_EQ(m_player->GetLookPitch(), limit);
  m_player->Look(0.0f, -1000.0f);
  EXPECT_FLOAT_EQ(m_player->GetLookPitch(), -limit);
  // Eight looks of -100 add up to -800 and give a yaw of 8.0, so one unit turns 0.01 rad with the
  // sign reversed. As 8.0 is more than a full turn (6.28), this also shows that yaw is not
  // wrapped.
  for (int i = 0; i < 8; ++i) m_player->Look(-100.0f, 0.0f);
  EXPECT_FLOAT_EQ(m_player->GetLookYaw(), 8.0f);
  // Straight up: yaw 0, pitch at the upper limit.
  const float up[3] = {0.0f, 1.0f, 0.0f};
  // A vertical direction has no heading, so the yaw of 8.0 falls to 0. Upwards is negative pitch
  // here, and a right angle is cut to the limit.
  m_player->LookAt(up);
  EXPECT_FLOAT_EQ(m_player->GetLookYaw(), 0.0f);
  EXPECT_FLOAT_EQ(m_player->GetLookPitch(), -limit);
}

// The interaction jump over the wall beside the door, from the first room
// into the second: start, apex and end as the level's point gives them.
class PlayerInteract : public PlayerMove {
 protected:
  void SetUp() override {
    PlayerMove::SetUp();
    SPlayerInteractPoint point;
    point.m_nId = 12;
    point.m_nKind = 1;
    const float start[3] = {5.0f * kMetre, 0.0f, 0.0f};
    const float end[3] = {7.0f * kMetre, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
      point.m_afStart[i] = start[i];
      point.m_afEnd[i] = end[i];
    }
    point.m_fApex = 64.0f;
    m_points.m_Points.push_back(point);
    // The point is added after the fighter is built, so a frame must run before the fighter
    // reports it as within reach.
    Frame();
    ASSERT_NE(m_player->GetInteractPoint(), nullptr);
  }
};

TEST_F(PlayerInteract, HostJumpsAlongThePoint) {
  ASSERT_EQ(m_player->TryInteract(), 1);
  EXPECT_TRUE(m_battle.Printed("本地是主机，直接交互"));
  EXPECT_TRUE(m_room.m_Messages.empty());
  EXPECT_TRUE(m_player->IsInteractJumping());
  ASSERT_EQ(m_points.m_Users.size(), 1u);
  // A user entry pairs the fighter's id with the point's id; when the jump ends, the same point is
  // recorded with -1 to free it.
  EXPECT_EQ(m_points.m_Users[0], std::make_pair(0x1000003, 12));
  // Facing the end: +x.
  EXPECT_NEAR(m_player->GetLookYaw(), 1.5707963f, 1e-5f);
  float top = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frame();
    top = std::max(top, static_cast<float>(FootY()));
  }
  EXPECT_NEAR(top, 64.0f, 4.0f);
  ASSERT_GT(FramesUntil(40, [&] { return !m_player->IsInteractJumping(); }), 0);
  EXPECT_NEAR(Capsule().getFootPosition().x, 7.0 * kMetre, 1.0);
  EXPECT_EQ(m_points.m_Users.back(), std::make_pair(-1, 12));
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 31.36f);
}

TEST_F(PlayerInteract, AnApexAtTheEndsHeightGoesStraight) {
  // The apex now equals the height of both ends, leaving no arc to follow. The absolute foot
  // height is tracked so that sinking fails as well as rising.
  m_points.m_Points[0].m_fApex = 0.0f;
  ASSERT_EQ(m_player->TryInteract(), 1);
  double highest = 0.0;
  ASSERT_GT(FramesUntil(70,
                        [&] {
                          highest = std::max(highest, std::fabs(FootY()));
                          return !m_player->IsInteractJumping();
                        }),
            0);
  EXPECT_LT(highest, 0.5);
  EXPECT_NEAR(Capsule().getFootPosition().x, 7.0 * kMetre, 1.0);
}

TEST_F(PlayerInteract, NonHostAsksTheHostWith305) {
  m_room.m_bHost = false;
  m_room.m_nHostNetId = 1001;
  // The result 1 means only that the request went out; the fighter stays put until the host
  // answers.
  ASSERT_EQ(m_player->TryInteract(), 1);
  EXPECT_TRUE(m_battle.Printed("1.本地不是主机，向主机请求交互"));
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 305);
  EXPECT_EQ(m_room.m_Messages[0].target, 1001);
  // Two little-endian 32-bit values: the fighter's id 0x1000003, then the point 12.
  EXPECT_EQ(m_room.m_Messages[0].body, (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x01, 12, 0, 0, 0}));
  EXPECT_FALSE(m_player->IsInteractJumping());
  // The host grants with 208: the jump starts.
  const uint8_t granted[9] = {12, 0, 0, 0, 1, 0, 0, 0, 0};
  // Only the host grants, with exactly the point and the grant.
  const struct {
    int32_t sender;
    uint32_t size;
  } refused[] = {{1002, 8}, {-1, 8}, {1001, 7}, {1001, 9}};
  for (const auto& r : refused) {
    const std::string log = Quietly([&] { EXPECT_EQ(OnHostInteractReply(r.sender, granted, r.size), 0); });
    EXPECT_NE(log.find("refused"), std::string::npos) << r.sender << " " << r.size;
    EXPECT_FALSE(m_player->IsInteractJumping()) << r.sender << " " << r.size;
  }
  // The same bytes now succeed from the host at the right size, so the refused replies did not
  // cancel the waiting request.
  EXPECT_EQ(OnHostInteractReply(1001, granted, 8), 1);
  EXPECT_TRUE(m_player->IsInteractJumping());
}

TEST_F(PlayerInteract, HostTakesTheRequesterFromTheSender) {
  // The sender's seat decides the fighter: seat 5 gives 0x1000005, although the body says
  // 0x1000003.
  m_room.m_Seats[2001] = 5;
  // The body names somebody else's fighter.
  const uint8_t request[8] = {0x03, 0x00, 0x00, 0x01, 12, 0, 0, 0};
  EXPECT_EQ(OnRequireHostUseInteract(2001, request, sizeof request), 1);
  EXPECT_EQ(m_points.m_Users.back(), std::make_pair(0x1000005, 12));
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 208);
  EXPECT_EQ(m_room.m_Messages[0].target, 2001);
  EXPECT_EQ(m_room.m_Messages[0].body, (std::vector<uint8_t>{12, 0, 0, 0, 1, 0, 0, 0}));
  // A second asker is refused while the point is in use.
  m_room.m_Seats[2002] = 6;
  // The return value is 1 because the request was handled and answered; the refusal is the 0 in
  // the reply's second value, and no new user is recorded.
  EXPECT_EQ(OnRequireHostUseInteract(2002, request, sizeof request), 1);
  EXPECT_EQ(m_room.m_Messages.back().body, (std::vector<uint8_t>{12, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_points.m_Users.size(), 1u);
  // Unknown senders and short bodies change nothing.
  EXPECT_EQ(OnRequireHostUseInteract(3000, request, sizeof request), 0);
  EXPECT_EQ(OnRequireHostUseInteract(2002, request, 7), 0);
  EXPECT_EQ(m_points.m_Users.size(), 1u);
}

TEST_F(PlayerInteract, PointUsersCountOnlyFromTheHost) {
  m_room.m_bHost = false;
  m_room.m_nHostNetId = 1001;
  // The point comes first and the user second, the reverse of the request's order.
  const uint8_t sync[8] = {12, 0, 0, 0, 0x05, 0x00, 0x00, 0x01};
  EXPECT_EQ(OnHostInteract(2001, sync, sizeof sync), 0);
  EXPECT_TRUE(m_points.m_Users.empty());
  EXPECT_EQ(OnHostInteract(1001, sync, sizeof sync), 1);
  EXPECT_EQ(m_points.m_Users.back(), std::make_pair(0x1000005, 12));
}

}  // namespace
