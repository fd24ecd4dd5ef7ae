#pragma once
// The keyword set of billboards: "Direction" (the direction type, "%d") and
// "Offset" ("%f").
#include "VoEngine/src/effect/VoGfxBaseProperty.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

class CGfxBillboardProperty : public CGfxBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CGfxBillboardProperty)
};

}  // namespace Engine
