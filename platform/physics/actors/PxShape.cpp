/*
 * Builds the Bullet collision shape for a geometry and, for a static actor, a collision object
 * that carries it into the world. A moving body's shape has no such object, since the rigid body
 * stands for all its shapes, so a null m_object tells the two cases apart throughout. Edits are
 * stored first and then passed to that object or to the actor's shapesChanged. The static lookups
 * go the other way, from a Bullet object through its user pointer and tag back to a shape.
 */
#include "platform/physics/actors/PxShape.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

#include "platform/physics/actors/PxActorType.h"
#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/scene/PxMaterial.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/actors/PxRigidActor.h"
#include "platform/physics/geometry/PxTriangleMesh.h"

namespace physx {

namespace {

// Bullet's default convex margin is 0.04 of a metre-sized world; in map
// units (64 to the metre) that is 2.56. A box keeps its outer size, so its
// margin must stay well inside its smallest half extent.
constexpr float kMapUnitsPerMetre = 64.0f;
constexpr float kBoxMargin = 0.04f * kMapUnitsPerMetre;

btTransform ToBullet(const PxTransform& pose) {
  return btTransform(btQuaternion(pose.q.x, pose.q.y, pose.q.z, pose.q.w), btVector3(pose.p.x, pose.p.y, pose.p.z));
}

}  // namespace

PxShape::PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial& material, const PxTransform& localPose)
    : m_actor(actor), m_type(geometry.getType()), m_material(material), m_localPose(localPose) {
  // This reference and the mesh's below are held for the shape's whole life and given back in the
  // destructor.
  m_material.acquireReference();
  switch (m_type) {
    case PxGeometryType::eTRIANGLEMESH: {
      m_mesh = static_cast<const PxTriangleMeshGeometry&>(geometry);
      m_mesh.triangleMesh->acquireReference();
      // The tree belongs to the mesh and can serve several shapes. Only a scaled mesh needs a
      // wrapper of its own, and that wrapper still points at the mesh's tree.
      btBvhTriangleMeshShape* meshShape = m_mesh.triangleMesh->getBulletShape();
      m_collisionShape = meshShape;
      if (!m_mesh.scale.isIdentity()) {
        const PxVec3& s = m_mesh.scale.scale;
        m_ownShape = std::make_unique<btScaledBvhTriangleMeshShape>(meshShape, btVector3(s.x, s.y, s.z));
        m_collisionShape = m_ownShape.get();
      }
      break;
    }
    case PxGeometryType::eSPHERE:
      m_sphere = static_cast<const PxSphereGeometry&>(geometry);
      m_ownShape = std::make_unique<btSphereShape>(m_sphere.radius);
      m_collisionShape = m_ownShape.get();
      break;
    case PxGeometryType::eCAPSULE:
      m_capsule = static_cast<const PxCapsuleGeometry&>(geometry);
      // Bullet's height is the distance between the two sphere centres.
      m_ownShape = std::make_unique<btCapsuleShapeX>(m_capsule.radius, 2.0f * m_capsule.halfHeight);
      m_collisionShape = m_ownShape.get();
      break;
    // The cast is unchecked, so a new kind of geometry needs its own case above instead of landing
    // here.
    default: {
      m_box = static_cast<const PxBoxGeometry&>(geometry);
      const PxVec3& h = m_box.halfExtents;
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      // A quarter of the smallest half extent caps the margin on thin boxes: half extents 32, 32
      // and 4 give 1, while a cube of 32 keeps the full 2.56.
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min(h.x, std::min(h.y, h.z))));
      m_ownShape = std::move(box);
      m_collisionShape = m_ownShape.get();
      break;
    }
  }
  // For a moving body the work ends here; its rigid body picks up m_collisionShape in
  // shapesChanged.
  if (actor.getType() != PxActorType::eRIGID_STATIC) return;
  m_object = std::make_unique<btCollisionObject>();
  m_object->setCollisionShape(m_collisionShape);
  m_object->setUserPointer(this);
  m_object->setUserIndex(kBulletObjectTag);
  m_object->setFriction(material.getDynamicFriction());
  m_object->setRestitution(material.getRestitution());
  m_object->setCollisionFlags(m_object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  applySimulationFlag();
  // The local pose is applied inside the actor's: an unrotated actor at (100, 0, 0) with a shape
  // at (0, 0, 8) puts the object at (100, 0, 8).
  m_object->setWorldTransform(ToBullet(actor.getGlobalPose() * m_localPose));
}

