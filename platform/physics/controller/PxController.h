#pragma once
// A character controller: a volume that the game moves by displacements,
// which climbs steps up to its step offset, slides along walls and slopes
// steeper than its slope limit, settles on the ground, and reports what it
// touched as collision flags (PxControllerFlag) and to its hit report.
//
// A move is made of three sweeps of the volume grown by the contact offset:
// up (the step offset when moving sideways, and any upward part of the
// move), sideways (sliding along what stops it, a few times), and down (the
// step offset back, any downward part, and on the ground a step's depth
// more, so that stairs and slopes down are followed). A step that ends on a slope too
// steep to walk is taken back and the move made again without it. Only
// scene-query shapes that the move's filters let through stop it; moves
// never push.
//
// Among the scene's actors the controller is a kinematic moving body with a
// capsule shape (`getActor`): moving bodies bounce off it, ray casts and
// overlap tests find it (its query filter words are zero, so masked rays
// pass it), and other controllers' moves stop at it when they look at
// moving bodies. Positions are in double precision; other values are in map
// units. Release every controller, or purge its manager, before its scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/controller/PxControllerFilters.h"
#include "platform/physics/controller/PxControllerFlag.h"
#include "platform/physics/controller/PxControllerShapeType.h"
#include "platform/physics/math/PxExtendedVec3.h"
#include "platform/physics/math/PxQuat.h"
#include "platform/physics/math/PxVec3.h"

class btConvexShape;

namespace physx {

class PxControllerDesc;
class PxControllerManager;
class PxControllerSweep;
class PxMaterial;
// The layer has no obstacle contexts; moves take none.
class PxObstacleContext;
class PxPhysics;
class PxRigidDynamic;
class PxScene;
class PxUserControllerHitReport;

class PxController {
 public:
  PxController(const PxController&) = delete;
  PxController& operator=(const PxController&) = delete;

  virtual PxControllerShapeType::Enum getType() const = 0;

  // Moves by `disp`; sideways remainders shorter than `minDist` are dropped.
  // The elapsed time is accepted for the call's shape (the layer has nothing
  // that needs it). A displacement or distance that is not finite, or an
  // obstacle context, is reported and the controller stays: 0.
  PxControllerFlags move(const PxVec3& disp, float minDist, float elapsedTime, const PxControllerFilters& filters,
                         const PxObstacleContext* obstacles = nullptr);
  // The flags of the last move.
  PxControllerFlags getCollisionFlags() const { return m_flags; }

  // Places the centre there without looking at what is in the way; a
  // position that is not finite is reported and refused (false).
  bool setPosition(const PxExtendedVec3& position);
  const PxExtendedVec3& getPosition() const { return m_position; }
  // The bottom of the volume with its contact offset: the centre less the
  // up direction times the volume's half extent along it and the offset.
  bool setFootPosition(const PxExtendedVec3& position);
  PxExtendedVec3 getFootPosition() const;

  PxRigidDynamic* getActor() const { return m_actor; }
  PxScene* getScene() const { return m_scene; }

  // Values out of range (as in PxControllerDesc) are reported and ignored.
  void setStepOffset(float offset);
  float getStepOffset() const { return m_stepOffset; }
  void setContactOffset(float offset);
  float getContactOffset() const { return m_contactOffset; }
  void setSlopeLimit(float slopeLimit);
  float getSlopeLimit() const { return m_slopeLimit; }
  // Normalised; the volume turns with it.
  void setUpDirection(const PxVec3& up);
  PxVec3 getUpDirection() const { return m_up; }

  void* getUserData() const { return m_userData; }
  void setUserData(void* userData) { m_userData = userData; }

  // Takes the actor out of the scene and frees the controller.
  void release();

  // The layer's own plumbing: makes the actor and puts it in the scene;
  // false, with a report, when the actor takes no shape.
  bool createActor();

 protected:
  // The desc has been checked by the manager.
  PxController(PxControllerManager& manager, PxPhysics& physics, PxScene& scene, const PxControllerDesc& desc);
  virtual ~PxController();

  // Half the volume's extent along the up direction, without the contact
  // offset.
  virtual float getHalfExtent() const = 0;
  // The volume grown by the contact offset, along its own y axis.
  virtual std::unique_ptr<btConvexShape> makeSweepVolume() const = 0;
  // Gives the actor its shape for the current sizes (the old one goes).
  virtual bool shapeActor() = 0;
  // Sizes changed: the sweep volume and the actor's shape follow. False,
  // with the old shape gone, when the actor takes no shape.
  bool volumeChanged();
  // The rotation from the volume's own y axis to the up direction.
  PxQuat getVolumeRotation() const;
  PxMaterial& getMaterial() const { return m_material; }
  void report(const char* message) const;

 private:
  struct SPass;
  struct STouch;
  // Fills m_touches with what the try touched.
  SPass moveOnce(const PxControllerSweep& sweep, const PxVec3& disp, float minDist, bool mayStep);
  bool isWalkable(const PxVec3& normal) const;
  float getSkin() const;
  void placeActor(bool teleport);

  PxControllerManager& m_manager;
  PxPhysics& m_physics;
  PxScene* m_scene;
  PxRigidDynamic* m_actor = nullptr;
  PxMaterial& m_material;
  std::unique_ptr<btConvexShape> m_sweepVolume;
  PxExtendedVec3 m_position;
  PxVec3 m_up;
  float m_slopeLimit;
  float m_contactOffset;
  float m_stepOffset;
  PxUserControllerHitReport* m_callback;
  void* m_userData;
  PxControllerFlags m_flags = 0;
  // The touches of the latest try, kept so that moves do not allocate.
  std::vector<STouch> m_touches;
};

}  // namespace physx
