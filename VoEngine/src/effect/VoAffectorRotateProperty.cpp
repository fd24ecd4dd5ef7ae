/*
 * Binds the speed keyword to the rotate affector, converting between text and the single float
 * behind SetSpeed and GetSpeed.
 */
#include "VoEngine/src/effect/VoAffectorRotateProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorRotate.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CAffectorRotate> kFields[] = {
    {kKeywordFloat3, "Speed", "speed",
     [](CAffectorRotate* a, const char* t) {
       a->SetSpeed(StringToFloat(t));
       return 1;
     },
     [](const CAffectorRotate* a, char* b, int c) {
       // GetSpeed returns by value and FloatToString takes a pointer, so the value needs a local
       // to point at.
       const float v = a->GetSpeed();
       return FloatToString(&v, b, c);
     }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorRotateProperty, CAffectorBaseProperty)

}  // namespace Engine
