/*
 * Validates geometry and poses for shapes of four kinds, owns the resulting shapes and carries
 * scene and pose changes through to them. Derived actors steer it through virtual calls:
 * acceptsGeometry narrows the kinds taken, and shapesChanged is told after a shape has been added
 * or taken out. Shapes enter the Bullet world either in createShape, when the actor already has a
 * scene, or in attachToScene.
 */
#include "platform/physics/actors/PxRigidActor.h"

#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/scene/PxScene.h"
#include "platform/physics/actors/PxShape.h"

namespace physx {

namespace {

// Each cast relies on getType naming the real class of the geometry. A kind without a case counts
// as unusable, so a new one needs a case here as well as in acceptsGeometry.
bool IsUsable(const PxGeometry& geometry) {
  switch (geometry.getType()) {
    case PxGeometryType::eTRIANGLEMESH:
      return static_cast<const PxTriangleMeshGeometry&>(geometry).isValid();
    case PxGeometryType::eSPHERE:
      return static_cast<const PxSphereGeometry&>(geometry).isValid();
    case PxGeometryType::eCAPSULE:
      return static_cast<const PxCapsuleGeometry&>(geometry).isValid();
    case PxGeometryType::eBOX:
      return static_cast<const PxBoxGeometry&>(geometry).isValid();
    default:
      return false;
  }
}

}  // namespace

PxRigidActor::PxRigidActor(PxPhysics& physics, const PxTransform& pose) : m_physics(physics), m_pose(pose) {}

PxRigidActor::~PxRigidActor() = default;

bool PxRigidActor::acceptsGeometry(PxGeometryType::Enum type) const {
  return type == PxGeometryType::eTRIANGLEMESH || type == PxGeometryType::eSPHERE ||
         type == PxGeometryType::eCAPSULE || type == PxGeometryType::eBOX;
}

PxShape* PxRigidActor::createShape(const PxGeometry& geometry, PxMaterial& material, const PxTransform& localPose) {
  PxFoundation& foundation = m_physics.getFoundation();
  // Asked before the geometry's values are looked at, so a kind this actor refuses is reported as
  // such even if its sizes are bad too.
  if (!acceptsGeometry(geometry.getType())) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: geometry type %d is not supported on this actor",
                     geometry.getType());
    return nullptr;
  }
  if (!IsUsable(geometry)) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: geometry of type %d without a mesh, with a zero scale or with a "
                     "size out of range",
                     geometry.getType());
    return nullptr;
  }
  // Bullet scales meshes along their own axes only.
  if (geometry.getType() == PxGeometryType::eTRIANGLEMESH &&
      !static_cast<const PxTriangleMeshGeometry&>(geometry).scale.rotation.isIdentity()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: a rotated mesh scale is not supported");
    return nullptr;
  }
  if (!localPose.isFinite()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidActor::createShape: the local pose is not finite");
    return nullptr;
  }
  m_shapes.push_back(std::make_unique<PxShape>(*this, geometry, material, localPose));
  PxShape* shape = m_shapes.back().get();
  if (m_scene != nullptr) shape->addToWorld(m_scene->getBulletWorld());
  // Called last, so an override finds the new shape in the list and, if there is a scene, already
  // in its world.
  shapesChanged();
  return shape;
}

uint32_t PxRigidActor::getShapes(PxShape** buffer, uint32_t size, uint32_t startIndex) const {
  if (buffer == nullptr) return 0;
  uint32_t written = 0;
  // The count is bounded by both the buffer and the list: with 5 shapes, a start of 3 and a size
  // of 4, two are written. A start at or past the end writes none.
  for (size_t i = startIndex; written < size && i < m_shapes.size(); ++i) buffer[written++] = m_shapes[i].get();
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

void PxRigidActor::release() {
  if (m_scene != nullptr) m_scene->removeActor(*this);
  // Shapes are freed here, before the delete, so they go while the derived part of the actor is
  // still alive. shapesChanged is not called for this, unlike in releaseShape.
  m_shapes.clear();
  m_physics.forgetActor(this);
  delete this;
}

void PxRigidActor::releaseShape(PxShape* shape) {
  for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it) {
    if (it->get() == shape) {
      // Out of the list first, so the actor rebuilds without it while the
      // shape still exists; then it goes.
      std::unique_ptr<PxShape> leaving = std::move(*it);
      // The entry is already empty after the move, so erasing it destroys no shape; `leaving`
      // frees it when the function returns, after the hook has run.
      m_shapes.erase(it);
      shapesChanged();
      return;
    }
  }
}

void PxRigidActor::attachToScene(PxScene& scene) {
  // Set along with adding the existing shapes, so that createShape puts later ones straight into
  // the same world.
  m_scene = &scene;
  for (auto& shape : m_shapes) shape->addToWorld(scene.getBulletWorld());
}

void PxRigidActor::detachFromScene() {
  for (auto& shape : m_shapes) shape->removeFromWorld();
  m_scene = nullptr;
}

}  // namespace physx
