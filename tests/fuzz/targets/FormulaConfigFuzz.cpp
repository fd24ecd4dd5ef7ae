// "Formula.xml" through the configuration loader's entry, from the
// constants' defaults each time.
#include "CFuzzEngine.h"
#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  g_FormulaConstants = SFormulaConstants();
  LoadGlobalParamsFormFile(&stream);
  return 0;
}
