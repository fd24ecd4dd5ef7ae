#pragma once
// The one engine object: owns the engine's six systems, starts and stops them
// in a fixed order and is the game's single entry for each frame (one Update,
// then one Render per solution). Every engine part reaches the systems through
// GetEngine() and the accessors below. Main thread only.
#include "VoEngine/src/core/VoEngineHooks.h"

namespace Engine {

class CEngine {
 public:
  // Render-device kinds accepted by Init.
  enum { kRenderDeviceGLES11 = 0, kRenderDeviceGLES20 = 1 };

  // Empty: not initialised, frame 0, no systems. Constant-initialised, so the
  // global engine exists from program load on.
  constexpr CEngine() = default;
  virtual ~CEngine();
  CEngine(const CEngine&) = delete;
  CEngine& operator=(const CEngine&) = delete;

  // Where each system comes from; install before Init (see VoEngineHooks.h).
  // The hooks are not owned. Null leaves that system out.
  void SetRenderHooks(IEngineRenderHooks* hooks) { m_pRenderHooks = hooks; }
  void SetSoundHooks(IEngineSoundHooks* hooks) { m_pSoundHooks = hooks; }
  void SetUIHooks(IEngineUIHooks* hooks) { m_pUIHooks = hooks; }
  void SetSceneHooks(IEngineSceneHooks* hooks) { m_pSceneHooks = hooks; }
  void SetResourceHooks(IEngineResourceHooks* hooks) { m_pResourceHooks = hooks; }

  // Does nothing when enable is 0 (the game passes -1). Sets the initialised
  // flag, then starts the render flow and device, sound, UI, scene and
  // resource systems in that order; a system that already exists is kept.
  // The memory option and the reserved value are not used.
  void Init(int enable, int renderDeviceKind, int memoryOption, int reserved, int maxSoundChannels);
  // Destroys UI, scene, sound, render flow, render device and resource
  // system in that order; returns 0. The initialised flag stays set.
  int Shutdown();

  // Advances one engine frame: frame counter, then the scene manager and the
  // UI manager with these ids (-1 skips), then the sound system.
  void Update(int sceneManagerId, int uiManagerId, float frameTime);
  // Marks the GL state cache unknown and draws one render-flow solution.
  void Render(int sceneManagerId, int uiManagerId, unsigned solutionHash, int passThrough);

  // Register the package's (folder's) entries with all resource managers;
  // the first registration of a name wins. 0 for a null path or when there
  // is no resource system; 1 otherwise, also when the location cannot be opened.
  int LoadResourceZip(const char* packagePath);
  int LoadResourcePath(const char* folderPath);
  void UnloadResources();
  // After a GL context loss and the device's own Reload: 1 when the mesh,
  // shader and texture managers reloaded everything; 0 otherwise or when
  // there is no resource system.
  int RebuildDeviceResources();
  void DropUnusedResources(int all);

  int IsInitialised() const { return m_bInitialised; }
  int GetFrameCount() const { return m_nFrameCount; }
  // 0, 1, 2, ... across the whole run; names private material copies "%s.Clone%d".
  static int GetNextCloneId();

  CResourceSystem* GetResourceSystem() const { return m_pResourceSystem; }
  // The resource manager at a manager index (VoResourceManagerIndex.h); null
  // before the resource system exists. Resource kinds find one another
  // through this, not through the system that makes them.
  CResourceManager* GetResourceManager(int index) const;
  CUISystem* GetUISystem() const { return m_pUISystem; }
  CSceneSystem* GetSceneSystem() const { return m_pSceneSystem; }
  CSoundSystem* GetSoundSystem() const { return m_pSoundSystem; }
  CRenderSystem* GetRenderSystem() const { return m_pRenderSystem; }
  CRenderFlow* GetRenderFlow() const { return m_pRenderFlow; }

 private:
  int m_bInitialised = 0;
  int m_nFrameCount = 0;
  CResourceSystem* m_pResourceSystem = nullptr;
  CUISystem* m_pUISystem = nullptr;
  CSceneSystem* m_pSceneSystem = nullptr;
  CSoundSystem* m_pSoundSystem = nullptr;
  CRenderSystem* m_pRenderSystem = nullptr;
  CRenderFlow* m_pRenderFlow = nullptr;

  IEngineRenderHooks* m_pRenderHooks = nullptr;
  IEngineSoundHooks* m_pSoundHooks = nullptr;
  IEngineUIHooks* m_pUIHooks = nullptr;
  IEngineSceneHooks* m_pSceneHooks = nullptr;
  IEngineResourceHooks* m_pResourceHooks = nullptr;
};

// The global engine. It is never destroyed, so the log and the exit report
// can still read its flag after the program's static objects are gone.
CEngine* GetEngine();

}  // namespace Engine
