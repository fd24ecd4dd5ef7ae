#pragma once
// Helpers over moving bodies, as the game's physics kit names them.
#include "platform/physics/actors/PxRigidDynamic.h"

namespace physx {

class PxRigidBodyExt {
 public:
  // Mass = density x the summed volume of the body's shapes; inertia the sum
  // of the shapes' inertias about the body's origin (the centre of mass),
  // each turned by its local pose. False, with a report and the body left
  // as it was, for a density that is not finite and above 0 or a body
  // without shapes.
  static bool updateMassAndInertia(PxRigidDynamic& body, float density);
};

}  // namespace physx
