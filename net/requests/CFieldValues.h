#pragma once
// The fields a screen sets on a request before sending it, kept as texts in
// the order first set (setting one again replaces it), and written into the
// request's fields when it is built.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CWireWriter;

class CFieldValues {
 public:
  void Set(const char* name, const std::string& value);
  // Decimal ("%lld").
  void SetInt(const char* name, int64_t value);
  // The text set under the name, "" when none.
  std::string Get(const char* name) const;
  void WriteTo(CWireWriter& fields) const;

 private:
  std::vector<std::pair<std::string, std::string>> m_Values;
};
