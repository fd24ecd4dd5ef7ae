#pragma once
// The keywords one kind of engine record accepts, in declaration order, with
// a look-up by name hash. Property classes (material pass, particle system,
// emitters, affectors, gfx) derive from it, declare their keywords in their
// constructor and set or read a record's fields by keyword name in text form.
#include <cstdint>
#include <map>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/core/VoKeyword.h"

namespace Engine {

class CKeywordSet : public CBase {
  VO_DECLARE_CLASS()

  CKeywordSet() = default;
  // Deletes every keyword.
  ~CKeywordSet() override;
  CKeywordSet(const CKeywordSet&) = delete;
  CKeywordSet& operator=(const CKeywordSet&) = delete;

  // Sets the named field of the target record from text; 1 on success, 0 for
  // an unknown keyword, a refused value or a null argument. The base set
  // knows no fields.
  virtual int SetValue(CBase* target, const char* name, const char* text);
  // Writes the named field's text into the buffer (at most `capacity` bytes,
  // terminator included) and returns it; null when the field is unknown,
  // an argument is null or the text does not fit.
  virtual char* GetValue(CBase* target, const char* name, char* buffer, int capacity);

  // 0 for a null name or description; 1 without change when the name is
  // declared already; else appends the keyword and returns 1. A different
  // name with the same hash is refused with a log (0).
  int AddKeyword(int type, const char* name, const char* description);
  // By exact (case-sensitive) name; null when absent or for null.
  CKeyword* FindKeyword(const char* name) const;

  int GetKeywordCount() const { return static_cast<int>(m_Keywords.size()); }
  // In declaration order; null outside the range.
  CKeyword* GetKeyword(int index) const;

 private:
  std::vector<CKeyword*> m_Keywords;
  std::map<uint32_t, CKeyword*> m_Index;
};

}  // namespace Engine
