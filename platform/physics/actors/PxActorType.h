#pragma once
// Kinds of actor a scene holds.

namespace physx {

struct PxActorType {
  enum Enum {
    eRIGID_STATIC = 0,
    eRIGID_DYNAMIC = 1,
  };
};

}  // namespace physx
