// The game's local save files ("Zorvo_option.bin" with its key sets, the
// HUD layout, the passed levels, an account's networks): the first byte picks
// the file type (1 to 4), the rest is the file. A file that reads whole must
// write again, read back whole and write the same bytes once more.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Every save draws its key from the engine's source: the same draw each
// time makes two writes of the same content the same bytes.
class CFixedRandom : public Engine::IRandomSource {
 public:
  int32_t Next() override { return 123456789; }
};

class CScratchSaveHost : public ISaveFileHost {
 public:
  const char* GetSavePath() const override { return fuzz::ScratchFolder().c_str(); }
  int GetScreenWidth() const override { return 960; }
  int GetScreenHeight() const override { return 640; }
  int GetInstalledLevelDataVersion() const override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int type = 1 + data[0] % 4;
  static CScratchSaveHost host;
  static CFixedRandom fixed;
  Engine::SetRandomSource(&fixed);
  SGameOption option;
  CSaveFileSystem saves(&host, &option);
  saves.SetAccountUserId(4294967301LL);
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (saves.LoadFromBytes(type, bytes) == 0) return 0;
  fuzz::FuzzCheck(saves.Save(type) == 1, "a file that read whole must write");
  const std::string path = fuzz::ScratchFolder() + "/" + saves.GetFileName(type);
  const std::vector<uint8_t> written = fuzz::ReadScratchFile(path);
  fuzz::FuzzCheck(saves.Load(type) == 1, "a written file must read back whole");
  // What was read back writes the same bytes again.
  fuzz::FuzzCheck(saves.Save(type) == 1 && fuzz::ReadScratchFile(path) == written,
                  "a written file reads back otherwise");
  return 0;
}
