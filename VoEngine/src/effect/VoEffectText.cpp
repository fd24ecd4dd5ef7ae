/*
 * Matches element names and converts attribute text to numbers for the readers of effect files,
 * and escapes or shortens strings. The functions keep no state; a missing attribute goes as a null
 * pointer straight to the keyword conversions.
 */
#include "VoEngine/src/effect/VoEffectText.h"

#include <tinyxml.h>

#include <cstring>

#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace Engine {

bool IsElement(const TiXmlElement* element, const char* name) {
  return element != nullptr && StrCaseCmp(element->Value(), name) == 0;
}

int IntAttribute(const TiXmlElement* element, const char* attribute) {
  return StringToInt(element->Attribute(attribute));
}

float FloatAttribute(const TiXmlElement* element, const char* attribute) {
  return StringToFloat(element->Attribute(attribute));
}

void FloatsAttribute(const TiXmlElement* element, const char* attribute, float* out, int count) {
  const char* text = element->Attribute(attribute);
  switch (count) {
    case 2:
      StringToFloat2(text, out);
      break;
    case 3:
      StringToFloat3(text, out);
      break;
    // A count other than 2 or 3 writes four floats, so out needs room for four.
    default:
      StringToFloat4(text, out);
      break;
  }
}

void RangeAttributes(const TiXmlElement* element, float* min, float* max) {
  *min = FloatAttribute(element, "min_value");
  *max = FloatAttribute(element, "max_value");
}

std::string XmlEscaped(const char* text) {
  TIXML_STRING escaped;
  TiXmlBase::EncodeString(TIXML_STRING(text != nullptr ? text : ""), &escaped);
  return std::string(escaped.c_str());
}

std::string CutEffectName(const char* name, const char* what) {
  std::string kept(name != nullptr ? name : "");
  // The length is counted in bytes: a name of 300 keeps its first 259, and the log shows 32 of
  // them at most.
  if (kept.size() > static_cast<size_t>(kMaxEffectName)) {
    kept.resize(static_cast<size_t>(kMaxEffectName));
    LogMessage("Warning: %s name cut to %d characters: %.32s...\n", what, kMaxEffectName, kept.c_str());
  }
  return kept;
}

}  // namespace Engine
