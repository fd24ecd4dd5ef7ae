#pragma once
// The keyword set of material passes: reads and writes a pass's states by
// keyword name in text form, for editors and for effects that rewrite the
// passes of their own material copy.
#include "VoEngine/src/core/VoKeywordSet.h"

namespace Engine {

class CMatPassProperty : public CKeywordSet {
  VO_DECLARE_CLASS()

  // The one instance, made on first use and kept until exit.
  static CMatPassProperty* GetInstance();

  // target must be a CMatPass; 0 for a null argument, another kind of
  // target, an unknown keyword or a refused value ("TextureUnit" is never
  // settable).
  int SetValue(CBase* target, const char* name, const char* text) override;
  // The state's text, or null (unknown keyword, "TextureUnit", a shader not
  // set, a text that does not fit the buffer).
  char* GetValue(CBase* target, const char* name, char* buffer, int capacity) override;

 private:
  CMatPassProperty();
};

}  // namespace Engine
