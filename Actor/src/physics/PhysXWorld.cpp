/*
 * Holds the physics objects in one static record that the free functions here create, hand out and
 * release. InitPhysX comes first, then CreatePxScene; controllers need both. During a battle,
 * FetchPxResults collects the step that StepPxScene started in an earlier frame, since simulate
 * and fetchResults must alternate. The scene can be released and created again while the
 * foundation, cooking and material stay, and ShutdownPhysX takes down everything.
 */
#include "Actor/src/physics/PhysXWorld.h"

#include "Actor/src/physics/MyPxErrorCallback.h"
#include "Actor/src/physics/VoPxUserControllerHitReport.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
// The kit's numbering, kept for the creation calls.
constexpr uint32_t kTargetPlatform = 4;
constexpr uint32_t kSceneFlag = 2;

struct SPhysXWorld {
  physx::PxFoundation* foundation = nullptr;
  physx::PxPhysics* physics = nullptr;
  physx::PxCooking* cooking = nullptr;
  physx::PxMaterial* material = nullptr;
  physx::PxControllerManager* controllers = nullptr;
  physx::PxScene* scene = nullptr;
  // Becomes true only when the foundation, physics, cooking and material all exist; it says
  // nothing about a scene or a controller manager.
  bool initialised = false;
  // Frame time received but not yet simulated, in seconds.
  float accumulator = 0.0f;
  // This callback and the allocator are passed to the foundation by reference, so they live in the
  // static record and outlast it.
  MyPxErrorCallback errorCallback;
  VoPxUserControllerHitReport hitReport;
  physx::PxDefaultAllocator allocator;
};

SPhysXWorld g_world;

const SPhysXCreators kLayerCreators = {physx::PxCreateFoundation, physx::PxCreatePhysics, physx::PxCreateCooking};
// A copy, so the set passed to SetPhysXCreators need not stay alive.
SPhysXCreators g_creators = kLayerCreators;

// Releases whatever exists, newest first.
void ReleaseAll() {
  // The scene goes before the manager because ReleasePxScene still purges the controllers through
  // it.
  ReleasePxScene();
  if (g_world.controllers != nullptr) g_world.controllers->release();
  if (g_world.material != nullptr) g_world.material->release();
  if (g_world.cooking != nullptr) g_world.cooking->release();
  if (g_world.physics != nullptr) g_world.physics->release();
  if (g_world.foundation != nullptr) g_world.foundation->release();
  g_world.controllers = nullptr;
  g_world.material = nullptr;
  g_world.cooking = nullptr;
  g_world.physics = nullptr;
  g_world.foundation = nullptr;
  // Lets InitPhysX build everything again after a shutdown.
  g_world.initialised = false;
}

}  // namespace

void SetPhysXCreators(const SPhysXCreators* creators) { g_creators = creators != nullptr ? *creators : kLayerCreators; }

int32_t InitPhysX() {
  if (g_world.initialised) return 0;
  const physx::PxTolerancesScale scale;
  g_world.foundation = g_creators.createFoundation(physx::PX_PHYSICS_VERSION, g_world.allocator, g_world.errorCallback);
  // Each creation runs only if the one before it succeeded, so any failure leaves the material
  // null and the single check on it below covers the whole chain.
  if (g_world.foundation != nullptr) {
    g_world.physics = g_creators.createPhysics(physx::PX_PHYSICS_VERSION, *g_world.foundation, scale, true);
  }
  if (g_world.physics != nullptr) {
    physx::PxCookingParams params(scale);
    params.targetPlatform = kTargetPlatform;
    params.skinWidth = 0.025f;
    params.suppressTriangleMeshRemapTable = false;
    params.buildTriangleAdjacencies = false;
    g_world.cooking = g_creators.createCooking(physx::PX_PHYSICS_VERSION, *g_world.foundation, params);
  }
  if (g_world.cooking != nullptr) g_world.material = g_world.physics->createMaterial(0.5f, 0.5f, 0.1f);
  if (g_world.material == nullptr) {
    // What was made goes, so the next load starts clean.
    ReleaseAll();
    return kFail;
  }
  // Its result is not checked: without a manager there are no controllers.
  g_world.controllers = physx::PxCreateControllerManager(*g_world.foundation);
  g_world.initialised = true;
  g_world.accumulator = 0.0f;
  return 0;
}

void ShutdownPhysX() {
  if (!g_world.initialised) return;
  ReleaseAll();
}

int32_t CreatePxScene() {
  // Physics is the only requirement tested, so a scene can exist without a controller manager.
  if (g_world.scene != nullptr || g_world.physics == nullptr) return kFail;
  physx::PxSceneDesc desc(g_world.physics->getTolerancesScale());
  // Read at creation: a later change of the setting does not reach an existing scene through this
  // code.
  desc.gravity = g_GameSettings.m_vGlobalGravity;
  desc.flags |= kSceneFlag;
  g_world.scene = g_world.physics->createScene(desc);
  if (g_world.scene == nullptr) return kFail;
  // Time left from an earlier scene would bring the first step forward.
  g_world.accumulator = 0.0f;
  return 0;
}

void ReleasePxScene() {
  if (g_world.scene == nullptr) return;
  // Leaving from the pause dialog can find a step still pending.
  g_world.scene->fetchResults(true);
  // Controllers do not outlive their scene's actors.
  if (g_world.controllers != nullptr) g_world.controllers->purgeControllers();
  g_world.scene->release();
  // Cleared so that a second release, a fetch or a step finds no scene and leaves the freed one
  // alone.
  g_world.scene = nullptr;
}

void FetchPxResults() {
  if (g_world.scene != nullptr) g_world.scene->fetchResults(true);
}

// With dt 0.05 the accumulator reaches 0.05, one step is taken and about 0.0167 stays. A next
// frame of 0.02 makes about 0.0367, which gives another step and leaves about 0.0033.
int StepPxScene(float dt) {
  g_world.accumulator += dt;
  if (g_world.accumulator < kPxStepTime) return 0;
  g_world.accumulator -= kPxStepTime;
  // Without a scene the time is still used up and 1 returned, so the result tells that a step was
  // due, not that something was simulated.
  if (g_world.scene != nullptr) g_world.scene->simulate(kPxStepTime);
  return 1;
}

physx::PxController* CreatePxController(const physx::PxControllerDesc& desc) {
  // The manager may be null even after a successful InitPhysX, so it is tested here along with the
  // scene.
  if (g_world.controllers == nullptr || g_world.physics == nullptr || g_world.scene == nullptr) return nullptr;
  return g_world.controllers->createController(*g_world.physics, g_world.scene, desc);
}

physx::PxPhysics* GetPxPhysics() { return g_world.physics; }
physx::PxCooking* GetPxCooking() { return g_world.cooking; }
physx::PxScene* GetPxScene() { return g_world.scene; }
physx::PxMaterial* GetPxDefaultMaterial() { return g_world.material; }
physx::PxUserControllerHitReport* GetControllerHitReport() { return &g_world.hitReport; }
physx::PxUserControllerHitReport* GetPxControllerHitReport() { return GetControllerHitReport(); }
int IsPhysXInitialised() { return g_world.initialised ? 1 : 0; }
// The remainder after the last step, below one step unless slow frames have left a backlog.
float GetPxStepAccumulator() { return g_world.accumulator; }
