#pragma once
// The battle's physics world: the process-wide foundation, physics, cooking,
// default material and controller manager, the one scene, the controller hit
// report, and the fixed 1/30 s step that advances the scene. Every frame the game fetches the previous step first and
// issues at most one step last; rays and bodies are used in between.
//
// The profile zone manager, articulations, height fields, extensions and
// the CPU dispatcher of the original kit have no counterpart in the physics
// layer.
// Main thread only.
#include <cstdint>

namespace physx {
class PxAllocatorCallback;
class PxController;
class PxControllerDesc;
class PxCooking;
struct PxCookingParams;
class PxErrorCallback;
class PxFoundation;
class PxMaterial;
class PxPhysics;
class PxUserControllerHitReport;
class PxScene;
struct PxTolerancesScale;
}  // namespace physx

// The creation functions InitPhysX calls: the physics layer's own unless
// another set is installed (a test that makes one of them fail).
struct SPhysXCreators {
  physx::PxFoundation* (*createFoundation)(uint32_t version, physx::PxAllocatorCallback& allocator,
                                           physx::PxErrorCallback& errorCallback);
  physx::PxPhysics* (*createPhysics)(uint32_t version, physx::PxFoundation& foundation,
                                     const physx::PxTolerancesScale& scale, bool trackOutstandingAllocations);
  physx::PxCooking* (*createCooking)(uint32_t version, physx::PxFoundation& foundation,
                                     const physx::PxCookingParams& params);
};
// Null brings back the layer's own.
void SetPhysXCreators(const SPhysXCreators* creators);

// The fixed step, in seconds.
constexpr float kPxStepTime = 0.033333335f;

// 0, or 0x80004005 at the first failure, after releasing what it had made so
// that a later call can succeed; the step accumulator starts empty. Already
// initialised: 0, nothing new.
int32_t InitPhysX();
// Releases the scene if one is left, then the controller manager, the
// material, cooking, physics and foundation. Does nothing unless
// initialised.
void ShutdownPhysX();
// The scene with the configured gravity ("Game.xml", "Physics"); the step
// accumulator starts empty. 0x80004005 without physics or when a scene
// exists already (which is kept).
int32_t CreatePxScene();
// Waits for a step still pending, then releases the controllers still alive
// (their owners release theirs before), the scene and its actors.
void ReleasePxScene();
// Waits for the step issued in the previous frame.
void FetchPxResults();
// Adds dt to the accumulator; once it holds a whole step, takes one step off
// and simulates it (when there is a scene): 1. Otherwise 0. Never more than
// one step per call: after a slow frame the world catches up frame by frame.
int StepPxScene(float dt);
// A controller in the scene from the manager; null without the manager,
// physics or scene, or when the manager refuses the description.
physx::PxController* CreatePxController(const physx::PxControllerDesc& desc);

physx::PxPhysics* GetPxPhysics();
physx::PxCooking* GetPxCooking();
physx::PxScene* GetPxScene();
physx::PxMaterial* GetPxDefaultMaterial();
// The hit report of every player's and monster's controller: it lives as
// long as the program.
physx::PxUserControllerHitReport* GetControllerHitReport();
// The same, by the name the player and monster code use.
physx::PxUserControllerHitReport* GetPxControllerHitReport();
int IsPhysXInitialised();
float GetPxStepAccumulator();
