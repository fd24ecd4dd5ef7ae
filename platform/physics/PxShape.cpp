/*
 * Wraps one triangle-mesh geometry in a Bullet collision object and keeps that object's flags,
 * transform and world membership in line with the shape's own state. The constructor takes
 * references to the mesh and material and the destructor gives them back. The actor drives
 * addToWorld, removeFromWorld and updateWorldTransform, and m_world records whether the object is
 * currently in a world. Scene queries are screened by passesQuery, which reads the shape's flags
 * and filter words rather than Bullet's.
 */
#include "platform/physics/PxShape.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/physics/PxActorType.h"
#include "platform/physics/PxMaterial.h"
#include "platform/physics/PxRigidActor.h"
#include "platform/physics/PxTriangleMesh.h"

namespace physx {

namespace {

btTransform ToBullet(const PxTransform& pose) {
  return btTransform(btQuaternion(pose.q.x, pose.q.y, pose.q.z, pose.q.w), btVector3(pose.p.x, pose.p.y, pose.p.z));
}

}  // namespace

PxShape::PxShape(PxRigidActor& actor, const PxTriangleMeshGeometry& geometry, PxMaterial& material,
                 const PxTransform& localPose)
    : m_actor(actor), m_geometry(geometry), m_material(material), m_localPose(localPose) {
  m_geometry.triangleMesh->acquireReference();
  m_material.acquireReference();
  btBvhTriangleMeshShape* meshShape = m_geometry.triangleMesh->getBulletShape();
  btCollisionShape* collisionShape = meshShape;
  if (!m_geometry.scale.isIdentity()) {
    const PxVec3& s = m_geometry.scale.scale;
    // The scale sits in a wrapper of this shape's own, so the mesh's Bullet shape stays unchanged
    // and can serve other shapes at other scales. The wrapper does not own the mesh shape
    // underneath.
    m_scaledShape = std::make_unique<btScaledBvhTriangleMeshShape>(meshShape, btVector3(s.x, s.y, s.z));
    collisionShape = m_scaledShape.get();
  }
  m_object = std::make_unique<btCollisionObject>();
  m_object->setCollisionShape(collisionShape);
  m_object->setUserPointer(this);
  m_object->setFriction(material.getDynamicFriction());
  m_object->setRestitution(material.getRestitution());
  if (actor.getType() == PxActorType::eRIGID_STATIC) {
    m_object->setCollisionFlags(m_object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  applySimulationFlag();
  m_object->setWorldTransform(ToBullet(actor.getGlobalPose() * m_localPose));
}

// Teardown runs from user to used: the world points at the object, the object at the collision
// shape, and the scaled wrapper at the mesh's shape. The explicit resets matter because members
// would otherwise be destroyed after this body, when the mesh reference is already given back.
PxShape::~PxShape() {
  removeFromWorld();
  m_object.reset();
  m_scaledShape.reset();
  m_geometry.triangleMesh->releaseReference();
  m_material.releaseReference();
}

bool PxShape::getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const {
  if (m_geometry.getType() != PxGeometryType::eTRIANGLEMESH) return false;
  geometry = m_geometry;
  return true;
}

uint32_t PxShape::getMaterials(PxMaterial** buffer, uint32_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = &m_material;
  return 1;
}

void PxShape::setLocalPose(const PxTransform& pose) {
  m_localPose = pose;
  updateWorldTransform();
}

void PxShape::setFlag(PxShapeFlag::Enum flag, bool value) {
  m_flags = value ? (m_flags | flag) : (m_flags & ~static_cast<PxShapeFlags>(flag));
  applySimulationFlag();
}

// The actor's list owns this shape, so it is destroyed during the call and must not be used
// afterwards.
void PxShape::release() { m_actor.releaseShape(this); }

bool PxShape::passesQuery(const PxSceneQueryFilterData& filter) const {
  if ((m_flags & PxShapeFlag::eSCENE_QUERY_SHAPE) == 0) return false;
  const PxSceneQueryFilterFlags kind = m_actor.getType() == PxActorType::eRIGID_STATIC
                                           ? PxSceneQueryFilterFlag::eSTATIC
                                           : PxSceneQueryFilterFlag::eDYNAMIC;
  if ((filter.flags & kind) == 0) return false;
  // One shared bit in one word is enough. A query word0 of 6 passes a shape word0 of 4 (6 & 4 = 4)
  // but not 1 (6 & 1 = 0) when the other words are zero. An all-zero query skips the test, while a
  // shape with all-zero words fails any other query.
  const PxFilterData& q = filter.data;
  if (q.isZero()) return true;
  return ((q.word0 & m_queryFilter.word0) | (q.word1 & m_queryFilter.word1) | (q.word2 & m_queryFilter.word2) |
          (q.word3 & m_queryFilter.word3)) != 0;
}

void PxShape::updateWorldTransform() {
  m_object->setWorldTransform(ToBullet(m_actor.getGlobalPose() * m_localPose));
  // The broadphase box is computed from the transform, so it is refreshed after the transform is
  // set.
  if (m_world != nullptr) m_world->updateSingleAabb(m_object.get());
}

void PxShape::addToWorld(btCollisionWorld& world) {
  if (m_world != nullptr) return;
  m_world = &world;
  const bool isStatic = m_actor.getType() == PxActorType::eRIGID_STATIC;
  const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
  // All bits but the static one, so static objects form no pairs with each other. Bullet wants
  // both group and mask tests to pass, and a moving object against a static one passes both.
  const int mask = isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                            : btBroadphaseProxy::AllFilter;
  world.addCollisionObject(m_object.get(), group, mask);
}

void PxShape::removeFromWorld() {
  if (m_world == nullptr) return;
  m_world->removeCollisionObject(m_object.get());
  m_world = nullptr;
}

// Switching simulation off only drops the contact response; the object stays in the world, where
// queries can still find it.
void PxShape::applySimulationFlag() {
  int flags = m_object->getCollisionFlags();
  if ((m_flags & PxShapeFlag::eSIMULATION_SHAPE) != 0) {
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  } else {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  m_object->setCollisionFlags(flags);
}

}  // namespace physx
