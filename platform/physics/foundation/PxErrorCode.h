#pragma once
// Kinds of problems the physics layer reports to the error callback.

namespace physx {

struct PxErrorCode {
  enum Enum {
    eNO_ERROR = 0,
    eDEBUG_INFO = 1,
    eDEBUG_WARNING = 2,
    eINVALID_PARAMETER = 4,
    eINVALID_OPERATION = 8,
    eOUT_OF_MEMORY = 16,
    eINTERNAL_ERROR = 32,
  };
};

}  // namespace physx
