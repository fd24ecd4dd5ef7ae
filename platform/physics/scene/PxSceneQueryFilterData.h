#pragma once
// The filter of a scene query: a shape is looked at when its actor kind is
// among the flags and, unless every word of `data` is zero, one of its query
// filter words shares a bit with the same word of `data`.
#include "platform/physics/scene/PxFilterData.h"
#include "platform/physics/scene/PxSceneQueryFilterFlag.h"

namespace physx {

struct PxSceneQueryFilterData {
  PxFilterData data;
  PxSceneQueryFilterFlags flags = PxSceneQueryFilterFlag::eSTATIC | PxSceneQueryFilterFlag::eDYNAMIC;

  PxSceneQueryFilterData() = default;
  explicit PxSceneQueryFilterData(const PxFilterData& filter,
                                  PxSceneQueryFilterFlags kinds = PxSceneQueryFilterFlag::eSTATIC |
                                                                  PxSceneQueryFilterFlag::eDYNAMIC)
      : data(filter), flags(kinds) {}
  explicit PxSceneQueryFilterData(PxSceneQueryFilterFlags kinds) : flags(kinds) {}
};

}  // namespace physx
