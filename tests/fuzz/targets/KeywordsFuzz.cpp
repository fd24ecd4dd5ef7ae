// Keyword values in text form as engine records take them (the material
// pass's keyword set): the input is pairs of keyword name and value text,
// separated by FF FF FF FF. Every field the set declares is then written
// back as text.
#include <string>
#include <vector>

#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/core/VoKeyword.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoMatPassProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine::Begin();
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 64);
  Engine::CMatPass pass;
  Engine::CMatPassProperty* keywords = pass.GetProperty();
  fuzz::FuzzCheck(keywords != nullptr, "a pass without keywords");
  for (size_t i = 0; i + 1 < parts.size(); i += 2) keywords->SetValue(&pass, parts[i].c_str(), parts[i + 1].c_str());
  // A lone value goes to every keyword.
  if (parts.size() % 2 == 1) {
    for (int i = 0; i < keywords->GetKeywordCount(); ++i) {
      keywords->SetValue(&pass, keywords->GetKeyword(i)->GetName(), parts.back().c_str());
    }
  }
  for (int i = 0; i < keywords->GetKeywordCount(); ++i) {
    char buffer[Engine::kMaxValueText];
    keywords->GetValue(&pass, keywords->GetKeyword(i)->GetName(), buffer, sizeof(buffer));
  }

  // The value readers and writers on their own.
  const std::string& text = parts.back();
  float matrix[16];
  int ints[4];
  Engine::StringToMatrix4(text.c_str(), matrix);
  Engine::StringToInt4(text.c_str(), ints);
  char out[Engine::kMaxValueText];
  Engine::Matrix4ToString(matrix, out, sizeof(out));
  Engine::Int4ToString(ints, out, sizeof(out));
  return 0;
}