// Users go before what they use: the world lets go of the object, the object of the collision
// shape, and a scaled wrapper is freed before the mesh reference it relies on. A moving body must
// have stopped using the shape before this runs.
PxShape::~PxShape() {
  removeFromWorld();
  m_object.reset();
  m_ownShape.reset();
  if (m_type == PxGeometryType::eTRIANGLEMESH) m_mesh.triangleMesh->releaseReference();
  m_material.releaseReference();
}

bool PxShape::getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const {
  if (m_type != PxGeometryType::eTRIANGLEMESH) return false;
  geometry = m_mesh;
  return true;
}

bool PxShape::getSphereGeometry(PxSphereGeometry& geometry) const {
  if (m_type != PxGeometryType::eSPHERE) return false;
  geometry = m_sphere;
  return true;
}

bool PxShape::getCapsuleGeometry(PxCapsuleGeometry& geometry) const {
  if (m_type != PxGeometryType::eCAPSULE) return false;
  geometry = m_capsule;
  return true;
}

bool PxShape::getBoxGeometry(PxBoxGeometry& geometry) const {
  if (m_type != PxGeometryType::eBOX) return false;
  geometry = m_box;
  return true;
}

uint32_t PxShape::getMaterials(PxMaterial** buffer, uint32_t size) const {
  // With no room to write, the answer is 0 even though the shape has a material.
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = &m_material;
  return 1;
}

void PxShape::setLocalPose(const PxTransform& pose) {
  if (!pose.isFinite()) {
    m_actor.getPhysics().getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                               "PxShape::setLocalPose: the pose is not finite");
    return;
  }
  m_localPose = pose;
  // Moves a static shape's object and does nothing for a moving body, whose shape is placed by the
  // shapesChanged call below. Both read m_localPose, so it is stored first.
  updateWorldTransform();
  m_actor.shapesChanged();
}

void PxShape::setFlag(PxShapeFlag::Enum flag, bool value) {
  m_flags = value ? (m_flags | flag) : (m_flags & ~static_cast<PxShapeFlags>(flag));
  if (m_object != nullptr) applySimulationFlag();
  // A body's contact response is worked out from all its shapes, so the actor has to do it again.
  // The query flag is read afresh by passesQuery and needs no such update.
  if (flag == PxShapeFlag::eSIMULATION_SHAPE) m_actor.shapesChanged();
}

// The shape is freed during this call, so the caller's pointer must not be used afterwards.
void PxShape::release() { m_actor.releaseShape(this); }

// Three gates in turn: the shape's query flag, the actor's kind, then the filter words. An
// all-zero query filter accepts every shape that got so far. Otherwise one shared bit in the same
// word is enough: 6 against 2 in word0 passes, 4 against 1 does not. A shape whose words are all
// zero therefore fails any non-zero filter.
bool PxShape::passesQuery(const PxSceneQueryFilterData& filter) const {
  if ((m_flags & PxShapeFlag::eSCENE_QUERY_SHAPE) == 0) return false;
  const PxSceneQueryFilterFlags kind = m_actor.getType() == PxActorType::eRIGID_STATIC
                                           ? PxSceneQueryFilterFlag::eSTATIC
                                           : PxSceneQueryFilterFlag::eDYNAMIC;
  if ((filter.flags & kind) == 0) return false;
  const PxFilterData& q = filter.data;
  if (q.isZero()) return true;
  return ((q.word0 & m_queryFilter.word0) | (q.word1 & m_queryFilter.word1) | (q.word2 & m_queryFilter.word2) |
          (q.word3 & m_queryFilter.word3)) != 0;
}

