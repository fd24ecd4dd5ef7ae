#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "platform/physics/controller/PxControllerSweep.h"

namespace {

// The fighter's capsule, standing on the floor.
constexpr float kCrowdRadius = 19.264f;
constexpr float kCrowdHalfHeight = 0.5f * (108.864f - 2.0f * kCrowdRadius);
constexpr float kCrowdCentreY = kCrowdHalfHeight + kCrowdRadius + 1.0f;

struct SCrowd {
  const char* name;
  int perSide;
  // Between neighbours' axes; below twice the radius they overlap.
  float spacing;
  // Given to the sweep: how far its later casts may reach.
  float reach;
};

// Sparse, pressed (each capsule overlapping its neighbours, the sweep
// starting inside four of them), and more capsules near the move than the
// sweep keeps.
const SCrowd kCrowds[] = {
    {"Sparse", 4, 130.0f, 40.0f},
    {"Pressed", 12, 36.0f, 40.0f},
    {"MoreThanItKeeps", 14, 36.0f, 1000.0f},
    {"NoReach", 12, 36.0f, 0.0f},
};

void PrintTo(const SCrowd& crowd, std::ostream* out) { *out << crowd.name; }

class ControllerSweep : public PhysicsWorld, public ::testing::WithParamInterface<SCrowd> {
 protected:
  void SetUp() override {
    PhysicsWorld::SetUp();
    AddStatic(Cook(SFloorMesh().Desc()));
  }
  void TearDown() override {
    PxControllerSweep::setShortcuts(true);
    PxControllerSweep::setExactCapsules(true);
    PhysicsWorld::TearDown();
  }

  // Upright capsules in a square round the origin.
  void AddCrowd(const SCrowd& crowd) {
    const float half = 0.5f * static_cast<float>(crowd.perSide - 1) * crowd.spacing;
    const PxQuat upright(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
    for (int i = 0; i < crowd.perSide * crowd.perSide; ++i) {
      const PxVec3 at(static_cast<float>(i % crowd.perSide) * crowd.spacing - half, kCrowdCentreY,
                      static_cast<float>(i / crowd.perSide) * crowd.spacing - half);
      PxRigidStatic* actor = m_physics->createRigidStatic(PxTransform(at, upright));
      ASSERT_NE(actor->createShape(PxCapsuleGeometry(kCrowdRadius, kCrowdHalfHeight), *m_material), nullptr);
      m_scene->addActor(*actor);
    }
  }

  btCapsuleShape m_volume{kCrowdRadius, 2.0f * kCrowdHalfHeight};
};

struct SSweepCast {
  PxExtendedVec3 from;
  PxVec3 dir;
  float distance;
};

// A move's casts: up, sideways in every direction near and far (beyond the
// reach of the first), and down, from where the last one stopped.
std::vector<SSweepCast> MoveCasts() {
  std::vector<SSweepCast> casts;
  const PxExtendedVec3 start(0.4, kCrowdCentreY, -0.3);
  casts.push_back({start, PxVec3(0, 1, 0), 31.36f});
  for (int i = 0; i < 16; ++i) {
    const float angle = 0.3927f * static_cast<float>(i);
    const PxVec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    for (float distance : {3.0f, 60.0f, 400.0f}) casts.push_back({start, dir, distance});
  }
  casts.push_back({start, PxVec3(0, -1, 0), 62.72f});
  casts.push_back({PxExtendedVec3(300.0, kCrowdCentreY, 0.2), PxVec3(-1, 0, 0), 150.0f});
  return casts;
}

// Touches the same shape at the same place as the world's own sweep, to
// the bit, whatever the neighbourhood the sweep gathered first.
TEST_P(ControllerSweep, MeetsWhatTheWorldsSweepMeetsInTheSameOrder) {
  const SCrowd& crowd = GetParam();
  AddCrowd(crowd);
  const std::vector<SSweepCast> casts = MoveCasts();
  std::vector<PxControllerSweep::SHit> plain(casts.size());
  std::vector<bool> plainTouched(casts.size());
  PxControllerSweep::setShortcuts(false);
  for (size_t i = 0; i < casts.size(); ++i) {
    const PxControllerSweep sweep(m_scene->getBulletWorld(), m_volume, PxQuat(0, 0, 0, 1), nullptr,
                                  PxSceneQueryFilterData());
    plainTouched[i] = sweep.cast(casts[i].from, casts[i].dir, casts[i].distance, plain[i]);
  }
  PxControllerSweep::setShortcuts(true);
  PxControllerSweep::setExactCapsules(false);
  PxControllerSweep sweep(m_scene->getBulletWorld(), m_volume, PxQuat(0, 0, 0, 1), nullptr,
                          PxSceneQueryFilterData());
  sweep.setReach(PxVec3(crowd.reach, 2.0f * crowd.reach, crowd.reach));
  int touched = 0;
  for (size_t i = 0; i < casts.size(); ++i) {
    SCOPED_TRACE(i);
    PxControllerSweep::SHit hit;
    ASSERT_EQ(sweep.cast(casts[i].from, casts[i].dir, casts[i].distance, hit), plainTouched[i]);
    if (!plainTouched[i]) continue;
    ++touched;
    EXPECT_EQ(hit.shape, plain[i].shape);
    EXPECT_EQ(hit.distance, plain[i].distance);
    EXPECT_EQ(hit.normal.x, plain[i].normal.x);
    EXPECT_EQ(hit.normal.y, plain[i].normal.y);
    EXPECT_EQ(hit.normal.z, plain[i].normal.z);
    EXPECT_EQ(hit.face, plain[i].face);
  }
  EXPECT_GE(touched, 12);
}

INSTANTIATE_TEST_SUITE_P(Crowds, ControllerSweep, ::testing::ValuesIn(kCrowds),
                         [](const ::testing::TestParamInfo<SCrowd>& info) { return std::string(info.param.name); });

}  // namespace
