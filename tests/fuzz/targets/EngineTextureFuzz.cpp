// The engine's textures (bitmap, DDS, PVR) read and made into GL textures by
// the GL ES 2.0 device over the recording GL: the bytes an upload reads
// must all lie inside the file.
#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine& engine = fuzz::CFuzzEngine::Begin();
  Engine::CTexture texture(engine.GetManager(Engine::kManagerTexture));
  Engine::CStream* stream = texture.GetStream();
  if (!fuzz::CFuzzEngine::Fill(stream, data, size)) return 0;
  const unsigned char* start = stream->GetCurrentPointer();
  if (texture.LoadFromStream() && texture.GetPixelData() != nullptr) {
    const uint64_t offset = static_cast<uint64_t>(texture.GetPixelData() - start);
    fuzz::FuzzCheck(offset <= size && texture.GetDataSize() <= size - offset, "texture data past the file");
  }
  texture.Unload();
  return 0;
}
