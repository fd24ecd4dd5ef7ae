#pragma once
// Reads "Formula.xml" into the formula constants (g_FormulaConstants): combat,
// weapons, kill-streak supports, networking, upgrades, prices and level
// scores. Missing sections and keys keep their current values; a section
// element without any child logs "Warning: Not Find '<section>' Params !"
// and stops the read with the error line
// "LoadGlobalParamsFormFile Error: %s %s %d\n".
#include <string>

#include "GameSystem/src/config/CXmlConfigReader.h"

class CFormulaConfigReader : public CXmlConfigReader {
 public:
  // host may be null (see IGameConfigHost).
  explicit CFormulaConfigReader(IGameConfigHost* host);

  // The scale of screen offsets designed for 800 by 480: 1 at a height of
  // 480 (within 0.9), else the smaller of width / 800 and height / 480.
  static float GetUIScale800(float width, float height);

 protected:
  void ApplyKey(const SKey& key, const SValue& value) override;
  const char* OnEmptySection(const SSection& section) override;

 private:
  std::string m_sError;
};

// The configuration loader's entry for "Formula.xml": reads the stream with
// the installed host. 1 after a complete read, 0 after a logged error.
int LoadGlobalParamsFormFile(Engine::CStream* stream);
