#include "CFuzzEngine.h"

#include <cstring>

#include "FuzzTarget.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

namespace fuzz {

CFuzzEngine::CFuzzEngine() {
  // The recorder answers every query as a capable GL ES 2.0 driver would.
  m_Recorder.SetString(GL_EXTENSIONS,
                       "GL_OES_rgb8_rgba8 GL_OES_depth24 GL_EXT_texture_compression_dxt1 "
                       "GL_EXT_texture_compression_s3tc GL_IMG_texture_compression_pvrtc "
                       "GL_OES_compressed_ETC1_RGB8_texture GL_EXT_texture_format_BGRA8888");
  m_Recorder.SetInteger(GL_MAX_TEXTURE_SIZE, {4096});
  m_Recorder.SetInteger(GL_MAX_TEXTURE_IMAGE_UNITS, {8});
  Engine::CEngine* engine = Engine::GetEngine();
  engine->SetRenderHooks(&m_RenderHooks);
  engine->SetSceneHooks(&m_SceneHooks);
  engine->SetResourceHooks(&m_ResourceHooks);
  engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 0);
  FuzzCheck(engine->GetResourceSystem() != nullptr && engine->GetRenderSystem() != nullptr, "the engine did not start");
  // Materials, shaders and textures that meshes, maps and materials name,
  // and the demo's frame plan for targets that draw.
  engine->LoadResourcePath(ZORVO_CONTENT_DIR);
  FuzzCheck(
      engine->GetRenderFlow() != nullptr && engine->GetRenderFlow()->LoadFromFile(ZORVO_CONTENT_DIR "/RenderFlow.xml"),
      "the demo render flow did not load");
}

CFuzzEngine& CFuzzEngine::Begin() {
  // Never deleted: the engine's globals outlive any order of destruction.
  static CFuzzEngine* const instance = new CFuzzEngine();
  instance->m_Recorder.ClearCalls();
  return *instance;
}

Engine::CResourceManager* CFuzzEngine::GetManager(int index) const {
  return Engine::GetEngine()->GetResourceSystem()->GetManager(index);
}

bool CFuzzEngine::Fill(Engine::CStream* stream, const uint8_t* data, size_t size) {
  stream->Clear();
  if (size == 0 || size > Engine::CStream::kMaxEntrySize || !stream->Allocate(static_cast<uint32_t>(size))) {
    return false;
  }
  std::memcpy(stream->GetCurrentPointer(), data, size);
  return true;
}

}  // namespace fuzz
