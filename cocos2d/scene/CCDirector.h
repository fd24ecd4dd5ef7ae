#pragma once
// The one director: owns the scheduler, the GL view, the window sizes and the
// scene stack, and runs one frame per display-link tick. The game reaches
// into the frame through plain function hooks.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/platform/CCTime.h"

namespace cocos2d {

class CCEGLViewProtocol;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;
class CCKeypadDispatcher;
class CCActionManager;
class CCAccelerometer;
class CCPostProcessing;
class CCRenderTexture;
class CCLabelAtlas;

typedef void (*CCDirectorHook)();
typedef void (*CCDirectorFrameHook)(float frameTime, int reserved);
typedef bool (*CCDirectorQueryHook)();

enum ccDirectorProjection {
  kCCDirectorProjection2D = 0,
  kCCDirectorProjection3D = 1,
};

// Drawing code adds one per GL draw call; the frame resets it while
// statistics are shown.
extern unsigned int g_uNumberOfDraws;

class CCDirector : public CCObject {
 public:
  static CCDirector* sharedDirector();

  CCDirector();
  ~CCDirector() override;

  virtual bool init();
  virtual void setAnimationInterval(double interval) = 0;
  virtual void stopAnimation() = 0;
  virtual void startAnimation() = 0;
  virtual void drawScene();
  virtual void render3DExtra(bool clearColor, bool clearDepth);
  virtual void render3D(bool clearColor, bool clearDepth);
  virtual void swapBuffers();
  virtual void setPauseHook(CCDirectorHook hook) { m_pPauseHook = hook; }
  virtual void setResumeHook(CCDirectorHook hook) { m_pResumeHook = hook; }
  virtual void setFrameTickHook(CCDirectorFrameHook hook) { m_pFrameTickHook = hook; }
  virtual void setRender3DExtraHook(CCDirectorFrameHook hook) { m_pRender3DExtraHook = hook; }
  virtual void setRender3DHook(CCDirectorFrameHook hook) { m_pRender3DHook = hook; }
  virtual void setPostProcessingEnabled(bool enabled) { m_bPostProcessingEnabled = enabled; }
  // Replaces the post-processing node by one of `scale` times the window's
  // pixel size (the old one leaves its parent) and switches the switch on.
  virtual void createPostProcessing(float scale);
  virtual void recreatePostProcessing();
  // Null before the first creation.
  virtual CCPostProcessing* getPostProcessing() { return m_pPostProcessing; }
  virtual void setReloadFinishedHook(CCDirectorHook hook) { m_pReloadFinishedHook = hook; }
  // Rebuilds the GL resources behind a reload scene for 120 frames; the
  // game's tick and 3D passes wait meanwhile. A call during a reload is
  // ignored.
  virtual void startGLReload();
  // One reload step; the frame runs it before its scene switch.
  virtual void stepGLReload();
  // False while a GL-resource reload holds back the game's tick and 3D passes.
  virtual bool canRender3D() { return !m_bGLReloadRunning; }
  // Asked each frame that runs the 3D pass: true when the 3D hook clears the
  // whole back buffer, colour and depth, before it draws. The frame then
  // adds no clear of its own; otherwise it clears the back buffer first.
  void setRender3DClearsFrameHook(CCDirectorQueryHook hook) { m_pRender3DClearsFrameHook = hook; }
  virtual void mainLoop() = 0;
  virtual void afterFrame() {}

  virtual CCScheduler* getScheduler() { return m_pScheduler; }
  virtual void setScheduler(CCScheduler* scheduler);
  virtual CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
  virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
  virtual CCKeypadDispatcher* getKeypadDispatcher() { return m_pKeypadDispatcher; }
  virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
  virtual CCActionManager* getActionManager() { return m_pActionManager; }
  virtual void setActionManager(CCActionManager* actionManager);
  virtual CCAccelerometer* getAccelerometer() { return m_pAccelerometer; }
  // Owned: a different one deletes the old one.
  virtual void setAccelerometer(CCAccelerometer* accelerometer);

  // Window and view.
  CCEGLViewProtocol* getOpenGLView() { return m_pobOpenGLView; }
  void setOpenGLView(CCEGLViewProtocol* view);
  CCSize getWinSize() const { return m_obWinSizeInPoints; }
  CCSize getWinSizeInPixels() const { return m_obWinSizeInPixels; }
  CCPoint convertToGL(const CCPoint& point) const;
  float getContentScaleFactor() const { return m_fContentScaleFactor; }
  void setContentScaleFactor(float scale);
  float getTouchScaleFactor() const { return 1.0f; }
  void setProjection(int projection);
  int getProjection() const { return m_eProjection; }
  void restore2DGLState();
  // The frame's clear of the back buffer when the 3D pass does not clear it.
  void clearBackBuffer();

