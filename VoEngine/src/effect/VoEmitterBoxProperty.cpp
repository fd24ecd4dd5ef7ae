/*
 * Gives the box emitter's three extents text access by keyword. Each table row pairs a setter that
 * parses the text with a getter that prints the current value, and the macro at the end builds the
 * set's constructor, instance and lookups from that table.
 */
#include "VoEngine/src/effect/VoEmitterBoxProperty.h"

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoEmitterBox.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

namespace {

const SKeywordField<CEmitterBox> kFields[] = {
    {kKeywordFloat, "Width", "Box width",
     [](CEmitterBox* e, const char* t) {
       // The setter drops the sign, so "-2" reads back as 2.
       e->SetWidth(StringToFloat(t));
       return 1;
     },
     [](const CEmitterBox* e, char* b, int c) {
       const float v = e->GetWidth();
       return FloatToString(&v, b, c);
     }},
    {kKeywordFloat, "Height", "Box height",
     [](CEmitterBox* e, const char* t) {
       e->SetHeight(StringToFloat(t));
       return 1;
     },
     [](const CEmitterBox* e, char* b, int c) {
       const float v = e->GetHeight();
       return FloatToString(&v, b, c);
     }},
    {kKeywordFloat, "Length", "Box length",
     [](CEmitterBox* e, const char* t) {
       e->SetLength(StringToFloat(t));
       return 1;
     },
     [](const CEmitterBox* e, char* b, int c) {
       const float v = e->GetLength();
       return FloatToString(&v, b, c);
     }},
};

}  // namespace

VO_IMPLEMENT_FIELD_PROPERTY(CEmitterBoxProperty, CEmitterBaseProperty)

}  // namespace Engine
