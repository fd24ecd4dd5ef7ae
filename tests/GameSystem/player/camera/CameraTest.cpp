/*
 * Drives the game camera over a small waypoint design and a real scene, and checks the pose and
 * projection that reach the engine camera and the audio listener. A camera is free, attached to a
 * node or on a waypoint track, and the tests cover how it passes between these modes and which
 * moves each one accepts. The fixture loads the design before it makes the camera, and tests then
 * step time by calling Update, mostly at 1/30 s. Waypoint scripts call back into the tests through
 * two file-level globals, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/player/camera/CCamera.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

using Waypoint = CLevelDesignWriter::SWaypoint;

// Ids that tie the statements of the test scripts to the functions in kActions. Build puts the
// first into script 7 and the second into script 8.
constexpr int32_t kCountAction = 19990;
constexpr int32_t kRestartAction = 19991;

// What the waypoint scripts of the tests do.
int g_nScriptRuns = 0;
// Script actions get no camera as an argument, so RestartTrack reaches it through this pointer.
// Build sets it and TearDown clears it; the fixture's m_camera is the owner.
CCamera* g_pCamera = nullptr;

// Counts arrivals: script 7 holds this one action, so the counter equals the number of times that
// script has run.
int32_t CountRun(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  ++g_nScriptRuns;
  return 1;
}

// Starts the camera's track again on waypoint 1.
int32_t RestartTrack(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  g_pCamera->SetWaypointTrack(1, 2.0f, 1);
  return 1;
}

// Registered by SetUp with an explicit count of 2, which has to follow any entry added here.
const SScriptAction kActions[] = {{kCountAction, &CountRun, nullptr, nullptr, nullptr},
                                  {kRestartAction, &RestartTrack, nullptr, nullptr, nullptr}};

// In the tests' link lists the first id is the waypoint to walk to and the second, if given, the
// one to look at. A script of -1 means none, and flags of 0 make the waypoint inactive.
Waypoint MakeWaypoint(int32_t id, float x, float y, float z, std::vector<int32_t> links, int32_t script = -1,
                      uint16_t flags = 1) {
  Waypoint waypoint;
  waypoint.id = id;
  waypoint.script = script;
  waypoint.position[0] = x;
  waypoint.position[1] = y;
  waypoint.position[2] = z;
  waypoint.links = std::move(links);
  waypoint.flags = flags;
  return waypoint;
}

// Compares each component on its own, so the tolerance is per axis and not a distance.
void ExpectVector(const float* actual, float x, float y, float z, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual[0], x, tolerance);
  EXPECT_NEAR(actual[1], y, tolerance);
  EXPECT_NEAR(actual[2], z, tolerance);
}

// Holds the design, the scene and the camera that uses both through raw pointers. A test calls
// Build once before it touches m_camera, since SetUp makes only the scene.
class CameraTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    g_nScriptRuns = 0;
    m_design.RegisterActions(kActions, 2);
    m_scene = std::make_unique<Engine::CSceneManager>();
  }

  void TearDown() override {
    // The order matters: the script pointer is cleared before its camera goes, and the camera goes
    // before the scene that holds its node.
    g_pCamera = nullptr;
    m_camera.reset();
    m_scene.reset();
    GameSystemTest::TearDown();
  }

  // A design of the waypoints, with script 7 counting its runs and script 8
  // restarting the track; then the camera over it.
  void Build(const std::vector<Waypoint>& waypoints) {
    // All waypoints and scripts go into one writer, because the design is loaded from it in a
    // single call.
    CLevelDesignWriter writer;
    for (const Waypoint& waypoint : waypoints) writer.AddWaypoint(waypoint);
    writer.AddScript(Script(7).Action(kCountAction));
    writer.AddScript(Script(8).Action(kRestartAction));
    ASSERT_EQ(m_design.Load(writer), 1);
    // Drops whatever loading printed, so ConsoleLines shows only what the camera and its scripts
    // print later.
    m_console.m_Lines.clear();
    m_camera = std::make_unique<CCamera>("MainCamera", &m_design, m_scene.get());
    g_pCamera = m_camera.get();
  }

  // Steps the camera at the default 30 updates a second. Tests count updates rather than seconds,
  // because waypoint arrivals fall on a particular step.
  void Run(int updates, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < updates; ++i) m_camera->Update(dt);
  }

  std::vector<std::string> ConsoleLines() const { return m_console.m_Lines; }

  CTestDesign m_design;
  std::unique_ptr<Engine::CSceneManager> m_scene;
  std::unique_ptr<CCamera> m_camera;
};

// The camera's own angle is horizontal and the engine's is vertical. Half of 90 degrees has a
// tangent of 1, times 640/960 gives 0.6667, whose arc tangent is 33.69 degrees, and twice that is
// 67.38.
TEST_F(CameraTest, NinetyDegreesAcrossA960By640ViewportIsAbout67Degrees) {
  Build({});
  g_GameSettings.f_Camera_FOV_X = 0.0f;  // read at construction only
  EXPECT_FLOAT_EQ(m_camera->GetFovX(), 65.0f);
  m_camera->SetFovX(90.0f);
  m_camera->SetNear(10.0f);
  m_camera->SetFar(5000.0f);
  // The new angle and planes are read back from the engine camera after this update.
  m_camera->Update(1.0f / 30.0f);
  Engine::CCamera3D* engineCamera = m_scene->GetCamera();
  EXPECT_NEAR(engineCamera->GetFov(), 2.0 * std::atan(640.0 / 960.0) * 180.0 / M_PI, 1e-3);
  EXPECT_NEAR(engineCamera->GetFov(), 67.38f, 0.005f);
  EXPECT_FLOAT_EQ(engineCamera->GetAspect(), 1.5f);
  EXPECT_FLOAT_EQ(engineCamera->GetNear(), 10.0f);
  EXPECT_FLOAT_EQ(engineCamera->GetFar(), 5000.0f);
  EXPECT_EQ(engineCamera->GetViewportWidth(), 960);
  EXPECT_EQ(engineCamera->GetViewportHeight(), 640);
}

TEST_F(CameraTest, AZoomStepsAfterTheProjectionAndLandsOnItsTarget) {
  Build({});
  // The target is the base angle over the factor, 65 / 2 = 32.5. A time of 0.1 s makes three steps
  // of 32.5 / 3 = 10.833 degrees.
  m_camera->ZoomFov(2.0f, 0.1f);  // 65 -> 32.5 in three steps
  EXPECT_EQ(m_camera->IsZooming(), 1);
  // A zoom moves one step per update whatever the time passed, so even an update of 0 s takes it
  // from 65 to 54.167.
  m_camera->Update(0.0f);
  EXPECT_NEAR(m_camera->GetFovX(), 54.1667f, 1e-3f);
  // The projection of that update still had 65 degrees.
  EXPECT_NEAR(m_scene->GetCamera()->GetOtherFov(), 65.0f, 1e-3f);
  Run(2);
  EXPECT_FLOAT_EQ(m_camera->GetFovX(), 32.5f);
  EXPECT_EQ(m_camera->IsZooming(), 0);

  struct SCase {
    const char* name;
    float factor;
    float seconds;
    float target;
  };
  // The factor applies to the base of 65 and not to the current angle: the second case starts at
  // 32.5 and stays there instead of going to 16.25. Having nowhere to go, it ends at its first
  // step despite its full second.
  const SCase cases[] = {
      {"no time: at the first step", 2.0f, 0.0f, 32.5f},
      {"toward the current value", 2.0f, 1.0f, 32.5f},
      {"a factor of 0 counts as 1", 0.0f, 0.0f, 65.0f},
  };
  for (const SCase& c : cases) {
    m_camera->ZoomFov(c.factor, c.seconds);
    m_camera->Update(0.0f);
    EXPECT_FLOAT_EQ(m_camera->GetFovX(), c.target) << c.name;
    EXPECT_EQ(m_camera->IsZooming(), 0) << c.name;
  }
  m_camera->ZoomFov(2.0f, 1.0f);
  // Setting the angle directly cancels the running zoom, so the next update leaves 80 alone.
  m_camera->SetFovX(80.0f);
  m_camera->Update(0.0f);
  EXPECT_EQ(m_camera->IsZooming(), 0);
  EXPECT_FLOAT_EQ(m_camera->GetFovX(), 80.0f);
}

TEST_F(CameraTest, AnAttachedCameraFollowsItsParentAndIgnoresMovesThatAreNotForced) {
  Build({});
  const float start[3] = {5.0f, 6.0f, 7.0f};
  // The second argument says whether the move is forced. A free camera takes an unforced one as
  // well.
  m_camera->SetPosition(start, 0);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  EXPECT_EQ(m_camera->GetSceneNode()->GetParent(), m_scene->GetRootNode());

  Engine::CSceneNode* head = m_scene->CreateSceneNode("Head");
  m_scene->GetRootNode()->AttachChild(head);
  const float headAt[3] = {100.0f, 50.0f, 0.0f};
  const float east[3] = {1.0f, 0.0f, 0.0f};
  head->SetPosition(headAt, 1);
  head->SetDirection(east, 1);
  // Attaching puts the camera on its parent's pose at once, without an update, and gives up its
  // fixed direction.
  m_camera->Attach(head);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeAttached);
  EXPECT_EQ(m_camera->IsFixedDirection(), 0);
  ExpectVector(m_camera->GetPosition(), 100.0f, 50.0f, 0.0f);
  ExpectVector(m_camera->GetDirection(), 1.0f, 0.0f, 0.0f);

  const float elsewhere[3] = {-1.0f, -2.0f, -3.0f};
  const float north[3] = {0.0f, 0.0f, 1.0f};
  // Unforced moves of an attached camera are dropped, so position and direction stay those of the
  // head.
  m_camera->SetPosition(elsewhere, 0);
  m_camera->SetDirection(north, 0);
  ExpectVector(m_camera->GetPosition(), 100.0f, 50.0f, 0.0f);
  ExpectVector(m_camera->GetDirection(), 1.0f, 0.0f, 0.0f);
  // Forced moves are world moves (under an unturned parent: the engine's
  // world position subtracts the parent's position only).
  head->SetDirection(north, 1);
  m_camera->SetPosition(elsewhere, 1);
  m_camera->SetDirection(north, 1);
  ExpectVector(m_camera->GetPosition(), -1.0f, -2.0f, -3.0f);
  ExpectVector(m_camera->GetDirection(), 0.0f, 0.0f, 1.0f);

  // Freed, it keeps the world pose it had.
  m_camera->SetDirection(east, 1);
  m_camera->Attach(nullptr);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  EXPECT_EQ(m_camera->IsFixedDirection(), 1);
  ExpectVector(m_camera->GetPosition(), -1.0f, -2.0f, -3.0f);
  ExpectVector(m_camera->GetDirection(), 1.0f, 0.0f, 0.0f);
}

// Level scripts reach the camera through the battle's camera seam: their
// moves place a free camera and leave an attached one with its parent.
TEST_F(CameraTest, ScriptMovesThroughTheSeamPlaceOnlyAFreeCamera) {
  Build({MakeWaypoint(1, 10, 20, 30, {})});
  // The calls go through the interface, as a script's would, while the checks read the camera
  // itself.
  IGameCamera& seam = *m_camera;
  const float at[3] = {5.0f, 6.0f, 7.0f};
  seam.SetPosition(at);
  ExpectVector(m_camera->GetPosition(), 5.0f, 6.0f, 7.0f);

  Engine::CSceneNode* head = m_scene->CreateSceneNode("Head");
  m_scene->GetRootNode()->AttachChild(head);
  seam.AttachToNode(head);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeAttached);
  const float elsewhere[3] = {-1.0f, -2.0f, -3.0f};
  seam.SetPosition(elsewhere);
  // The head was never moved, so the camera stands at the origin with it and the scripted move
  // left no trace.
  ExpectVector(m_camera->GetPosition(), 0.0f, 0.0f, 0.0f);

  seam.AttachToNode(nullptr);
  // Waypoint 1 has no links, so starting a track on it simply places the camera there, even at
  // speed 0.
  seam.StartWaypointTrack(1, 0.0f, 1);
  ExpectVector(m_camera->GetPosition(), 10.0f, 20.0f, 30.0f);
  seam.SetFovy(70.0f);
  seam.SetZNear(2.0f);
  seam.SetZFar(900.0f);
  EXPECT_FLOAT_EQ(m_camera->GetFovX(), 70.0f);
  EXPECT_FLOAT_EQ(m_camera->GetNear(), 2.0f);
  EXPECT_FLOAT_EQ(m_camera->GetFar(), 900.0f);
}

// The fighter in first person hangs the camera below its eye dummy and
// takes it off again in third person.
TEST_F(CameraTest, TheFighterHangsTheCameraBelowItsEyeAndTakesItOff) {
  // Waypoint 1 links to 2, so the track started at the end of this test really enters track mode.
  Build({MakeWaypoint(1, 0, 0, 0, {2}), MakeWaypoint(2, 640, 0, 0, {})});
  CActor fighter(m_scene.get());
  const float one[3] = {1.0f, 1.0f, 1.0f};
  const float eye[3] = {0.0f, 100.0f, 0.0f};
  const float facing[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  ASSERT_NE(fighter.AddDummyPoint(Engine::HashName("Camera"), -1, one, eye, facing), 0);
  const float at[3] = {300.0f, 0.0f, 50.0f};
  fighter.SetPosition(at);
  fighter.Update(0.0f);
  IPlayerCamera& seam = *m_camera;
  m_camera->SetDeriveUp(0);
  // The camera ends up at the fighter's position plus the dummy's offset: (300, 0, 50) + (0, 100,
  // 0) = (300, 100, 50).
  seam.AttachBelow(&fighter, Engine::HashName("Camera"));
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeAttached);
  ExpectVector(m_camera->GetPosition(), 300.0f, 100.0f, 50.0f);
  EXPECT_FALSE(seam.IsFollowingTrack());
  seam.SetZoom(2.0f, 0.5f);
  EXPECT_TRUE(m_camera->IsZooming());

  seam.Detach();
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  ExpectVector(m_camera->GetPosition(), 300.0f, 100.0f, 50.0f);
  // Having no actor to hang below leaves the camera free.
  seam.AttachBelow(nullptr, 0);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  m_camera->SetWaypointTrack(1, 1.0f, 1);
  EXPECT_TRUE(seam.IsFollowingTrack());
}

// Update copies the node's pose to both receivers. The listener gets the same world units as the
// engine camera, with no scaling between them.
TEST_F(CameraTest, TheEngineCameraAndTheListenerTakeThePoseOfTheNode) {
  Build({});
  const float at[3] = {64.0f, 128.0f, -32.0f};
  const float west[3] = {-1.0f, 0.0f, 0.0f};
  m_camera->SetPosition(at, 0);
  m_camera->SetDirection(west, 0);
  m_camera->Update(1.0f / 30.0f);
  Engine::CCamera3D* engineCamera = m_scene->GetCamera();
  ExpectVector(engineCamera->GetPosition(), 64.0f, 128.0f, -32.0f);
  ExpectVector(engineCamera->GetDirection(), -1.0f, 0.0f, 0.0f);
  ExpectVector(engineCamera->GetUp(), 0.0f, 1.0f, 0.0f);
  ASSERT_NE(m_pOutput, nullptr);
  const platform::SAudioVector& listener = m_pOutput->GetListenerPosition();
  const float heard[3] = {listener.x, listener.y, listener.z};
  ExpectVector(heard, 64.0f, 128.0f, -32.0f);
  const platform::SAudioVector& forward = m_pOutput->GetListenerForward();
  const float ahead[3] = {forward.x, forward.y, forward.z};
  ExpectVector(ahead, -1.0f, 0.0f, 0.0f);
}

TEST_F(CameraTest, WithDeriveUpClearedTheLastUpStaysWhileTheNodeTurns) {
  Build({});
  // Looking down along (0, -0.6, 0.8), the derived up is (0, 0.8, 0.6): of unit length and at
  // right angles, since -0.48 + 0.48 = 0.
  const float down[3] = {0.0f, -0.6f, 0.8f};
  m_camera->SetDirection(down, 0);
  m_camera->Update(0.0f);
  const float derived[3] = {0.0f, 0.8f, 0.6f};
  ExpectVector(m_scene->GetCamera()->GetUp(), derived[0], derived[1], derived[2]);
  m_camera->SetDeriveUp(0);
  const float level[3] = {1.0f, 0.0f, 0.0f};
  // A level view would derive (0, 1, 0). The old tilted up shows that the turn did not refresh it,
  // and the listener follows the same kept vector.
  m_camera->SetDirection(level, 0);
  m_camera->Update(0.0f);
  ExpectVector(m_scene->GetCamera()->GetUp(), derived[0], derived[1], derived[2]);
  const platform::SAudioVector& up = m_pOutput->GetListenerUp();
  const float heardUp[3] = {up.x, up.y, up.z};
  ExpectVector(heardUp, derived[0], derived[1], derived[2]);
  m_camera->SetDeriveUp(1);
  m_camera->Update(0.0f);
  ExpectVector(m_scene->GetCamera()->GetUp(), 0.0f, 1.0f, 0.0f);
}

TEST_F(CameraTest, AnUnknownWaypointEndsTheTrackAndLeavesTheCameraWhereItIs) {
  Build({MakeWaypoint(1, 0, 0, 0, {2}), MakeWaypoint(2, 640, 0, 0, {})});
  m_camera->SetWaypointTrack(1, 1.0f, 1);
  Run(3);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeTrack);
  // A copy of the three values, since the pointer may show the camera's later position.
  const std::vector<float> before(m_camera->GetPosition(), m_camera->GetPosition() + 3);
  // An id that the design lacks ends the running track: the mode turns free, the target becomes -1
  // and later updates move nothing.
  m_camera->SetWaypointTrack(99, 1.0f, 1);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  EXPECT_EQ(m_camera->GetTrackTargetId(), -1);
  Run(3);
  ExpectVector(m_camera->GetPosition(), before[0], before[1], before[2]);
}

TEST_F(CameraTest, AWaypointWithoutLinksPlacesTheCameraOutsideTrackMode) {
  Build({MakeWaypoint(5, 10, 20, 30, {})});
  m_camera->SetWaypointTrack(5, 3.0f, 0);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  ExpectVector(m_camera->GetPosition(), 10.0f, 20.0f, 30.0f);

  // Attached, the placement is forced and the mode stays attached.
  Engine::CSceneNode* head = m_scene->CreateSceneNode("Head");
  m_scene->GetRootNode()->AttachChild(head);
  m_camera->Attach(head);
  // An unforced move would be ignored here, so reaching the waypoint shows that the placement
  // overrides the parent.
  m_camera->SetWaypointTrack(5, 3.0f, 0);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeAttached);
  ExpectVector(m_camera->GetPosition(), 10.0f, 20.0f, 30.0f);
}

TEST_F(CameraTest, StandingOnAWaypointKeepsTheOldDirection) {
  // Waypoint 2 lies toward +x and waypoint 3 toward +z, so a turn to either would show against the
  // starting direction of -x.
  Build({MakeWaypoint(1, 100, 0, 0, {2, 3}), MakeWaypoint(2, 200, 0, 0, {}), MakeWaypoint(3, 100, 0, 500, {})});
  const float west[3] = {-1.0f, 0.0f, 0.0f};
  m_camera->SetDirection(west, 0);
  m_camera->SetWaypointTrack(1, 0.0f, 1);  // the level's "SetCameraWaypoint(1)"
  Run(30);
  ExpectVector(m_camera->GetPosition(), 100.0f, 0.0f, 0.0f);
  ExpectVector(m_camera->GetDirection(), -1.0f, 0.0f, 0.0f);
}

TEST_F(CameraTest, AWaypointScriptRunsOncePerArrivalAndNoScriptPrintsNothing) {
  // 1 -> 2 (script 7) -> 3 (no script) -> 4 (script 7), 70 units apart.
  Build({MakeWaypoint(1, 0, 0, 0, {2}), MakeWaypoint(2, 70, 0, 0, {3}, 7), MakeWaypoint(3, 140, 0, 0, {4}),
         MakeWaypoint(4, 210, 0, 0, {}, 7)});
  m_camera->SetWaypointTrack(1, 2.0f, 1);
  // 2 m/s at 1/30 s is 4.27 units a step: 16 steps toward waypoint 2, then
  // a step that would overshoot it more than the last stood short.
  Run(17);
  // After 16 steps the camera stands at 16 x 4.267 = 68.27, 1.73 short of 70. The 17th would reach
  // 72.53, 2.53 past it, so the camera counts as arrived and the script runs in that update.
  EXPECT_EQ(g_nScriptRuns, 1);
  // The camera's script run prints a blank line, a header with the script's id and a pair of
  // braces. The counting action adds nothing between them.
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"", "Waypoint Script 7", "{", "}"}));
  EXPECT_EQ(m_camera->GetTrackTargetId(), 3);
  m_console.m_Lines.clear();
  Run(20);
  EXPECT_EQ(m_camera->GetTrackTargetId(), 4);
  EXPECT_TRUE(ConsoleLines().empty());  // waypoint 3 has no script
  Run(60);
  // The last waypoint: reached once, its script once; the camera stays.
  EXPECT_EQ(g_nScriptRuns, 2);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeTrack);
  EXPECT_EQ(m_camera->IsArrived(), 1);
  const float* at = m_camera->GetPosition();
  // Arrival is judged by whole steps, so the camera may stop up to one step, 64 x 2 / 30 = 4.27
  // units, from the waypoint.
  EXPECT_NEAR(at[0], 210.0f, 64.0f * 2.0f / 30.0f);
}

TEST_F(CameraTest, AnInactiveNextWaypointHoldsTheCameraUntilItIsActive) {
  // Waypoint 3 has flags of 0 and so starts inactive, while waypoint 2 carries the counting
  // script.
  Build({MakeWaypoint(1, 0, 0, 0, {2}), MakeWaypoint(2, 70, 0, 0, {3}, 7), MakeWaypoint(3, 140, 0, 0, {}, -1, 0)});
  m_camera->SetWaypointTrack(1, 2.0f, 1);
  Run(40);
  EXPECT_EQ(m_camera->IsArrived(), 1);
  // While it waits, the camera counts as arrived and keeps the waypoint it stands at as its
  // target. Its script has run once and is not repeated on each waiting update.
  EXPECT_EQ(m_camera->GetTrackTargetId(), 2);
  const float held = m_camera->GetPosition()[0];
  Run(20);
  EXPECT_FLOAT_EQ(m_camera->GetPosition()[0], held);
  EXPECT_EQ(g_nScriptRuns, 1);
  // The flag is changed in the loaded design. The camera looks at it again on its next update and
  // leaves without a new call to start the track.
  m_design.FindWaypoint(3)->m_uFlags = SDesignWaypoint::kFlagActive;
  m_camera->Update(1.0f / 30.0f);
  EXPECT_EQ(m_camera->IsArrived(), 0);
  EXPECT_EQ(m_camera->GetTrackTargetId(), 3);
  Run(5);
  EXPECT_GT(m_camera->GetPosition()[0], held);
  EXPECT_EQ(g_nScriptRuns, 1);
}

TEST_F(CameraTest, AScriptThatStartsAnotherTrackIsNotOverruled) {
  // Waypoint 2's script starts the track on waypoint 1 again.
  Build({MakeWaypoint(1, 0, 0, 0, {2}), MakeWaypoint(2, 70, 0, 0, {3}, 8), MakeWaypoint(3, 140, 0, 0, {})});
  m_camera->SetWaypointTrack(1, 2.0f, 1);
  // The 17th update is the arrival at waypoint 2, so the checks see the state straight after its
  // script. Going on to waypoint 3 once the script returned would undo the restart, which has put
  // the camera back at the origin with waypoint 2 as its target.
  Run(17);
  EXPECT_EQ(m_camera->GetTrackTargetId(), 2);
  EXPECT_EQ(m_camera->IsArrived(), 0);
  ExpectVector(m_camera->GetPosition(), 0.0f, 0.0f, 0.0f);
}

TEST_F(CameraTest, TheTurnEndsExactlyTowardTheLookWaypoint) {
  // Start 1 walks toward 2 and looks toward 3; the camera starts facing 3.
  Build({MakeWaypoint(1, 0, 0, 0, {2, 3}), MakeWaypoint(2, 0, 0, 6400, {}), MakeWaypoint(3, 640, 0, 0, {})});
  // With a last argument of 0 the camera faces the look waypoint from the start.
  m_camera->SetWaypointTrack(1, 1.0f, 0);
  ExpectVector(m_camera->GetDirection(), 1.0f, 0.0f, 0.0f);
  const float away[3] = {0.0f, 0.0f, 1.0f};
  // Turned a quarter away from waypoint 3, so that the coming updates have a turn to make.
  m_camera->SetDirection(away, 0);
  for (int update = 1; update <= CCamera::kTurnSteps; ++update) {
    m_camera->Update(1.0f / 30.0f);
    EXPECT_EQ(m_camera->GetTurnCount(), update);
    // The first update of a leg takes none of the turn; it eases in after.
    if (update == 1) {
      ExpectVector(m_camera->GetDirection(), 0.0f, 0.0f, 1.0f, 1e-5f);
    } else if (update == 2) {
      // The second update mixes 1 part of the new direction with 23 parts of the old one.
      // Normalised, its x is 1 / sqrt(1 + 23 x 23) = 0.0434.
      EXPECT_NEAR(m_camera->GetDirection()[0], 1.0f / std::sqrt(1.0f + 23.0f * 23.0f), 1e-3f);
    }
  }
  // From the 24th step of the turn on it looks straight at the waypoint.
  for (int update = 0; update < 3; ++update) {
    m_camera->Update(1.0f / 30.0f);
    EXPECT_EQ(m_camera->GetTurnCount(), CCamera::kTurnSteps);
    const float* at = m_camera->GetPosition();
    // Worked out anew from the current position, because the camera walks along +z while it looks
    // and the direction to waypoint 3 shifts with each step.
    float toward[3] = {640.0f - at[0], -at[1], -at[2]};
    const float length = std::sqrt(toward[0] * toward[0] + toward[1] * toward[1] + toward[2] * toward[2]);
    ExpectVector(m_camera->GetDirection(), toward[0] / length, toward[1] / length, toward[2] / length, 1e-5f);
  }
}

TEST_F(CameraTest, ANodeDestroyedUnderTheCameraIsMadeAgainFreeAtTheLastPose) {
  Build({});
  Engine::CSceneNode* body = m_scene->CreateSceneNode("Body");
  Engine::CSceneNode* head = m_scene->CreateSceneNode("Head");
  m_scene->GetRootNode()->AttachChild(body);
  body->AttachChild(head);
  const float at[3] = {1.0f, 2.0f, 3.0f};
  body->SetPosition(at, 1);
  m_camera->Attach(head);
  // This update runs with the head still alive, so the camera has seen the pose (1, 2, 3) that it
  // must fall back on.
  m_camera->Update(0.0f);
  // The parent goes alone: the camera's node is left without a parent.
  m_scene->DestroySceneNode(head);
  m_camera->Update(0.0f);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  ExpectVector(m_camera->GetPosition(), 1.0f, 2.0f, 3.0f);
  // A whole tree destroyed with the camera's node in it, as an unloaded
  // actor does: the camera makes its node again.
  m_camera->Attach(body);
  m_camera->Update(0.0f);
  Engine::CSceneNode* node = m_camera->GetSceneNode();
  // Detached and destroyed by hand, the node goes just as it would with its tree. The pointer in
  // node is dead after that, so the checks look the new node up by name.
  body->DetachChild(node);
  m_scene->DestroySceneNode(node);
  m_scene->DestroySceneNode(body);
  m_camera->Update(0.0f);
  EXPECT_NE(m_scene->FindSceneNode(Engine::HashName("MainCamera")), nullptr);
  EXPECT_EQ(m_camera->GetMode(), CCamera::kModeFree);
  ExpectVector(m_camera->GetPosition(), 1.0f, 2.0f, 3.0f);
  // The camera owns the node it made again, and its destructor takes it out of the scene.
  m_camera.reset();
  EXPECT_EQ(m_scene->FindSceneNode(Engine::HashName("MainCamera")), nullptr);
}

}  // namespace
