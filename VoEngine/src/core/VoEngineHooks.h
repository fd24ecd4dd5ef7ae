#pragma once
// How the engine object starts, runs and stops each of its systems. Every
// system (render flow and device, sound, UI, scene, resources) lives in its
// own files; it plugs into CEngine through one of these interfaces, installed
// before CEngine::Init. A system whose hooks are not installed is not started
// and its accessor stays null.

namespace Engine {

class CRenderFlow;
class CRenderSystem;
class CSoundSystem;
class CUISystem;
class CSceneSystem;
class CResourceManager;
class CResourceSystem;

class IEngineRenderHooks {
 public:
  virtual ~IEngineRenderHooks() = default;
  virtual CRenderFlow* CreateRenderFlow() = 0;
  // Makes the device of the kind (0 GL ES 1.1, 1 GL ES 2.0) and runs its Init
  // with the enable value; the device is returned even when its Init failed.
  virtual CRenderSystem* CreateRenderDevice(int kind, int enable) = 0;
  // Marks the GL state cache unknown, so a frame's first state change reaches GL.
  virtual void InvalidateStateCache() = 0;
  // Draws the solution with this name hash; an unknown hash draws nothing.
  virtual void RenderSolution(CRenderFlow* flow, unsigned solutionHash, int sceneManagerId, int uiManagerId,
                              int passThrough) = 0;
  // Clears the flow (every solution), then deletes it.
  virtual void DestroyRenderFlow(CRenderFlow* flow) = 0;
  // Runs the device's Shutdown, then deletes it.
  virtual void DestroyRenderDevice(CRenderSystem* device) = 0;
};

class IEngineSoundHooks {
 public:
  virtual ~IEngineSoundHooks() = default;
  // Makes the sound system and sets it up with the channel count; a system
  // whose set-up failed is still returned (its operations then do nothing).
  virtual CSoundSystem* CreateSoundSystem(int maxChannels) = 0;
  virtual void UpdateSoundSystem(CSoundSystem* system) = 0;
  // Shuts the sound library down, then deletes the system.
  virtual void DestroySoundSystem(CSoundSystem* system) = 0;
};

class IEngineUIHooks {
 public:
  virtual ~IEngineUIHooks() = default;
  virtual CUISystem* CreateUISystem() = 0;
  // Updates the UI manager with this id; an id without a manager (-1) does nothing.
  virtual void UpdateUIManager(CUISystem* system, int managerId, float frameTime) = 0;
  virtual void DestroyUISystem(CUISystem* system) = 0;
};

class IEngineSceneHooks {
 public:
  virtual ~IEngineSceneHooks() = default;
  virtual CSceneSystem* CreateSceneSystem() = 0;
  // Updates the scene manager with this id; an id without a manager (-1) does nothing.
  virtual void UpdateSceneManager(CSceneSystem* system, int managerId, float frameTime) = 0;
  virtual void DestroySceneSystem(CSceneSystem* system) = 0;
};

class IEngineResourceHooks {
 public:
  virtual ~IEngineResourceHooks() = default;
  // Makes the resource system with its factory and its nine managers.
  virtual CResourceSystem* CreateResourceSystem() = 0;
  // Registers the package's (folder's) entries with every manager, in manager
  // index order, each under its own extensions. Nothing is read yet.
  virtual void RegisterPackage(CResourceSystem* system, const char* packagePath) = 0;
  virtual void RegisterFolder(CResourceSystem* system, const char* folderPath) = 0;
  // Every manager forgets its entries and closes its packages.
  virtual void UnloadAll(CResourceSystem* system) = 0;
  // Mesh, shader and texture managers reload their loaded resources after a
  // GL context loss; 1 when all did, 0 at the first that fails.
  virtual int ReloadDeviceResources(CResourceSystem* system) = 0;
  // Releases what only the managers still hold (all but the shader manager).
  virtual void DropUnreferenced(CResourceSystem* system, int all) = 0;
  virtual void DestroyResourceSystem(CResourceSystem* system) = 0;
  // The system's manager at a manager index; null outside 0 to 8.
  virtual CResourceManager* GetManager(CResourceSystem* system, int index) = 0;
};

}  // namespace Engine
