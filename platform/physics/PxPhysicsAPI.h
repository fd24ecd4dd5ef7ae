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
#include "platform/physics/PxActorType.h"
#include "platform/physics/PxBoxGeometry.h"
#include "platform/physics/PxCapsuleController.h"
#include "platform/physics/PxCapsuleControllerDesc.h"
#include "platform/physics/PxCapsuleGeometry.h"
#include "platform/physics/PxControllerManager.h"
#include "platform/physics/PxCooking.h"
#include "platform/physics/PxDefaultAllocator.h"
#include "platform/physics/PxFilterData.h"
#include "platform/physics/PxFoundation.h"
#include "platform/physics/PxMaterial.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/PxRaycastHit.h"
#include "platform/physics/PxRigidBodyExt.h"
#include "platform/physics/PxRigidDynamic.h"
#include "platform/physics/PxRigidStatic.h"
#include "platform/physics/PxScene.h"
#include "platform/physics/PxShape.h"
#include "platform/physics/PxSphereGeometry.h"
#include "platform/physics/PxTriangleMesh.h"
#include "platform/physics/PxTriangleMeshGeometry.h"
#include "platform/physics/PxUserControllerHitReport.h"
