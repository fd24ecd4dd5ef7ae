#pragma once
// Which shapes stop a controller's move: those of the actor kinds in
// `mFilterFlags` (PxSceneQueryFilterFlag; other bits are kept and ignored)
// that are scene-query shapes and, when `mFilterData` is given and not all
// zero, share a bit with it in one of their query filter words (as ray casts
// filter).
#include "platform/physics/scene/PxFilterData.h"
#include "platform/physics/scene/PxSceneQueryFilterFlag.h"

namespace physx {

struct PxControllerFilters {
  const PxFilterData* mFilterData = nullptr;
  PxSceneQueryFilterFlags mFilterFlags = PxSceneQueryFilterFlag::eSTATIC | PxSceneQueryFilterFlag::eDYNAMIC;

  PxControllerFilters() = default;
  explicit PxControllerFilters(const PxFilterData* filterData,
                               PxSceneQueryFilterFlags filterFlags = PxSceneQueryFilterFlag::eSTATIC |
                                                                     PxSceneQueryFilterFlag::eDYNAMIC)
      : mFilterData(filterData), mFilterFlags(filterFlags) {}
};

}  // namespace physx
