/*
 * Makes the sphere's radius readable and writable as text through a one-row table; names without a
 * row go on to the emitter keywords.
 */
#include "VoEngine/src/effect/VoEmitterSphereProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoEmitterSphere.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CEmitterSphere> kFields[] = {
    {kKeywordFloat, "Radius", "Sphere radius",
     [](CEmitterSphere* e, const char* t) {
       // A negative radius loses its sign here: "-3" reads back as 3.
       e->SetRadius(StringToFloat(t));
       return 1;
     },
     [](const CEmitterSphere* e, char* b, int c) {
       const float v = e->GetRadius();
       return FloatToString(&v, b, c);
     }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CEmitterSphereProperty, CEmitterBaseProperty)

}  // namespace Engine
