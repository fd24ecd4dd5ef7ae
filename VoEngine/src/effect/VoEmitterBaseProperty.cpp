/*
 * Maps keyword names to an emitter's accessors, so that its settings can be read and written as
 * text. Each table entry carries a value type, a name, a description and two functions: the first
 * parses the text and answers 1, or 0 when the emitter refuses the value, and the second writes
 * the current value into the buffer it is given. No value is kept here; the emitter holds them,
 * and its setters do the checking and ordering.
 */
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoEmitterBase.h"
#include "VoEngine/src/effect/VoKeywordField.h"
#include "VoEngine/src/gl/VoVectorMath.h"

namespace Engine {

namespace {

using CEmitter = CEmitterBase;

// The Min and Max keywords of a scalar range set one bound and hand the other back unchanged, and
// the emitter then sorts the pair. Order matters when both change: to go from {1, 1} to {3, 5},
// set Max first, giving {1, 5}, then Min, giving {3, 5}. Min first would give {1, 3}, and Max
// would then make it {1, 5}. To lower a range, set Min first. A refused time leaves both bounds as
// they were.
const SKeywordField<CEmitter> kFields[] = {
    {kKeywordFloat3, "Position", "Emitter position",
     [](CEmitter* e, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       e->SetPosition(v[0], v[1], v[2]);
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float3ToString(e->GetPosition(), b, c); }},
    {kKeywordFloat4, "Direction", "Emitter direction",
     [](CEmitter* e, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // SetDirection takes the arc cosine of z and needs a unit vector; "0 0 5" becomes (0, 0, 1)
       // here.
       Vec3CleanNormalise(v);
       // Replaces the whole orientation, so an earlier roll about the direction is lost.
       e->SetDirection(v);
       return 1;
     },
     [](const CEmitter* e, char* b, int c) {
       float v[3];
       // Worked out from the orientation, since the emitter stores no direction; the text read
       // back can differ by rounding from what was set.
       e->GetDirection(v);
       return Float3ToString(v, b, c);
     }},
    {kKeywordInt, "EmitRate", "Emitter emit rate per second",
     [](CEmitter* e, const char* t) { return e->SetEmitRate(StringToInt(t)); },
     [](const CEmitter* e, char* b, int c) {
       // The conversion takes a pointer, hence the named copy of the returned int.
       const int v = e->GetEmitRate();
       return IntToString(&v, b, c);
     }},
    {kKeywordFloat, "MinBeginTime", "Emitter min begin time(in second)",
     [](CEmitter* e, const char* t) { return e->SetBeginTime(StringToFloat(t), e->GetBeginTimeRange()[1]); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetBeginTimeRange()[0], b, c); }},
    {kKeywordFloat, "MaxBeginTime", "Emitter max begin time(in second)",
     [](CEmitter* e, const char* t) { return e->SetBeginTime(e->GetBeginTimeRange()[0], StringToFloat(t)); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetBeginTimeRange()[1], b, c); }},
    {kKeywordFloat, "MinDurationTime", "Emitter min duration time(in second)",
     [](CEmitter* e, const char* t) { return e->SetDurationTime(StringToFloat(t), e->GetDurationTimeRange()[1]); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetDurationTimeRange()[0], b, c); }},
    {kKeywordFloat, "MaxDurationTime", "Emitter max duration time(in second)",
     [](CEmitter* e, const char* t) { return e->SetDurationTime(e->GetDurationTimeRange()[0], StringToFloat(t)); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetDurationTimeRange()[1], b, c); }},
    {kKeywordFloat, "MinEmitRadian", "Emitter min angle(in radian)",
     [](CEmitter* e, const char* t) { return e->SetEmitRadian(StringToFloat(t), e->GetEmitRadianRange()[1]); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetEmitRadianRange()[0], b, c); }},
    {kKeywordFloat, "MaxEmitRadian", "Emitter max angle(in radian)",
     [](CEmitter* e, const char* t) { return e->SetEmitRadian(e->GetEmitRadianRange()[0], StringToFloat(t)); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetEmitRadianRange()[1], b, c); }},
    {kKeywordInt, "KeepLocal", "Particle keep local",
     [](CEmitter* e, const char* t) {
       // Any integer is accepted; emission tests only for nonzero.
       e->SetKeepLocal(StringToInt(t));
       return 1;
     },
     [](const CEmitter* e, char* b, int c) {
       const int v = e->GetKeepLocal();
       return IntToString(&v, b, c);
     }},
    {kKeywordFloat, "MinLiveTime", "Particle min live time(in second)",
     [](CEmitter* e, const char* t) { return e->SetLiveTime(StringToFloat(t), e->GetLiveTimeRange()[1]); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetLiveTimeRange()[0], b, c); }},
    {kKeywordFloat, "MaxLiveTime", "Particle max live time(in second)",
     [](CEmitter* e, const char* t) { return e->SetLiveTime(e->GetLiveTimeRange()[0], StringToFloat(t)); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetLiveTimeRange()[1], b, c); }},
    {kKeywordFloat, "MinVelocity", "Particle min velocity(m per second)",
     [](CEmitter* e, const char* t) { return e->SetVelocity(StringToFloat(t), e->GetVelocityRange()[1]); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetVelocityRange()[0], b, c); }},
    {kKeywordFloat, "MaxVelocity", "Particle max velocity(m per second)",
     [](CEmitter* e, const char* t) { return e->SetVelocity(e->GetVelocityRange()[0], StringToFloat(t)); },
     [](const CEmitter* e, char* b, int c) { return FloatToString(&e->GetVelocityRange()[1], b, c); }},
    {kKeywordFloat3, "MinScale", "Particle min scale",
     [](CEmitter* e, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       // Vector bounds are neither sorted nor checked: a Min above Max is kept as given, and
       // emission blends from one to the other all the same.
       e->SetScale(v, e->GetMaxScale());
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float3ToString(e->GetMinScale(), b, c); }},
    {kKeywordFloat3, "MaxScale", "Particle max scale",
     [](CEmitter* e, const char* t) {
       float v[3];
       StringToFloat3(t, v);
       e->SetScale(e->GetMinScale(), v);
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float3ToString(e->GetMaxScale(), b, c); }},
    {kKeywordFloat4, "MinColor", "Particle min color",
     [](CEmitter* e, const char* t) {
       float v[4];
       // Components missing from the text become 0, so "1 1 1" leaves the fourth at 0.
       StringToFloat4(t, v);
       e->SetColour(v, e->GetMaxColour());
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float4ToString(e->GetMinColour(), b, c); }},
    {kKeywordFloat4, "MaxColor", "Particle max color",
     [](CEmitter* e, const char* t) {
       float v[4];
       StringToFloat4(t, v);
       e->SetColour(e->GetMinColour(), v);
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float4ToString(e->GetMaxColour(), b, c); }},
    {kKeywordFloat2, "MinOffsetUV", "Particle min offset uv",
     [](CEmitter* e, const char* t) {
       float v[2];
       StringToFloat2(t, v);
       e->SetOffsetUV(v, e->GetMaxOffsetUV());
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float2ToString(e->GetMinOffsetUV(), b, c); }},
    {kKeywordFloat2, "MaxOffsetUV", "Particle max offset uv",
     [](CEmitter* e, const char* t) {
       float v[2];
       StringToFloat2(t, v);
       // Making Max equal to Min gives particles one fixed offset, because the blend then adds 0.
       e->SetOffsetUV(e->GetMinOffsetUV(), v);
       return 1;
     },
     [](const CEmitter* e, char* b, int c) { return Float2ToString(e->GetMaxOffsetUV(), b, c); }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CEmitterBaseProperty, CKeywordSet)

}  // namespace Engine
