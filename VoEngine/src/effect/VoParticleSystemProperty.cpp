/*
 * Lets a particle system's type and quota be read and set as text through a table of conversion
 * functions.
 */
#include "VoEngine/src/effect/VoParticleSystemProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoParticleSystem.h"

namespace Engine {

namespace {

// SetPool takes both values, so a setter passes the present value of the other. While the quota is
// 0, setting the type is therefore refused as well.
const SKeywordField<CParticleSystem> kFields[] = {
    {kKeywordInt, "ParticleType", "Particle type",
     [](CParticleSystem* s, const char* t) { return s->SetPool(StringToInt(t), s->GetQuota()); },
     [](const CParticleSystem* s, char* b, int c) {
       const int v = s->GetParticleType();
       return IntToString(&v, b, c);
     }},
    {kKeywordInt, "Quota", "Particle quota",
     [](CParticleSystem* s, const char* t) { return s->SetPool(s->GetParticleType(), StringToInt(t)); },
     [](const CParticleSystem* s, char* b, int c) {
       const int v = s->GetQuota();
       return IntToString(&v, b, c);
     }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CParticleSystemProperty, CKeywordSet)

}  // namespace Engine
