/*
 * Exposes the two scale bounds as separate keywords on top of SetScale, which takes both at once.
 * Each setter replaces one bound and hands the affector's other bound back in.
 */
#include "VoEngine/src/effect/VoAffectorScaleProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorScale.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CAffectorScale> kFields[] = {
    {kKeywordFloat3, "MinScale", "Min scale",
     [](CAffectorScale* a, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // Only the minimum changes; the maximum is copied onto itself.
       a->SetScale(v, a->GetMaxScale());
       return 1;
     },
     [](const CAffectorScale* a, char* b, int c) { return Float3ToString(a->GetMinScale(), b, c); }},
    {kKeywordFloat3, "MaxScale", "Max scale",
     [](CAffectorScale* a, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // Only the maximum changes, with no check that it stays above the minimum.
       a->SetScale(a->GetMinScale(), v);
       return 1;
     },
     [](const CAffectorScale* a, char* b, int c) { return Float3ToString(a->GetMaxScale(), b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorScaleProperty, CAffectorBaseProperty)

}  // namespace Engine
