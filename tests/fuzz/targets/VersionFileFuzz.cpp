// The resource "version" file (scrambled like every resource file): the
// level-data version as the game system reads it, and both words as the
// shell reads them.
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"
#include "ios/GameEntryGlue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string scrambled = fuzz::ScratchFolder() + "/version.scrambled";
  fuzz::WriteScrambledFile(scrambled, data, size);
  ReadVersionFileInt(scrambled.c_str());

  SetVersionFilePath(scrambled.c_str());
  ReadVersionFileInt();
  const char* word = ReadVersionFileString();
  fuzz::FuzzCheck(word != nullptr && std::strlen(word) < 260, "a version word longer than allowed");
  return 0;
}
