/*
 * Exposes the two bounds of the random affector as separate keywords, although the affector sets
 * them together. Each setter therefore parses its own bound and passes the other one back
 * unchanged.
 */
#include "VoEngine/src/effect/VoAffectorRandomProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorRandom.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CAffectorRandom> kFields[] = {
    {kKeywordFloat3, "MinDirection", "Min direction",
     [](CAffectorRandom* a, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // The current maximum goes in as its own source, which SetDirection allows for.
       a->SetDirection(v, a->GetMaxDirection());
       return 1;
     },
     [](const CAffectorRandom* a, char* b, int c) { return Float3ToString(a->GetMinDirection(), b, c); }},
    {kKeywordFloat3, "MaxDirection", "Max direction",
     [](CAffectorRandom* a, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // Here the minimum is the bound that is kept.
       a->SetDirection(a->GetMinDirection(), v);
       return 1;
     },
     [](const CAffectorRandom* a, char* b, int c) { return Float3ToString(a->GetMaxDirection(), b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorRandomProperty, CAffectorBaseProperty)

}  // namespace Engine
