/*
 * Builds an actor's shapes after checking their input and keeps their Bullet objects in step with
 * the actor's scene and pose. An actor may get shapes before or after it enters a scene:
 * createShape adds to the current world at once, and attachToScene adds whatever exists by then.
 * Pose changes are pushed to each shape, which recomputes its own world transform.
 */
#include "platform/physics/PxRigidActor.h"

#include "platform/physics/PxFoundation.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/PxScene.h"
#include "platform/physics/PxShape.h"

namespace physx {

PxRigidActor::PxRigidActor(PxPhysics& physics, const PxTransform& pose) : m_physics(physics), m_pose(pose) {}

PxRigidActor::~PxRigidActor() = default;

PxShape* PxRigidActor::createShape(const PxGeometry& geometry, PxMaterial& material, const PxTransform& localPose) {
  PxFoundation& foundation = m_physics.getFoundation();
  if (geometry.getType() != PxGeometryType::eTRIANGLEMESH) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: geometry type %d is not supported", geometry.getType());
    return nullptr;
  }
  // The type test above makes this cast valid, so it has to stay ahead of it.
  const auto& mesh = static_cast<const PxTriangleMeshGeometry&>(geometry);
  if (!mesh.isValid()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: triangle-mesh geometry without a mesh or with a zero scale");
    return nullptr;
  }
  // Bullet scales meshes along their own axes only.
  if (!mesh.scale.rotation.isIdentity()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: a rotated mesh scale is not supported");
    return nullptr;
  }
  if (!localPose.isFinite()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: the local pose is not finite");
    return nullptr;
  }
  // The vector holds owning pointers, so the raw pointer handed out stays good when the vector
  // grows; it dies with releaseShape or release.
  m_shapes.push_back(std::make_unique<PxShape>(*this, mesh, material, localPose));
  PxShape* shape = m_shapes.back().get();
  if (m_scene != nullptr) shape->addToWorld(m_scene->getBulletWorld());
  return shape;
}

uint32_t PxRigidActor::getShapes(PxShape** buffer, uint32_t size) const {
  if (buffer == nullptr) return 0;
  uint32_t written = 0;
  for (; written < size && written < m_shapes.size(); ++written) buffer[written] = m_shapes[written].get();
  return written;
}

void PxRigidActor::setGlobalPose(const PxTransform& pose) {
  if (!pose.isFinite()) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                    "PxRigidActor::setGlobalPose: the pose is not finite");
    return;
  }
  m_pose = pose;
  for (auto& shape : m_shapes) shape->updateWorldTransform();
}

// The scene is told first, while the shapes still exist. Deleting comes last because no member may
// be touched afterwards, and callers must drop their pointer too.
void PxRigidActor::release() {
  if (m_scene != nullptr) m_scene->removeActor(*this);
  m_shapes.clear();
  m_physics.forgetActor(this);
  delete this;
}

// Erasing the entry destroys the shape, whose destructor takes it out of the world. A pointer that
// is not in the list changes nothing.
void PxRigidActor::releaseShape(PxShape* shape) {
  for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it) {
    if (it->get() == shape) {
      m_shapes.erase(it);
      return;
    }
  }
}

void PxRigidActor::attachToScene(PxScene& scene) {
  m_scene = &scene;
  for (auto& shape : m_shapes) shape->addToWorld(scene.getBulletWorld());
}

void PxRigidActor::detachFromScene() {
  for (auto& shape : m_shapes) shape->removeFromWorld();
  m_scene = nullptr;
}

}  // namespace physx
