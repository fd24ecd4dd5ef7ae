/*
 * Binds the colour keyword to the affector through a pair of text converters, one parsing into
 * SetColour and one printing from GetColour.
 */
#include "VoEngine/src/effect/VoAffectorColorProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorColor.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CAffectorColor> kFields[] = {
    {kKeywordFloat3, "Color", "color",
     [](CAffectorColor* a, const char* t) {
       // Four floats, because SetColour reads four from the pointer it is given.
       float v[4];
       StringToFloat4(t, v);
       a->SetColour(v);
       return 1;
     },
     [](const CAffectorColor* a, char* b, int c) { return Float4ToString(a->GetColour(), b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorColorProperty, CAffectorBaseProperty)

}  // namespace Engine
