/*
 * Binds the force keyword to the affector: text is parsed into a local vector and handed to
 * SetForceVector, and printing reads it back through GetForceVector.
 */
#include "VoEngine/src/effect/VoAffectorForceProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorForce.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CAffectorForce> kFields[] = {
    {kKeywordFloat3, "ForceVector", "Force vector",
     [](CAffectorForce* a, const char* t) {
       // Three floats, the number SetForceVector reads from the pointer.
       float v[3];
       StringToFloat3(t, v);
       a->SetForceVector(v);
       return 1;
     },
     [](const CAffectorForce* a, char* b, int c) { return Float3ToString(a->GetForceVector(), b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorForceProperty, CAffectorBaseProperty)

}  // namespace Engine
