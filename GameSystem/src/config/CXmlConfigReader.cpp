/*
 * Matches a document's sections and keys against tables supplied by a derived class and stores
 * each value through the key's pointer. Read drives it: Walk parses and finds the sections,
 * ReadSection turns attributes into typed values, and ApplyKey converts and stores them. Derived
 * classes hook in at section entry, after each child, at each key, on an empty section and on
 * completion. Values are stored as they are met, so an error leaves the earlier ones in place.
 */
#include "GameSystem/src/config/CXmlConfigReader.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameSystem/src/config/IGameConfigHost.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlText.h"

namespace {

// The screen the game is designed for, landscape.
constexpr int kDesignScreenWidth = 960;
constexpr int kDesignScreenHeight = 640;

// Drops the directories, so the logged name does not depend on where the source was built.
const char* SourceFileName() {
  const char* name = __FILE__;
  const char* slash = std::strrchr(name, '/');
  return slash != nullptr ? slash + 1 : name;
}

// The cast matters because isspace is undefined for negative char values, which bytes above 127
// can be.
const char* SkipSpace(const char* text) {
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads leading digits and ignores the rest: "12abc" gives 12 and "abc" gives 0. Numbers out of
// range end at the nearest limit.
int32_t CXmlConfigReader::ParseInt(const char* text) {
  if (text == nullptr) return 0;
  const char* p = SkipSpace(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  int64_t value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Holding the magnitude at 2147483648 keeps any number of digits from overflowing the sum, yet
    // still lets -2147483648 through. The positive case loses the extra one below.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

float CXmlConfigReader::ParseFloat(const char* text) {
  if (text == nullptr) return 0.0f;
  const char* start = SkipSpace(text);
  // Take only the decimal form, so that "0x10", "inf" and "nan" read as 0 or
  // as their leading digits, never as something strtod would make of them.
  const char* p = start;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (IsDigit(*p)) ++p;
  // One digit on either side of the point is enough: "5." and ".5" are numbers, "." alone is not.
  bool any = p != digits;
  if (*p == '.') {
    ++p;
    const char* fraction = p;
    while (IsDigit(*p)) ++p;
    any = any || p != fraction;
  }
  if (!any) return 0.0f;
  // The exponent is taken only if a digit follows, so "2e3" reads 2000 and "2e" reads 2.
  if (*p == 'e' || *p == 'E') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (IsDigit(*exponent)) {
      p = exponent;
      while (IsDigit(*p)) ++p;
    }
  }
  // The copy ends where the scan stopped, so strtod sees "0" for "0x10" and cannot read on.
  std::string number(start, p);
  double value = std::strtod(number.c_str(), nullptr);
  if (!(value <= FLT_MAX)) return FLT_MAX;  // also catches an overflow to infinity
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

void CXmlConfigReader::CopyText(char* destination, int capacity, const char* text) {
  if (destination == nullptr || capacity < 1) return;
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  // One byte is kept for the terminator. With a capacity of 4, "ab" plus a two-byte character is 4
  // bytes long; the cut at 3 would split that character, so only "ab" is copied.
  size_t limit = static_cast<size_t>(capacity - 1);
  if (length > limit) {
    length = limit;
    // Back off to the lead byte of a sequence the cut would split.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(destination, text, length);
  destination[length] = '\0';
}

int32_t CXmlConfigReader::TruncateToInt(float value) {
  // Only NaN differs from itself.
  if (!(value == value)) return 0;
  // As a float this limit rounds up to 2147483648, so everything the cast below could not hold is
  // caught here.
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Keeps the pointers without copying, so the operation name and the tables must outlive the
// reader.
CXmlConfigReader::CXmlConfigReader(const char* operation, const SSection* sections, int sectionCount,
                                   IGameConfigHost* host)
    : m_szOperation(operation), m_pSections(sections), m_nSectionCount(sectionCount), m_pHost(host) {}

int CXmlConfigReader::Read(Engine::CStream* stream) {
  int line = 0;
  const char* error = Walk(stream, &line);
  if (error != nullptr) {
    Engine::LogMessage("%s Error: %s %s %d\n", m_szOperation, error, SourceFileName(), line);
    return 0;
  }
  OnComplete();
  return 1;
}

const char* CXmlConfigReader::Walk(Engine::CStream* stream, int* line) {
  if (stream == nullptr || !stream->IsValid() || stream->GetPosition() >= stream->GetSize()) {
    *line = __LINE__;
    return "file format";
  }
  // Only the bytes from the position to the end belong to the document;
  // text nested deeper than any configuration is refused unparsed.
  TiXmlDocument document;
  Engine::ParseXmlText(&document, stream->GetCurrentPointer(), stream->GetSize() - stream->GetPosition());
  const TiXmlElement* root = document.RootElement();
  // A document without a root element holds no configuration: a damaged or
  // truncated file, not an empty one.
  if (document.Error() || root == nullptr) {
    *line = __LINE__;
    return "file format";
  }
  for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    const SSection* section = nullptr;
    for (int i = 0; i < m_nSectionCount && section == nullptr; ++i) {
      if (Engine::StrCaseCmp(element->Value(), m_pSections[i].m_szName) == 0) section = &m_pSections[i];
    }
    if (section == nullptr) continue;
    if (element->FirstChild() == nullptr) {
      *line = __LINE__;
      // This ends the walk at once, leaving later sections unread. A null result would count as
      // success, and Read would go on to OnComplete.
      return OnEmptySection(*section);
    }
    ReadSection(*section, element);
  }
  return nullptr;
}

void CXmlConfigReader::ReadSection(const SSection& section, const TiXmlElement* element) {
  OnSectionEnter(section);
  for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling()) {
    const TiXmlElement* child = node->ToElement();
    if (child != nullptr) {
      for (int i = 0; i < section.m_nKeyCount; ++i) {
        const SKey& key = section.m_pKeys[i];
        if (Engine::StrCaseCmp(child->Value(), key.m_szName) != 0) continue;
        const char* attribute = child->Attribute("value");
        // Fields the key's type does not use stay 0 or empty; kValueFloatToInt fills both numbers,
        // so 2.9 arrives as 2.9 and 2.
        SValue value{0, 0.0f, ""};
        switch (key.m_eType) {
          case kValueInt:
            value.m_nInt = ParseInt(attribute);
            break;
          case kValueFloat:
            value.m_fFloat = ParseFloat(attribute);
            break;
          case kValueFloatToInt:
            value.m_fFloat = ParseFloat(attribute);
            value.m_nInt = TruncateToInt(value.m_fFloat);
            break;
          case kValueText:
            value.m_szText = attribute != nullptr ? attribute : "";
            break;
        }
        // A text value points into the parsed document, so an override has to copy it to keep it.
        ApplyKey(key, value);
        break;
      }
    }
    // Runs after every child node, including comments, text and unknown keys, not just after a
    // stored value.
    OnSectionChild(section);
  }
}

void CXmlConfigReader::ApplyKey(const SKey& key, const SValue& value) {
  const float f = value.m_fFloat;
  switch (key.m_nConversion) {
    case kLength:
      StoreFloat(key.m_pValue, f * kWorldUnitsPerMetre);
      break;
    case kLengthWithSquare: {
      float length = f * kWorldUnitsPerMetre;
      StoreFloat(key.m_pValue, length);
      // Squares the converted length, so both stored values are in world units and can be compared
      // without a square root.
      StoreFloat(key.m_pOther, length * length);
      break;
    }
    case kDegrees:
      StoreFloat(key.m_pValue, f * kPi / 180.0f);
      break;
    case kAtLeast:
      if (key.m_eType == kValueInt) {
        // The limit is a float and loses its fraction for integer keys: 1.5 acts as 1.
        StoreInt(key.m_pValue, std::max(value.m_nInt, static_cast<int32_t>(key.m_fParam)));
      } else {
        StoreFloat(key.m_pValue, f < key.m_fParam ? key.m_fParam : f);
      }
      break;
    // Conversions numbered by a derived class end up here too, so its override can call this first
    // and then add its own step.
    default:
      StoreAsRead(key, value);
      break;
  }
}

void CXmlConfigReader::StoreAsRead(const SKey& key, const SValue& value) {
  if (key.m_pValue == nullptr) return;
  switch (key.m_eType) {
    case kValueInt:
    case kValueFloatToInt:
      StoreInt(key.m_pValue, value.m_nInt);
      break;
    case kValueFloat:
      StoreFloat(key.m_pValue, value.m_fFloat);
      break;
    case kValueText:
      // The destination must be a buffer of at least kTextSize bytes; the key carries no size to
      // check.
      CopyText(static_cast<char*>(key.m_pValue), kTextSize, value.m_szText);
      break;
  }
}

int CXmlConfigReader::ScreenWidth() const {
  return m_pHost != nullptr ? m_pHost->GetScreenWidth() : kDesignScreenWidth;
}

int CXmlConfigReader::ScreenHeight() const {
  return m_pHost != nullptr ? m_pHost->GetScreenHeight() : kDesignScreenHeight;
}

// Without a host the device counts as a phone, in line with the design screen size used above.
int CXmlConfigReader::IsPhone() const { return m_pHost != nullptr ? m_pHost->IsPhoneDevice() : 1; }
