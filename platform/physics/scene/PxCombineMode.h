#pragma once
// How the frictions or restitutions of two touching materials make the
// contact's value. Of the two materials' modes the one listed later wins
// (average < min < multiply < max), as in the physics kit the game was made
// for.
#include <cstdint>

namespace physx {

struct PxCombineMode {
  // A fixed underlying type: a mode read from outside may hold any value,
  // which the setters check and refuse.
  enum Enum : int32_t { eAVERAGE = 0, eMIN = 1, eMULTIPLY = 2, eMAX = 3, eN_VALUES = 4 };
};

// The contact's value of a and b under the winning mode of the two.
float PxCombineValues(float a, PxCombineMode::Enum modeA, float b, PxCombineMode::Enum modeB);

}  // namespace physx
