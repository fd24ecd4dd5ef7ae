#pragma once
// Points on concentric rings around the origin in the ground plane: the
// positions the AI tries, outermost ring first.
#include <vector>

#include "platform/physics/PxVec3.h"

// Empties points and fills it ring by ring from ringCount down to 1 (ring n
// holds 6n points; a count below 1 counts as 1). Within a ring the angles
// alternate between the low and the high end so that neighbours in the table
// lie on opposite sides.
void BuildRingSampleTable(std::vector<physx::PxVec3>& points, int ringCount);
