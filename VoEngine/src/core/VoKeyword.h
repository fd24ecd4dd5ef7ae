#pragma once
// A named, typed, described property that a keyword set accepts, such as
// "Shininess" (a float) of a material pass.
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

// Kinds of keyword value and their text forms.
enum EKeywordType {
  kKeywordInt = 0,     // one integer, a switch or a GL enumeration name
  kKeywordFloat = 4,   // one number
  kKeywordFloat2 = 5,  // two numbers
  kKeywordFloat3 = 6,  // three numbers
  kKeywordFloat4 = 7,  // four numbers (colours red, green, blue, alpha)
  kKeywordText = 11    // a resource name or a nested element
};

class CKeyword : public CBase {
  VO_DECLARE_CLASS()

  // Copies both texts; a null one is kept as "".
  CKeyword(int type, const char* name, const char* description);
  ~CKeyword() override;
  CKeyword(const CKeyword&) = delete;
  CKeyword& operator=(const CKeyword&) = delete;

  int GetType() const { return m_nType; }
  const char* GetName() const { return m_szName; }
  const char* GetDescription() const { return m_szDescription; }

 private:
  int m_nType;
  char* m_szName;
  char* m_szDescription;
};

}  // namespace Engine
