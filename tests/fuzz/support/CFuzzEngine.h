#pragma once
// The engine as resource files meet it in the game, for the engine's fuzz
// targets: the real GL ES 2.0 render device, render flow, scene system and
// resource system with the demo content registered, over the recording GL
// stand-in instead of a GL context. Started once and never stopped (the
// process ends with the run); each input starts from cleared GL records.
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/scene/VoSceneSystemHooks.h"

namespace Engine {
class CResourceManager;
class CStream;
}  // namespace Engine

namespace fuzz {

class CFuzzEngine {
 public:
  // The started engine, its GL records cleared.
  static CFuzzEngine& Begin();

  // The manager of the kind (Engine::kManagerMesh...).
  Engine::CResourceManager* GetManager(int index) const;
  Engine::CGLRecorder& GetRecorder() { return m_Recorder; }

  // Empties the stream and fills it with exactly these bytes at position 0;
  // false for no bytes.
  static bool Fill(Engine::CStream* stream, const uint8_t* data, size_t size);

 private:
  CFuzzEngine();

  Engine::CGLRecorder m_Recorder;
  Engine::CRenderFlowHooks m_RenderHooks;
  Engine::CSceneSystemHooks m_SceneHooks;
  Engine::CResourceSystemHooks m_ResourceHooks;
};

}  // namespace fuzz
