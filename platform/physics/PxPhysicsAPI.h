#pragma once
// The physics layer: the world objects the game asks of its physics kit
// (foundation, physics, cooking of triangle meshes, scenes stepped in fixed
// steps, materials, static actors, moving bodies with sphere, capsule and box
// shapes and their mass and inertia, triangle-mesh shapes with filter data
// and flags, ray casts) and capsule character controllers, backed by Bullet.
//
// Units. The layer has one unit of length, the map unit (64 to the metre):
// the unit of the battle map, of the BSP scene and of the configured gravity
// (-9.8 x 64). Everything handed to the layer or returned by it (mesh points,
// poses, ray origins and distances, impacts, gravity) is in map units, and
// Bullet underneath works in the same numbers: the layer never scales. The
// one conversion point is the game's bullet and ray functions, whose callers
// measure in metres: they multiply origins and distances by 64 on the way in
// and divide distances and impacts by 64 on the way out. Bullet's default
// margins and sleep speeds are metre-sized, so boxes and moving bodies set
// theirs in map units.
#include "platform/physics/actors/PxActorType.h"
#include "platform/physics/geometry/PxBoxGeometry.h"
#include "platform/physics/controller/PxCapsuleController.h"
#include "platform/physics/controller/PxCapsuleControllerDesc.h"
#include "platform/physics/geometry/PxCapsuleGeometry.h"
#include "platform/physics/controller/PxControllerManager.h"
#include "platform/physics/cooking/PxCooking.h"
#include "platform/physics/foundation/PxDefaultAllocator.h"
#include "platform/physics/scene/PxFilterData.h"
#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/scene/PxMaterial.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/scene/PxRaycastHit.h"
#include "platform/physics/actors/PxRigidBodyExt.h"
#include "platform/physics/actors/PxRigidDynamic.h"
#include "platform/physics/actors/PxRigidStatic.h"
#include "platform/physics/scene/PxScene.h"
#include "platform/physics/actors/PxShape.h"
#include "platform/physics/geometry/PxSphereGeometry.h"
#include "platform/physics/geometry/PxTriangleMesh.h"
#include "platform/physics/geometry/PxTriangleMeshGeometry.h"
#include "platform/physics/controller/PxUserControllerHitReport.h"