bool PxShape::isDoubleSided() const {
  return m_type == PxGeometryType::eTRIANGLEMESH && (m_mesh.meshFlags & PxMeshGeometryFlag::eDOUBLE_SIDED) != 0;
}

void PxShape::updateWorldTransform() {
  if (m_object == nullptr) return;
  m_object->setWorldTransform(ToBullet(m_actor.getGlobalPose() * m_localPose));
  // Without this, a query made before the next step would still use the old bounds.
  if (m_world != nullptr) m_world->updateSingleAabb(m_object.get());
}

void PxShape::addToWorld(btCollisionWorld& world) {
  // A shape is in one world at a time, so a second add is ignored until removeFromWorld has run.
  if (m_object == nullptr || m_world != nullptr) return;
  m_world = &world;
  world.addCollisionObject(m_object.get(), btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PxShape::removeFromWorld() {
  if (m_world == nullptr) return;
  m_world->removeCollisionObject(m_object.get());
  m_world = nullptr;
}

PxShape* PxShape::fromBullet(const btCollisionObject* object, int childIndex) {
  auto* shape = static_cast<PxShape*>(object->getUserPointer());
  // A static object stands for exactly one shape, so the index is not needed there. On a moving
  // body a negative index means the hit names no child, and the first shape answers.
  if (shape == nullptr || shape->m_object != nullptr || childIndex < 0) return shape;
  // A moving body's object names its first shape; a compound hit names the
  // child, which is the actor's shape of that index.
  PxShape* child = nullptr;
  // An index past the actor's last shape writes nothing, and the first shape is returned below.
  if (shape->m_actor.getShapes(&child, 1, static_cast<uint32_t>(childIndex)) == 1) return child;
  return shape;
}

PxShape* PxShape::queryHit(const btCollisionObject* object, int index, const PxSceneQueryFilterData& filter,
                           int* face) {
  // The object must already carry a shape, as mayPassQuery checks; the pointer is used here
  // without a null test.
  const auto* first = static_cast<const PxShape*>(object->getUserPointer());
  const bool moving = first->getActor().getType() != PxActorType::eRIGID_STATIC;
  // The same index means a triangle on a static mesh but a child on a moving body, so it goes
  // either to the caller or to fromBullet, never to both.
  if (face != nullptr) *face = moving ? -1 : index;
  PxShape* shape = fromBullet(object, moving ? index : -1);
  // Only moving bodies are tested again: mayPassQuery lets the whole body through when any one
  // shape passes, and the shape actually hit may be another. A static object has just the one
  // shape that was tested there.
  if (moving && (shape == nullptr || !shape->passesQuery(filter))) return nullptr;
  return shape;
}

bool PxShape::mayPassQuery(const btCollisionObject* object, const PxSceneQueryFilterData& filter) {
  const auto* shape = static_cast<const PxShape*>(object->getUserPointer());
  // The tag is checked before the pointer is followed, since another object's user pointer need
  // not be a PxShape.
  if (shape == nullptr || object->getUserIndex() != kBulletObjectTag) return false;
  const PxRigidActor& actor = shape->getActor();
  if (actor.getType() == PxActorType::eRIGID_STATIC) return shape->passesQuery(filter);
  for (uint32_t i = 0; i < actor.getNbShapes(); ++i) {
    PxShape* sibling = nullptr;
    if (actor.getShapes(&sibling, 1, i) == 1 && sibling->passesQuery(filter)) return true;
  }
  return false;
}

// For a moving body this is the first shape's material, the same one shapesChanged takes friction
// and restitution from.
const PxMaterial* PxShape::materialOf(const btCollisionObject* object) {
  if (object == nullptr || object->getUserIndex() != kBulletObjectTag) return nullptr;
  const auto* shape = static_cast<const PxShape*>(object->getUserPointer());
  return shape != nullptr ? &shape->m_material : nullptr;
}

// Changes one bit and keeps the rest, such as the static flag. With the bit set Bullet still finds
// contacts but does not push anything apart. Needs m_object, so only static shapes may call it.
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
