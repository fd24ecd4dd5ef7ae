/*
 * Keeps a request's fields as name and text pairs in a vector searched from the front, so WriteTo
 * sends them in the order the names were first set.
 */
#include "net/requests/CFieldValues.h"

#include "net/wire/CWireWriter.h"

void CFieldValues::Set(const char* name, const std::string& value) {
  for (auto& entry : m_Values) {
    if (entry.first == name) {
      // Replacing in place keeps the field's position.
      entry.second = value;
      return;
    }
  }
  m_Values.emplace_back(name, value);
}

void CFieldValues::SetInt(const char* name, int64_t value) { Set(name, std::to_string(static_cast<long long>(value))); }

std::string CFieldValues::Get(const char* name) const {
  for (const auto& entry : m_Values) {
    if (entry.first == name) return entry.second;
  }
  return std::string();
}

void CFieldValues::WriteTo(CWireWriter& fields) const {
  for (const auto& entry : m_Values) fields.Set(entry.first.c_str(), entry.second);
}
