#pragma once
// A viewer of the 3D engine for the shell, until the game system drives the
// engine itself: starts the engine with a GL device, reads the demo content
// of one resource folder ("RenderFlow.xml", materials, shaders, textures,
// "crate.mesh", "demo.effect", "demo_font.font" and "demo_sprite.bsprite"),
// shows the crate on a turning node in front of a camera with the demo
// effect playing above it, a text in the top-left corner and an animated
// sprite in the bottom-right one on the engine's own 2D layer, and draws the
// flow's "Demo" solution beneath the 2D scene. Given a battle map's name it
// shows that map instead, from the first room's near end looking along +x.
// It plays no game: the battle, quality and colour-grading questions answer
// "none".
#include <cstdint>
#include <string>

#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/scene/VoSceneSystemHooks.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"
#include "ios/IGameSystem.h"

namespace Engine {
class CSceneEntityEffect;
class CSceneManager;
class CSceneNode;
class CUIEntityFont;
class CUIEntitySprite;
}

class CEngineDemoView : public IGameSystem {
 public:
  // Radians per second the crate turns.
  static constexpr float kTurnSpeed = 0.6f;
  static constexpr float kClearRed = 0.05f;
  static constexpr float kClearGreen = 0.08f;
  static constexpr float kClearBlue = 0.25f;
  // Where the demo effect plays: just above the crate's top.
  static constexpr float kEffectPosition[3] = {0.0f, 1.1f, 0.0f};

  // The 2D layer's text and where it and the sprite stand on a screen of the
  // design height (960x640); other screens scale them.
  static constexpr const char32_t* kText = U"Zorvo engine";
  static constexpr float kDesignHeight = 640.0f;
  static constexpr float kTextMargin = 16.0f;
  static constexpr float kSpriteMargin = 48.0f;

  // Where the map's camera stands and what it looks at.
  static constexpr float kMapEye[3] = {1.5f, 1.6f, 0.0f};
  static constexpr float kMapTarget[3] = {20.0f, 1.2f, 0.0f};

  // deviceKind: Engine::CEngine::kRenderDeviceGLES20 or kRenderDeviceGLES11.
  // mapName: a ".bmap3d" file in the folder to show instead of the crate.
  CEngineDemoView(const std::string& resourceFolder, int deviceKind, const std::string& mapName = std::string());
  // Stops the engine if this viewer started it.
  ~CEngineDemoView() override;
  CEngineDemoView(const CEngineDemoView&) = delete;
  CEngineDemoView& operator=(const CEngineDemoView&) = delete;

  // Needs the GL context current. Starts the engine and builds the scene
  // for the pixel rectangle; on a failure the engine stays started but
  // IsReady answers false and GetError says why.
  void Init(uint32_t deviceClass, int one, int window, int left, int top, int right, int bottom, int extra,
            const char* saveFolder) override;
  // Shuts the engine down and removes its hooks; Init may run again.
  void Shutdown();
  bool IsReady() const { return m_bReady; }
  const std::string& GetError() const { return m_sError; }
  // The crate's turn so far, radians in [0, 2 pi).
  float GetAngle() const { return m_fAngle; }
  // The 2D layer's entities (null until the viewer is ready).
  Engine::CUIEntityFont* GetText() const { return m_pText; }
  Engine::CUIEntitySprite* GetSprite() const { return m_pSprite; }

  int LoadResourceFromPackage(const char* path) override;
  void LoadResourceFromPath(const char* path) override;
  void OnGLReloaded() override;

  bool IsRunning() override { return !m_bPaused; }
  void Pause() override { m_bPaused = true; }
  void Resume() override { m_bPaused = false; }
  // Turns the crate, plays the effect and steps the sprite (not while
  // paused) and runs one engine frame.
  void Update(float frameTime, int reserved) override;
  void Render3DExtra(float, int) override {}
  void Render3D(float frameTime, int reserved) override;
  // The demo flow clears the frame (to an opaque colour) before it draws.
  bool Render3DClearsFrame() override;

  void OnTouchBegan(float, float, int) override {}
  void OnTouchMoved(float, float, int) override {}
  void OnTouchEnded(float, float, int) override {}
  void OnDeviceMotion(float, float, float) override {}

  // Keeps the camera's aspect with the screen.
  void SetScreenRect(int left, int top, int right, int bottom) override;
  bool IsDebugMode() override { return false; }
  void SetDetailLevel(int) override {}
  void SetQualitySwitch(int) override {}
  int GetConfiguredLowQuality() override { return 0; }

  int GetPostEffectState() override { return 0; }
  uint32_t GetPostEffectColor() override { return 0; }
  float GetPostEffectColorFactor() override { return 0.0f; }
  bool GetBspSceneColorParams(float*, float*, float*) override { return false; }

  bool IsInBattle() override { return false; }
  bool IsInTraining() override { return false; }
  bool GetLevelDesign(int*, int*) override { return false; }
  int GetCompetitionRulesState() override { return 0; }
  void AddBackgroundSeconds(int) override {}
  void ScheduleGameNotifications() override {}

 private:
  static constexpr int kSceneId = 1;
  static constexpr int kUIManagerId = 1;

  // Builds camera, node, crate and effect; false with m_sError set.
  bool BuildScene();
  // The demo effect on its own node above the crate, playing; false with
  // m_sError set.
  bool BuildEffect(Engine::CSceneManager* scene);
  // Builds the map's scene and its camera; false with m_sError set.
  bool BuildMapScene();
  // The 2D layer: a UI manager with the text and the playing sprite; false
  // with m_sError set.
  bool BuildUI();
  // Fits the 2D camera to the screen and places the text and the sprite.
  void LayoutUI();
  void SetCameraLens();
  bool Fail(const std::string& message);
  void ApplyTurn();

  std::string m_sFolder;
  std::string m_sMap;
  bool m_bReady = false;
  int m_nDeviceKind;
  bool m_bStarted = false;
  bool m_bPaused = false;
  float m_fAngle = 0.0f;
  float m_fAspect = 1.5f;
  int m_nScreenWidth = 960;
  int m_nScreenHeight = 640;
  Engine::CSceneNode* m_pNode = nullptr;
  Engine::CSceneEntityEffect* m_pEffect = nullptr;
  Engine::CUIEntityFont* m_pText = nullptr;
  Engine::CUIEntitySprite* m_pSprite = nullptr;
  std::string m_sError;
  Engine::CRenderFlowHooks m_RenderHooks;
  Engine::CSceneSystemHooks m_SceneHooks;
  Engine::CUISystemHooks m_UIHooks;
  Engine::CResourceSystemHooks m_ResourceHooks;
};
