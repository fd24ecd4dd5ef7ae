/*
 * Turns the children of a shader's parameter element into typed entries, sorted by kind and scope,
 * and writes them back in the same form. One table row per kind gives the element name, the count
 * of numbers and their type, and parsing, formatting and the hand-over to the render device all
 * take their choices from that row. Loading runs in two stages: the children are parsed into the
 * lists first, and after that the global entries go to the device. A kind number serves as index
 * into the table and into both arrays of lists.
 */
#include "VoEngine/src/material/VoShaderParameter.h"

#include <strings.h>
#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/render/VoRenderSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CShaderParameter, CBase)

namespace {

const char kSourceFile[] = "VoShaderParameter.cpp";

// Rows must stand in the order of EShaderParameterKind, since the kind is the row index. A row
// left out would be filled with zeros, and FindKind would pass its null name to strcasecmp.
const CShaderParameter::SKind kKinds[kShaderParameterKindCount] = {
    {"Uniform1i", 1, true, false},         {"Uniform2i", 2, true, false},
    {"Uniform3i", 3, true, false},         {"Uniform4i", 4, true, false},
    {"Uniform1f", 1, false, false},        {"Uniform2f", 2, false, false},
    {"Uniform3f", 3, false, false},        {"Uniform4f", 4, false, false},
    {"UniformMatrix2x2", 4, false, true},  {"UniformMatrix3x3", 9, false, true},
    {"UniformMatrix4x4", 16, false, true}, {"Attrib1f", 1, false, false},
    {"Attrib2f", 2, false, false},         {"Attrib3f", 3, false, false},
    {"Attrib4f", 4, false, false},
};

// Shared by the getters, so that a kind out of range still yields a reference that outlives the
// call.
const CShaderParameter::EntryList kNoEntries;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

CShaderParameter::CShaderParameter() = default;

CShaderParameter::~CShaderParameter() = default;

const CShaderParameter::SKind* CShaderParameter::GetKind(int kind) {
  return (kind >= 0 && kind < kShaderParameterKindCount) ? &kKinds[kind] : nullptr;
}

int CShaderParameter::FindKind(const char* elementName) {
  if (elementName == nullptr) return -1;
  for (int kind = 0; kind < kShaderParameterKindCount; ++kind) {
    if (strcasecmp(elementName, kKinds[kind].m_szName) == 0) return kind;
  }
  return -1;
}

// The kind must be in range, the text not null and the entry freshly made, because numbers missing
// from the text keep the entry's zeros. For Uniform3f, "1 2" gives 1, 2, 0, and "1 2 3 4" gives 1,
// 2, 3 with the fourth never looked at. For an integer kind, "1.5" stops at the dot and is
// refused.
int CShaderParameter::ParseValue(int kind, const char* text, SEntry* entry) {
  const SKind& info = kKinds[kind];
  const char* at = text;
  for (int i = 0; i < info.m_nCount; ++i) {
    while (IsSpace(*at)) ++at;
    if (*at == '\0') break;  // missing numbers read as 0
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise refuse a good number.
    errno = 0;
    if (info.m_bInteger) {
      const long value = std::strtol(at, &end, 10);
      // Both range tests are needed: where long has 64 bits, 2147483648 parses without ERANGE and
      // only the comparison catches it; where it has 32 bits, only ERANGE does.
      if (end == at || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return 0;
      entry->m_Ints[i] = static_cast<int32_t>(value);
    } else {
      const float value = std::strtof(at, &end);
      // strtof gives infinity on overflow and also accepts the words "inf" and "nan"; isfinite
      // refuses all of these.
      if (end == at || !std::isfinite(value)) return 0;
      entry->m_Floats[i] = value;
    }
    // "1.5x" is no number either, not 1.5 followed by garbage.
    if (*end != '\0' && !IsSpace(*end)) return 0;
    at = end;
  }
  return 1;
}

int CShaderParameter::LoadFromStream(const TiXmlElement* element) {
  Clear();
  const char* failure = nullptr;
  if (element == nullptr) failure = "No parameters element.";
  // Globals reach the device only once the whole element has been read, so a
  // failed load leaves the device's values alone.
  std::vector<std::pair<int, size_t>> globals;
  for (const TiXmlElement* child = element != nullptr ? element->FirstChildElement() : nullptr;
       child != nullptr && failure == nullptr; child = child->NextSiblingElement()) {
    const char* name = child->Attribute("name");
    const char* scope = child->Attribute("scope");
    const char* value = child->Attribute("value");
    // A child without one of the three attributes is skipped, as is one of unknown kind or scope.
    // Only a value that cannot be parsed fails the load.
    if (name == nullptr || value == nullptr || scope == nullptr) continue;
    const int kind = FindKind(child->Value());
    if (kind < 0) continue;
    EntryList* list = nullptr;
    if (strcasecmp(scope, "Local") == 0) {
      list = &m_Local[kind];
    } else if (strcasecmp(scope, "Global") == 0 && kind < kShaderUniformKindCount) {
      list = &m_Global[kind];
      // Records the index the entry will have after the push_back below. An index stays right when
      // the vector grows and moves its storage, where a pointer would not. If parsing fails, the
      // pair points at nothing, but the function returns before using it.
      globals.emplace_back(kind, list->size());
    } else {
      // A global entry of an attribute kind also ends here, since m_Global has lists for uniform
      // kinds only.
      continue;
    }
    SEntry entry;
    entry.m_strName = name;
    entry.m_uNameHash = HashName(name);
    if (!ParseValue(kind, value, &entry)) {
      failure = "Invalid parameter value.";
      break;
    }
    list->push_back(std::move(entry));
  }
  if (failure != nullptr) {
    LogMessage("CShaderParameter::LoadFromStream Error: %s %s %d\n", failure, kSourceFile, __LINE__);
    Clear();
    return 0;
  }
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device != nullptr) {
    // Sent in file order, so when a name occurs twice the device receives the later value last.
    for (const auto& global : globals) SendGlobal(device, global.first, m_Global[global.first][global.second]);
  }
  return 1;
}

void CShaderParameter::SendGlobal(CRenderSystem* device, int kind, const SEntry& entry) {
  const SKind& info = kKinds[kind];
  const char* name = entry.m_strName.c_str();
  const int32_t* i = entry.m_Ints;
  const float* f = entry.m_Floats;
  // Matrices must be handled before the switch: a 2x2 matrix and Uniform4f both have a count of 4,
  // and only the flag tells them apart.
  if (info.m_bMatrix) {
    if (info.m_nCount == 4) device->SetGlobalMatrix2(name, f);
    if (info.m_nCount == 9) device->SetGlobalMatrix3(name, f);
    if (info.m_nCount == 16) device->SetGlobalMatrix4(name, f);
    return;
  }
  switch (info.m_nCount) {
    case 1:
      // The argument type picks the device's overload, so integers and floats are passed from
      // their own arrays without conversion.
      info.m_bInteger ? device->SetGlobalParameter(name, i[0]) : device->SetGlobalParameter(name, f[0]);
      break;
    case 2:
      info.m_bInteger ? device->SetGlobalParameter(name, i[0], i[1]) : device->SetGlobalParameter(name, f[0], f[1]);
      break;
    case 3:
      info.m_bInteger ? device->SetGlobalParameter(name, i[0], i[1], i[2])
                      : device->SetGlobalParameter(name, f[0], f[1], f[2]);
      break;
    default:
      info.m_bInteger ? device->SetGlobalParameter(name, i[0], i[1], i[2], i[3])
                      : device->SetGlobalParameter(name, f[0], f[1], f[2], f[3]);
      break;
  }
}

void CShaderParameter::Clear() {
  for (EntryList& list : m_Local) list.clear();
  for (EntryList& list : m_Global) list.clear();
}

std::string CShaderParameter::FormatValue(int kind, const SEntry& entry) {
  const SKind& info = kKinds[kind];
  std::string text;
  // Long enough for the largest float: %f writes 39 digits, a point and 6 decimals, plus a sign,
  // 47 characters in all.
  char number[64];
  for (int i = 0; i < info.m_nCount; ++i) {
    if (info.m_bInteger) {
      std::snprintf(number, sizeof(number), "%d", entry.m_Ints[i]);
    } else {
      // Six decimals are kept, so 0.1234567 is written as 0.123457.
      std::snprintf(number, sizeof(number), "%f", static_cast<double>(entry.m_Floats[i]));
    }
    if (i > 0) text += ' ';
    text += number;
  }
  return text;
}

void CShaderParameter::Save(FILE* file, const char* prefix) const {
  if (file == nullptr) return;
  if (prefix == nullptr) prefix = "";
  auto write = [&](int kind, const EntryList& list, const char* scope) {
    for (const SEntry& entry : list) {
      // A name with XML's special characters must still read back as itself.
      std::string name;
      TiXmlBase::EncodeString(entry.m_strName, &name);
      std::fprintf(file, "%s<%s name=\"%s\" scope=\"%s\" value=\"%s\" />\n", prefix, kKinds[kind].m_szName,
                   name.c_str(), scope, FormatValue(kind, entry).c_str());
    }
  };
  // Output is grouped by kind, so entries of different kinds may change places compared with the
  // file they came from; within one list the order is kept. The lower-case scope words read back
  // because the loader compares them without case.
  for (int kind = 0; kind < kShaderParameterKindCount; ++kind) write(kind, m_Local[kind], "local");
  for (int kind = 0; kind < kShaderUniformKindCount; ++kind) write(kind, m_Global[kind], "global");
}

// The reference is to the live list, so a later load or Clear changes what the caller sees.
const CShaderParameter::EntryList& CShaderParameter::GetLocal(int kind) const {
  return (kind >= 0 && kind < kShaderParameterKindCount) ? m_Local[kind] : kNoEntries;
}

const CShaderParameter::EntryList& CShaderParameter::GetGlobal(int kind) const {
  return (kind >= 0 && kind < kShaderUniformKindCount) ? m_Global[kind] : kNoEntries;
}

int CShaderParameter::IsEmpty() const {
  for (const EntryList& list : m_Local) {
    if (!list.empty()) return 0;
  }
  for (const EntryList& list : m_Global) {
    if (!list.empty()) return 0;
  }
  return 1;
}

}  // namespace Engine
