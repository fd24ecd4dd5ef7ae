/*
 * Gives a living object a rigid body in the physics scene and copies the body's pose back to the
 * actor. Build reads the row into m_Desc, makes the body, its material and its shape, sets mass
 * and launch velocities, and adds the body to the scene last. From then on LogicFrame follows the
 * body until ReleaseBody lets it go. A null m_pBody is a normal state, as for a static row, and
 * both of those methods check for it.
 */
#include "Actor/src/world/CPhysObj.h"

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/world/SPhysObjInit.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

enum EShape { kSphere = 0, kCapsule = 1, kBox = 2 };

}  // namespace

CPhysObj::CPhysObj() = default;

CPhysObj::CPhysObj(Engine::CSceneManager* manager, Engine::CSceneNode* parent) : CLivingObj(manager, parent) {}

CPhysObj::~CPhysObj() { ReleaseBody(); }

void CPhysObj::ReleaseBody() {
  // The actor's release takes it out of its scene and frees its shapes.
  if (m_pBody != nullptr) m_pBody->release();
  // Only a material made for this object is ever stored here, so the shared default material is
  // not released with it.
  if (m_pMaterial != nullptr) m_pMaterial->release();
  // Release and the destructor both come through here; the cleared pointers keep the second pass
  // from releasing anything twice.
  m_pBody = nullptr;
  m_pMaterial = nullptr;
}

void CPhysObj::Release() {
  ReleaseBody();
  CLivingObj::Release();
}

bool CPhysObj::CreateShape(physx::PxMaterial& material) {
  const float* size = m_Desc.m_afSizes;
  physx::PxShape* shape = nullptr;
  switch (m_Desc.m_nShapeType) {
    case kSphere:
      shape = m_pBody->createShape(physx::PxSphereGeometry(size[0]), material);
      break;
    case kCapsule:
      // The first size is the radius, the second half the distance between the cap centres: 2 and
      // 5 give a capsule 14 long.
      shape = m_pBody->createShape(physx::PxCapsuleGeometry(size[0], size[1]), material);
      break;
    case kBox:
      // A row without a third size is a box square in its last two.
      shape =
          m_pBody->createShape(physx::PxBoxGeometry(size[0], size[1], size[2] > 0.0f ? size[2] : size[1]), material);
      break;
    default:
      break;
  }
  return shape != nullptr;
}

int32_t CPhysObj::Build(const SGameObjInit* init, CRID crid) {
  int32_t status = CLivingObj::Build(init, crid);
  if (status < 0) return status;
  const auto* record = dynamic_cast<const SPhysObjInit*>(init);
  if (record == nullptr) return kGameObjInvalidArgument;
  if (record->m_nDummyID == 0) return 1;
  ReleaseBody();
  status = FillDummyDesc(ActiveGameSystem()->GetTableMng(), record->m_nDummyID, &m_Desc);
  if (status < 0 || m_Desc.m_nStatic != 0) return status;

  physx::PxPhysics* physics = GetPxPhysics();
  physx::PxScene* scene = GetPxScene();
  const physx::PxVec3 position(record->m_vPos[0], record->m_vPos[1], record->m_vPos[2]);
  m_pBody =
      physics != nullptr && scene != nullptr ? physics->createRigidDynamic(physx::PxTransform(position)) : nullptr;
  if (m_pBody == nullptr) {
    GameLog("Error: CPhysObj::Build(DummyID=%d) no body could be made", int{record->m_nDummyID});
    return kGameObjFail;
  }
  physx::PxMaterial* material = GetPxDefaultMaterial();
  if (m_Desc.m_nDefaultMaterial == 0) {
    m_pMaterial = physics->createMaterial(m_Desc.m_fStaticFriction, m_Desc.m_fDynamicFriction, m_Desc.m_fRestitution);
    if (m_pMaterial != nullptr) {
      m_pMaterial->setFrictionCombineMode(static_cast<physx::PxCombineMode::Enum>(m_Desc.m_nFrictionCombine));
      m_pMaterial->setRestitutionCombineMode(static_cast<physx::PxCombineMode::Enum>(m_Desc.m_nRestitutionCombine));
    }
    // A failed createMaterial leaves null here, which the check below turns into a failure that
    // also releases the body.
    material = m_pMaterial;
  }
  if (material == nullptr || !CreateShape(*material)) {
    GameLog("Error: CPhysObj::Build(DummyID=%d) shape type %d cannot be made", int{record->m_nDummyID},
            int{m_Desc.m_nShapeType});
    ReleaseBody();
    return kGameObjFail;
  }
  // Mass comes from the attached shape's volume, so the shape has to exist first. A box with half
  // extents 1, 1, 1 has volume 8 and weighs 80 at density 10.
  physx::PxRigidBodyExt::updateMassAndInertia(*m_pBody, m_Desc.m_fDensity);
  // The direction is not normalised here, so its length scales the launch too: speed 10 and scale
  // 1.5 give 15 only for a unit direction.
  const float speed = record->m_fSpeed * m_Desc.m_fLaunchSpeedScale;
  m_pBody->setLinearVelocity(physx::PxVec3(record->m_vDir[0], record->m_vDir[1], record->m_vDir[2]) * speed, true);
  const float* spin = m_Desc.m_afAngularVelocity;
  m_pBody->setAngularVelocity(physx::PxVec3(spin[0], spin[1], spin[2]), true);
  m_pBody->userData = this;
  scene->addActor(*m_pBody);
  return status;
}

void CPhysObj::LogicFrame(float dt) {
  // A sleeping body does not move, so the last copied pose still holds; while it is awake, its
  // pose overwrites the actor's each frame.
  if (m_pBody != nullptr && !m_pBody->isSleeping()) {
    const physx::PxTransform pose = m_pBody->getGlobalPose();
    const float position[3] = {pose.p.x, pose.p.y, pose.p.z};
    const float orientation[4] = {pose.q.x, pose.q.y, pose.q.z, pose.q.w};
    SetPosition(position);
    SetOrientation(orientation);
  }
  CLivingObj::LogicFrame(dt);
}