  // Scene stack.
  CCScene* getRunningScene() { return m_pRunningScene; }
  CCScene* getNextScene() { return m_pNextScene; }
  unsigned int getSceneCount() const { return m_pobScenesStack->count(); }
  void runWithScene(CCScene* scene);
  void pushScene(CCScene* scene);
  void replaceScene(CCScene* scene);
  void popScene();
  void popToRootScene();
  // Whether the next scene switch cleans up the scene it leaves.
  bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }

  // Timing and statistics.
  double getAnimationInterval() const { return m_dAnimationInterval; }
  bool isPaused() const { return m_bPaused; }
  void pause();
  void resume();
  float getDeltaTime() const { return m_fDeltaTime; }
  unsigned int getTotalFrames() const { return m_uTotalFrames; }
  float getSecondsPerFrame() const { return m_fSecondsPerFrame; }
  float getFrameRate() const { return m_fFrameRate; }
  bool isPostProcessingEnabled() const { return m_bPostProcessingEnabled; }
  float getPostProcessingScale() const { return m_fPostProcessingScale; }
  bool isGLReloadRunning() const { return m_bGLReloadRunning; }
  int getGLReloadFrame() const { return m_nGLReloadFrame; }
  bool isDisplayStats() const { return m_bDisplayStats; }
  void setDisplayStats(bool display) { m_bDisplayStats = display; }
  // The statistics labels over "fps_images.png", made with the GL view;
  // null while the picture is missing. The frame does not draw them.
  CCLabelAtlas* getFPSLabel() { return m_pFPSLabel; }
  CCLabelAtlas* getSPFLabel() { return m_pSPFLabel; }
  CCLabelAtlas* getDrawsLabel() { return m_pDrawsLabel; }

  void purgeCachedData();
  void purgeDirector();
  bool isPurgePending() const { return m_bPurgeDirecotorInNextLoop; }

 protected:
  void setNextScene();
  void calculateDeltaTime();
  // Makes the three statistics labels again (RGBA4444 cells of 24 x 64 from
  // '.'); without the picture, one log line and no labels.
  void createStatsLabel();
  void releaseStatsLabels();
  // The 3D pass into the post-processing node's source target.
  void render3DIntoTarget(CCRenderTexture* target, bool clearColor, bool clearDepth);

  CCScheduler* m_pScheduler = nullptr;
  CCActionManager* m_pActionManager = nullptr;
  CCTouchDispatcher* m_pTouchDispatcher = nullptr;
  CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
  CCAccelerometer* m_pAccelerometer = nullptr;
  bool m_bPurgeDirecotorInNextLoop = false;
  CCEGLViewProtocol* m_pobOpenGLView = nullptr;
  double m_dAnimationInterval = 1.0 / 60;
  double m_dOldAnimationInterval = 1.0 / 60;
  bool m_bDisplayStats = false;
  float m_fAccumDt = 0.0f;
  float m_fFrameRate = 0.0f;
  bool m_bPaused = false;
  unsigned int m_uTotalFrames = 0;
  unsigned int m_uFrames = 0;
  float m_fSecondsPerFrame = 0.0f;
  CCLabelAtlas* m_pFPSLabel = nullptr;
  CCLabelAtlas* m_pSPFLabel = nullptr;
  CCLabelAtlas* m_pDrawsLabel = nullptr;
  CCScene* m_pRunningScene = nullptr;
  CCScene* m_pNextScene = nullptr;
  bool m_bSendCleanupToScene = false;
  // Set when popToRootScene already sent onExit to the running scene, so the
  // scene switch does not send it a second time.
  bool m_bRunningSceneExited = false;
  CCArray* m_pobScenesStack = nullptr;
  cc_timeval m_sLastUpdate;
  float m_fDeltaTime = 0.0f;
  int m_eProjection = kCCDirectorProjection3D;
  CCSize m_obWinSizeInPoints;
  CCSize m_obWinSizeInPixels;
  float m_fContentScaleFactor = 1.0f;
  bool m_bComeToForeground = false;
  CCDirectorHook m_pPauseHook = nullptr;
  CCDirectorHook m_pResumeHook = nullptr;
  CCDirectorFrameHook m_pFrameTickHook = nullptr;
  CCDirectorFrameHook m_pRender3DExtraHook = nullptr;
  CCDirectorFrameHook m_pRender3DHook = nullptr;
  CCDirectorQueryHook m_pRender3DClearsFrameHook = nullptr;
  bool m_bPostProcessingEnabled = false;
  float m_fPostProcessingScale = 1.0f;
  CCPostProcessing* m_pPostProcessing = nullptr;
  bool m_bGLReloadRunning = false;
  int m_nGLReloadFrame = 0;
  CCDirectorHook m_pReloadFinishedHook = nullptr;
};

}  // namespace cocos2d
