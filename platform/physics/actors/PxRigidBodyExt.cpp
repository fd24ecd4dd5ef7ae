/*
 * Computes a moving body's mass and inertia from its shapes and one uniform density. ShapeMass
 * gives each shape's mass and inertia about its own centre; updateMassAndInertia turns those into
 * the actor's axes, shifts them to the actor's origin and sums them. The body is written only
 * after the total has passed its check, so a false return leaves it as it was.
 */
#include "platform/physics/actors/PxRigidBodyExt.h"

#include <cmath>

#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/actors/PxShape.h"

namespace physx {

namespace {

constexpr float kPi = 3.14159265358979f;

// Mass and the diagonal inertia about the shape's own centre, axes local.
struct SMassPart {
  // The zero defaults stand for a shape that is no sphere, capsule or box: it adds nothing to the
  // sums.
  float mass = 0.0f;
  PxVec3 inertia;
};

float Component(const PxVec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

SMassPart ShapeMass(const PxShape& shape, float density) {
  SMassPart part;
  PxSphereGeometry sphere;
  PxCapsuleGeometry capsule;
  PxBoxGeometry box;
  if (shape.getSphereGeometry(sphere)) {
    const float r = sphere.radius;
    part.mass = density * 4.0f / 3.0f * kPi * r * r * r;
    const float i = 0.4f * part.mass * r * r;
    part.inertia = PxVec3(i, i, i);
  } else if (shape.getCapsuleGeometry(capsule)) {
    // A cylinder of length 2h along x and two half balls at its ends.
    const float r = capsule.radius;
    const float h = capsule.halfHeight;
    const float cylinder = density * kPi * r * r * 2.0f * h;
    const float ball = density * 4.0f / 3.0f * kPi * r * r * r;
    part.mass = cylinder + ball;
    const float axial = cylinder * r * r / 2.0f + ball * 0.4f * r * r;
    // The balls' last term comes from each half ball having its centre of mass 3r/8 beyond the
    // cylinder's end: 2 * h * 3r/8 = 0.75hr. With r = h = density = 1, the cylinder weighs 6.28
    // and the balls 4.19, giving about 12.67 across and 4.82 along the axis.
    const float across = cylinder * (r * r / 4.0f + h * h / 3.0f) + ball * (0.4f * r * r + h * h + 0.75f * h * r);
    part.inertia = PxVec3(axial, across, across);
  } else if (shape.getBoxGeometry(box)) {
    const PxVec3& e = box.halfExtents;
    // Half extents are doubled on three sides, hence the 8, and the usual 1/12 of full sides
    // squared becomes 1/3. Half extents 1, 2, 3 at density 1 give mass 48 and inertia 208, 160,
    // 80.
    part.mass = density * 8.0f * e.x * e.y * e.z;
    part.inertia = PxVec3(part.mass / 3.0f * (e.y * e.y + e.z * e.z), part.mass / 3.0f * (e.x * e.x + e.z * e.z),
                          part.mass / 3.0f * (e.x * e.x + e.y * e.y));
  }
  return part;
}

}  // namespace

bool PxRigidBodyExt::updateMassAndInertia(PxRigidDynamic& body, float density) {
  PxFoundation& foundation = body.getPhysics().getFoundation();
  if (!std::isfinite(density) || !(density > 0.0f) || body.getNbShapes() == 0) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidBodyExt::updateMassAndInertia: density %g on a body with %u shapes", density,
                     body.getNbShapes());
    return false;
  }
  float mass = 0.0f;
  float tensor[3][3] = {};
  for (uint32_t s = 0; s < body.getNbShapes(); ++s) {
    PxShape* shape = nullptr;
    // Fetches just the shape at index s; the loop bound keeps s inside the list, so the pointer is
    // filled.
    body.getShapes(&shape, 1, s);
    const SMassPart part = ShapeMass(*shape, density);
    const PxTransform pose = shape->getLocalPose();
    // R diag(I) R^T, then the parallel-axis term for the shape's offset.
    const PxVec3 axes[3] = {pose.q.rotate(PxVec3(1, 0, 0)), pose.q.rotate(PxVec3(0, 1, 0)),
                            pose.q.rotate(PxVec3(0, 0, 1))};
    const float diagonal[3] = {part.inertia.x, part.inertia.y, part.inertia.z};
    const float d2 = pose.p.magnitudeSquared();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        float value = 0.0f;
        // axes[k] is column k of the rotation. A quarter turn about z swaps the first two diagonal
        // values, so 208, 160, 80 becomes 160, 208, 80.
        for (int k = 0; k < 3; ++k) value += diagonal[k] * Component(axes[k], row) * Component(axes[k], column);
        // An offset along an axis adds nothing about that axis: mass 2 at (3, 0, 0) adds 0 to xx
        // and 2 * 9 = 18 to both yy and zz.
        value += part.mass * ((row == column ? d2 : 0.0f) - Component(pose.p, row) * Component(pose.p, column));
        tensor[row][column] += value;
      }
    }
    mass += part.mass;
  }
  // A valid density can still end here: tiny sizes may underflow to zero mass and huge ones
  // overflow to infinity.
  if (!std::isfinite(mass) || !(mass > 0.0f)) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxRigidBodyExt::updateMassAndInertia: the shapes give no usable mass (%g)", mass);
    return false;
  }
  body.setMass(mass);
  // Bullet takes a diagonal tensor; shapes off the axes keep their diagonal.
  body.setMassSpaceInertiaTensor(PxVec3(tensor[0][0], tensor[1][1], tensor[2][2]));
  return true;
}

}  // namespace physx
