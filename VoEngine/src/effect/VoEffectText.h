#pragma once
// What the readers and writers of effect files share: element names matched
// without regard to ASCII case, attributes read as the engine's XML files
// read them (a missing number is 0, vectors are floats separated by single
// spaces with missing components 0), and names cut to the engine's length.
#include <string>

class TiXmlElement;

namespace Engine {

// Longest name an effect entry or a particle system keeps.
constexpr int kMaxEffectName = 259;

// The element's name equals `name`, ASCII case ignored.
bool IsElement(const TiXmlElement* element, const char* name);

int IntAttribute(const TiXmlElement* element, const char* attribute);
float FloatAttribute(const TiXmlElement* element, const char* attribute);
// count is 2, 3 or 4.
void FloatsAttribute(const TiXmlElement* element, const char* attribute, float* out, int count);
// The "min_value" and "max_value" floats of an element.
void RangeAttributes(const TiXmlElement* element, float* min, float* max);

// The text with XML's special characters written as entities, for the
// attribute values the writers put between double quotes.
std::string XmlEscaped(const char* text);

// The name, cut to kMaxEffectName characters; a cut is logged with `what`
// naming the kind of name.
std::string CutEffectName(const char* name, const char* what);

}  // namespace Engine
