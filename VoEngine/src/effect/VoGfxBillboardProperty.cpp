/*
 * Opens the billboard's direction type and offset to text access through a table of two rows. The
 * keyword here is "Direction", while the XML element that CGfxBillboard loads for the same field
 * is "DirectionType".
 */
#include "VoEngine/src/effect/VoGfxBillboardProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoGfxBillboard.h"

namespace Engine {

namespace {

const SKeywordField<CGfxBillboard> kFields[] = {
    {kKeywordInt, "Direction", "Face direction type",
     [](CGfxBillboard* g, const char* t) {
       // Any number is stored, but only 1 turns quads by their particles.
       g->SetDirectionType(StringToInt(t));
       return 1;
     },
     [](const CGfxBillboard* g, char* b, int c) {
       const int v = g->GetDirectionType();
       return IntToString(&v, b, c);
     }},
    {kKeywordFloat, "Offset", "Offset from direction",
     [](CGfxBillboard* g, const char* t) {
       g->SetOffset(StringToFloat(t));
       return 1;
     },
     [](const CGfxBillboard* g, char* b, int c) {
       const float v = g->GetOffset();
       return FloatToString(&v, b, c);
     }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CGfxBillboardProperty, CGfxBaseProperty)

}  // namespace Engine
