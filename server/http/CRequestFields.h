#pragma once
// The fields of one request, read from its JSON text. Top-level values are
// texts or numbers (kept as their text) or lists of flat objects; anything
// else makes the whole request malformed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CRequestFields {
 public:
  using SRow = std::map<std::string, std::string>;

  // False (nothing kept) when `json` is not one object of the forms above.
  bool Parse(const std::string& json);

  bool Has(const std::string& name) const { return m_Values.count(name) != 0; }
  // The text of a scalar field, empty when absent.
  const std::string& Text(const std::string& name) const;
  // The integer of a field that passed the numeric checks, `fallback` when
  // absent.
  int64_t Int(const std::string& name, int64_t fallback = 0) const;
  const std::vector<SRow>* List(const std::string& name) const;
  // The field, or a list row's value, when it is there as a whole decimal
  // integer in [low, high]; false (value untouched) otherwise.
  bool IntIn(const std::string& name, int64_t low, int64_t high, int64_t* value) const;
  static bool RowIntIn(const SRow& row, const std::string& name, int64_t low, int64_t high, int64_t* value);

  // The first numeric field whose text is not a whole integer in its range
  // (null when all are).
  const char* FirstBadNumber() const;

 private:
  std::map<std::string, std::string> m_Values;
  std::map<std::string, std::vector<SRow>> m_Lists;
};
