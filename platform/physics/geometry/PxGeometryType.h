#pragma once
// Kinds of shape geometry; the numbers are those the game's data names.

namespace physx {

struct PxGeometryType {
  enum Enum {
    eSPHERE = 0,
    ePLANE = 1,
    eCAPSULE = 2,
    eBOX = 3,
    eCONVEXMESH = 4,
    eTRIANGLEMESH = 5,
    eHEIGHTFIELD = 6,
    eINVALID = -1,
  };
};

}  // namespace physx
