/*
 * Gives an affector's step and window bounds a text form: each table row pairs a keyword with one
 * function that parses text into the setter and one that prints the current value. A window setter
 * takes both bounds, so a row hands the other bound back as it stands.
 */
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorBase.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

using CAffector = CAffectorBase;

// The description texts of the maximum bounds repeat the minimum's, as the
// editors show them.
const SKeywordField<CAffector> kFields[] = {
    {kKeywordFloat, "Step", "Affector step",
     [](CAffector* a, const char* t) {
       // SetStep also restarts the countdown, so the next action waits one whole new step.
       a->SetStep(StringToFloat(t));
       return 1;
     },
     [](const CAffector* a, char* b, int c) {
       const float v = a->GetStep();
       return FloatToString(&v, b, c);
     }},
    {kKeywordFloat, "MinBeginTime", "Affector min begin time(0.0~1.0)",
     [](CAffector* a, const char* t) {
       // The setter sorts its arguments: 0.8 given as the minimum of 0.2 to 0.5 yields 0.5 to 0.8.
       a->SetBeginTime(StringToFloat(t), a->GetBeginTimeRange()[1]);
       return 1;
     },
     [](const CAffector* a, char* b, int c) { return FloatToString(&a->GetBeginTimeRange()[0], b, c); }},
    {kKeywordFloat, "MaxBeginTime", "Affector min begin time(0.0~1.0)",
     [](CAffector* a, const char* t) {
       // To move a window upwards, set its maximum first; a new minimum above the old maximum
       // would itself become the maximum.
       a->SetBeginTime(a->GetBeginTimeRange()[0], StringToFloat(t));
       return 1;
     },
     [](const CAffector* a, char* b, int c) { return FloatToString(&a->GetBeginTimeRange()[1], b, c); }},
    {kKeywordFloat, "MinEndTime", "Affector min end time(0.0~1.0)",
     [](CAffector* a, const char* t) {
       a->SetEndTime(StringToFloat(t), a->GetEndTimeRange()[1]);
       return 1;
     },
     [](const CAffector* a, char* b, int c) { return FloatToString(&a->GetEndTimeRange()[0], b, c); }},
    {kKeywordFloat, "MaxEndTime", "Affector min end time(0.0~1.0)",
     [](CAffector* a, const char* t) {
       a->SetEndTime(a->GetEndTimeRange()[0], StringToFloat(t));
       return 1;
     },
     [](const CAffector* a, char* b, int c) { return FloatToString(&a->GetEndTimeRange()[1], b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CAffectorBaseProperty, CKeywordSet)

}  // namespace Engine
