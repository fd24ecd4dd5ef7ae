// The engine stream over a scrambled resource file and over a zip package:
// every entry the package lists is loaded, reloaded and read to its end,
// and the package is registered with a resource system of its own.
#include <zzip/zzip.h>

#include <string>
#include <vector>

#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/core/VoMappedPackageIo.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"

namespace {

// Entries read from one package at most.
constexpr int kMaxEntries = 16;

void ReadToEnd(Engine::CStream* stream) {
  fuzz::FuzzCheck(stream->GetPosition() <= stream->GetSize(), "position past the end");
  stream->Seek(0, 0);
  unsigned char block[7];
  while (stream->GetPosition() < stream->GetSize()) {
    stream->ReadU16();
    stream->ReadInt();
    stream->ReadFloat();
    stream->Read(block, 1, sizeof(block));
    fuzz::FuzzCheck(stream->GetPosition() <= stream->GetSize(), "a read moved past the end");
  }
  stream->Seek(0xFFFFFFFFu, 2);  // one back from the end
  stream->ReadInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine::Begin();
  const std::string file = fuzz::ScratchFolder() + "/input.bin";
  fuzz::WriteScratchFile(file, data, size);
  Engine::CStream stream;
  if (stream.LoadFromFile(file.c_str())) {
    fuzz::FuzzCheck(stream.GetSize() == size, "a file loaded to another size");
    ReadToEnd(&stream);
  }

  const std::string package = fuzz::ScratchFolder() + "/input.zip";
  fuzz::WriteScratchFile(package, data, size);
  zzip_error_t error;
  // Through the mapping the game's packages are read with; by path below,
  // through plain descriptors.
  ZZIP_DIR* directory =
      zzip_dir_open_ext_io(package.c_str(), &error, nullptr, Engine::CMappedPackageIo::Handlers());
  if (directory == nullptr) return 0;
  std::vector<std::string> names;
  ZZIP_DIRENT entry;
  while (names.size() < kMaxEntries && zzip_dir_read(directory, &entry)) names.push_back(entry.d_name);
  for (const std::string& name : names) {
    Engine::CStream member;
    if (member.LoadFromZip(directory, name.c_str())) {
      ReadToEnd(&member);
      if (member.Reload()) ReadToEnd(&member);
    }
    Engine::CStream byPath;
    if (byPath.LoadFromZip(package.c_str(), name.c_str())) ReadToEnd(&byPath);
  }
  zzip_dir_close(directory);

  Engine::CResourceSystemHooks hooks;
  Engine::CResourceSystem* resources = hooks.CreateResourceSystem();
  hooks.RegisterPackage(resources, package.c_str());
  hooks.UnloadAll(resources);
  hooks.DestroyResourceSystem(resources);
  return 0;
}
