/*
 * Runs the frame loop's work and owns what it needs: the scene stack, scheduler, dispatchers, GL
 * view and optional post-processing target. Each drawScene measures the time step, updates the
 * scheduler, applies a waiting scene change, draws the 3D pass, puts the 2D GL state back, visits
 * the running scene and presents. Scene calls only edit the stack and note the next scene;
 * setNextScene makes the switch inside the following frame. The 3D engine is reached through
 * hooks, and its passes leave GL state that must be reset before 2D drawing.
 */
#include "cocos2d/scene/CCDirector.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <climits>

#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/actions/CCAnimationCache.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"
#include "cocos2d/core/kmVec3.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/platform/CCAccelerometer.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCScheduler.h"
#include "cocos2d/scene/ReloadScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrameCache.h"
#include "cocos2d/text/CCLabelAtlas.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

unsigned int g_uNumberOfDraws = 0;

namespace {
// Posted in two cases: by drawScene in the first frame after a resume, and by stepGLReload once
// shaders and textures have been loaded again.
const char* const kComeToForeground = "event_come_to_foreground";
// Frames the reload scene stays up.
constexpr int kGLReloadFrames = 120;
// The statistics' character map: cells of 24 x 64 points from '.'.
const char* const kStatsPicture = "fps_images.png";
constexpr unsigned int kStatsCellWide = 24;
constexpr unsigned int kStatsCellHigh = 64;
}

CCDirector* CCDirector::sharedDirector() {
  static CCDisplayLinkDirector s_sharedDirector;
  static bool s_initialised = false;
  // The flag is set before init runs, so a call to sharedDirector from inside init gets the object
  // back instead of starting init again.
  if (!s_initialised) {
    s_initialised = true;
    s_sharedDirector.init();
  }
  return &s_sharedDirector;
}

CCDirector::CCDirector() = default;

CCDirector::~CCDirector() {
  releaseStatsLabels();
  CC_SAFE_RELEASE(m_pRunningScene);
  CC_SAFE_RELEASE(m_pPostProcessing);
  CC_SAFE_RELEASE(m_pobScenesStack);
  CC_SAFE_RELEASE(m_pScheduler);
  CC_SAFE_RELEASE(m_pActionManager);
  CC_SAFE_RELEASE(m_pTouchDispatcher);
  CC_SAFE_RELEASE(m_pKeypadDispatcher);
  // The accelerometer and the view are not reference counted: the director is their single owner
  // and deletes them, here and whenever a setter replaces them.
  delete m_pAccelerometer;
  m_pAccelerometer = nullptr;
  delete m_pobOpenGLView;
  m_pobOpenGLView = nullptr;
  // The director is the last user of the frame's pools.
  CCPoolManager::purgePoolManager();
}

bool CCDirector::init() {
  m_pRunningScene = nullptr;
  m_pNextScene = nullptr;
  m_bSendCleanupToScene = false;
  m_bRunningSceneExited = false;
  m_dAnimationInterval = 1.0 / 60;
  m_dOldAnimationInterval = 1.0 / 60;
  m_bDisplayStats = false;
  m_fAccumDt = 0.0f;
  m_fFrameRate = 0.0f;
  m_bPaused = false;
  m_uTotalFrames = 0;
  m_uFrames = 0;
  m_fSecondsPerFrame = 0.0f;
  m_eProjection = kCCDirectorProjection3D;
  m_fContentScaleFactor = 1.0f;
  m_bPurgeDirecotorInNextLoop = false;
  m_fDeltaTime = 0.0f;
  m_sLastUpdate = cc_timeval();

  // Releasing before each assignment lets init run a second time without leaking the first set.
  // The new objects start with one reference, which is the director's own, so no retain follows.
  CC_SAFE_RELEASE(m_pobScenesStack);
  m_pobScenesStack = new CCArray(10);

  CC_SAFE_RELEASE(m_pScheduler);
  m_pScheduler = new CCScheduler();
  // Actions advance before every other update of the frame.
  CC_SAFE_RELEASE(m_pActionManager);
  m_pActionManager = new CCActionManager();
  m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);

  CC_SAFE_RELEASE(m_pTouchDispatcher);
  m_pTouchDispatcher = new CCTouchDispatcher();
  m_pTouchDispatcher->init();
  CC_SAFE_RELEASE(m_pKeypadDispatcher);
  m_pKeypadDispatcher = new CCKeypadDispatcher();
  setAccelerometer(new CCAccelerometer());

  // Gives autoreleased objects a pool to land in before the first frame is drawn.
  CCPoolManager::sharedPoolManager()->push();
  return true;
}

void CCDirector::setScheduler(CCScheduler* scheduler) {
  if (m_pScheduler == scheduler) return;
  // Retain comes before release, so an object reachable only through the old one survives the
  // exchange. The other reference-counted setters keep the same order.
  CC_SAFE_RETAIN(scheduler);
  CC_SAFE_RELEASE(m_pScheduler);
  m_pScheduler = scheduler;
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
  if (m_pActionManager == actionManager) return;
  CC_SAFE_RETAIN(actionManager);
  CC_SAFE_RELEASE(m_pActionManager);
  m_pActionManager = actionManager;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
  if (m_pTouchDispatcher == touchDispatcher) return;
  CC_SAFE_RETAIN(touchDispatcher);
  CC_SAFE_RELEASE(m_pTouchDispatcher);
  m_pTouchDispatcher = touchDispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
  // No test for the same pointer is needed here: retaining first keeps the count above zero when
  // the current dispatcher is passed again.
  CC_SAFE_RETAIN(keypadDispatcher);
  CC_SAFE_RELEASE(m_pKeypadDispatcher);
  m_pKeypadDispatcher = keypadDispatcher;
}

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
  if (m_pAccelerometer == accelerometer) return;
  delete m_pAccelerometer;
  m_pAccelerometer = accelerometer;
}

void CCDirector::drawScene() {
  if (m_bComeToForeground) {
    m_bComeToForeground = false;
    if (m_pResumeHook) m_pResumeHook();
    extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kComeToForeground);
  }

  calculateDeltaTime();
  // Taken after calculateDeltaTime, so it is the start of this frame. The statistics subtract it
  // from the time after the swap, which makes the presenting part of the measured frame.
  cc_timeval frameStart = m_sLastUpdate;

  // Pausing stops only the scheduler, and with it the actions it drives. Drawing, scene changes
  // and the 3D hooks go on.
  if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);

  // Paired with the pop after the swap. restore2DGLState loads a fresh modelview matrix on the
  // way, and this entry takes that change so that the one below it is kept.
  kmGLPushMatrix();

  stepGLReload();

  // Comes after the update and the reload step, so a scene pushed or popped by either is already
  // the one drawn in this frame, and no scene is exchanged while it is being visited.
  if (m_pNextScene) setNextScene();

  if (m_pFrameTickHook && canRender3D()) m_pFrameTickHook(m_fDeltaTime, -1);

  // One clear of the back buffer per frame: the 3D pass's own when it clears
  // the whole frame, else this one, which also stands for the 3D pass's
  // depth clear (the back buffer is undefined after a present). A 3D pass
  // drawn into the post-processing target clears the target, not the back
  // buffer, so that path keeps this clear.
  const bool threeDToBackBuffer = m_pRender3DHook != nullptr && canRender3D() &&
                                  !(m_pPostProcessing != nullptr && m_bPostProcessingEnabled);
  if (!threeDToBackBuffer || m_pRender3DClearsFrameHook == nullptr || !m_pRender3DClearsFrameHook()) {
    clearBackBuffer();
  }
  // The 3D picture goes first and the scene is drawn over it, so the 2D state has to be put back
  // between the two. No clear is asked for, since the back buffer's clear was settled just above.
  render3D(false, false);
  restore2DGLState();

  if (m_pRunningScene) m_pRunningScene->visit();

  if (m_bDisplayStats) {
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    // The rate is an average over about a third of a second. With steps of 0.05 s the sum passes
    // the limit at the seventh frame, 0.35 s, and 7 / 0.35 gives 20 frames per second.
    if (m_fAccumDt > 0.3333f) {
      m_fFrameRate = m_uFrames / m_fAccumDt;
      m_uFrames = 0;
      m_fAccumDt = 0.0f;
    }
    g_uNumberOfDraws = 0;
  }

  swapBuffers();
  kmGLPopMatrix();
  ++m_uTotalFrames;

  if (m_bDisplayStats) {
    cc_timeval now;
    if (CCTime::gettimeofdayCocos2d(&now, nullptr) == 0) {
      m_fSecondsPerFrame = static_cast<float>(CCTime::timersubCocos2d(&frameStart, &now));
    }
  }

  afterFrame();
}

void CCDirector::calculateDeltaTime() {
  cc_timeval now;
  if (CCTime::gettimeofdayCocos2d(&now, nullptr) != 0) {
    // Clock unreadable: this frame takes no time and the last update stays.
    m_fDeltaTime = 0.0f;
    return;
  }
  // The microsecond part may be negative and then borrows from the seconds: from 10.9 s to 11.1 s
  // is 1 - 0.8 = 0.2 s.
  float dt = static_cast<float>(now.tv_sec - m_sLastUpdate.tv_sec) +
             static_cast<float>(now.tv_usec - m_sLastUpdate.tv_usec) / 1000000.0f;
  if (dt < 0.0f) dt = 0.0f;
  // The step is kept between 0.005 and 0.5 s. A stall of 2 s advances the game by 0.5 s, and the
  // rest is dropped because the last update still moves to now.
  if (dt < 0.005f) dt = 0.005f;
  if (dt > 0.5f) dt = 0.5f;
  m_fDeltaTime = dt;
  m_sLastUpdate = now;
}

void CCDirector::render3DExtra(bool clearColor, bool clearDepth) {
  if (m_pRender3DExtraHook == nullptr) return;
  m_pRender3DExtraHook(m_fDeltaTime, -1);
  // The 3D engine's passes changed program and blending behind the cache.
  ccGLForgetCachedState();
  // This clear follows the hook, whereas render3D clears before it. Clearing the depth alone keeps
  // the colours just drawn but stops their depth from hiding what is drawn next.
  GLbitfield mask = (clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0);
  if (mask) glClear(mask);
}

void CCDirector::render3D(bool clearColor, bool clearDepth) {
  if (m_pRender3DHook == nullptr || !canRender3D()) return;
  // Both conditions are needed: createPostProcessing turns the flag on even when it could not make
  // a target, and the 3D pass then draws straight to the screen.
  if (m_pPostProcessing != nullptr && m_bPostProcessingEnabled) {
    render3DIntoTarget(m_pPostProcessing->getSourceRenderTexture(), clearColor, clearDepth);
    return;
  }
  GLbitfield mask = (clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0);
  if (mask) glClear(mask);
  m_pRender3DHook(m_fDeltaTime, -1);
}

void CCDirector::render3DIntoTarget(CCRenderTexture* target, bool clearColor, bool clearDepth) {
  if (clearColor) target->clear(0.0f, 0.0f, 0.0f, 1.0f);
  if (clearDepth) target->clearDepth(1.0f);
  target->begin();
  // The 3D engine keeps its own projection: it fills the viewport, which
  // must therefore be the target's pixels rather than the window's.
  CCTexture2D* texture = target->getSprite() != nullptr ? target->getSprite()->getTexture() : nullptr;
  if (texture != nullptr) {
    const CCSize pixels = texture->getContentSizeInPixels();
    // Nothing here sets the window's viewport again; in drawScene that happens through
    // restore2DGLState, whose call to setProjection sets it for the whole window.
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
  }
  m_pRender3DHook(m_fDeltaTime, -1);
  target->end();
}

void CCDirector::createPostProcessing(float scale) {
  const CCSize pixels = m_obWinSizeInPixels;
  if (m_pPostProcessing != nullptr) {
    // A parent holds its own reference, so releasing ours alone would leave the old target in the
    // scene tree.
    if (m_pPostProcessing->getParent() != nullptr) m_pPostProcessing->removeFromParentAndCleanup(false);
    CC_SAFE_RELEASE_NULL(m_pPostProcessing);
  }
  // Adding 0.5 rounds to the nearest pixel: 1135 pixels at scale 0.5 are 567.5 and become 568.
  const int width = static_cast<int>(pixels.width * scale + 0.5f);
  const int height = static_cast<int>(pixels.height * scale + 0.5f);
  m_pPostProcessing = CCPostProcessing::create(width, height, kCCTexture2DPixelFormat_RGBA8888, GL_DEPTH_COMPONENT24_OES);
  if (m_pPostProcessing != nullptr) {
    // The object from create is autoreleased and would go with the pool without this reference.
    m_pPostProcessing->retain();
  } else {
    CCLOG("CCDirector: no post-processing at %dx%d; the 3D frame goes to the screen", width, height);
  }
  // Remembered for recreatePostProcessing, which builds the target again at the same scale after a
  // GL reload.
  m_fPostProcessingScale = scale;
  m_bPostProcessingEnabled = true;
}

void CCDirector::recreatePostProcessing() { createPostProcessing(m_fPostProcessingScale); }

void CCDirector::startGLReload() {
  // A second start would push a second reload scene that nothing pops.
  if (m_bGLReloadRunning) return;
  // Only marks the reload as wanted; the GL work waits for stepGLReload in the next drawScene.
  m_bGLReloadRunning = true;
  m_nGLReloadFrame = 0;
}

void CCDirector::stepGLReload() {
  if (!m_bGLReloadRunning) return;
  // The first step sets the counter to 1 and pushes the reload scene, and the next 119 bring it to
  // 120. The following step pops it, and as the scene change comes later in the same frame, the
  // reload scene is drawn 120 times.
  if (m_nGLReloadFrame == kGLReloadFrames) {
    m_bGLReloadRunning = false;
    m_nGLReloadFrame = 0;
    if (m_pReloadFinishedHook) m_pReloadFinishedHook();
    popScene();
    return;
  }
  if (m_nGLReloadFrame != 0) {
    ++m_nGLReloadFrame;
    return;
  }
  m_nGLReloadFrame = 1;
  // Shaders are rebuilt before the state cache forgets, so no program remembered from earlier is
  // taken for the current one when drawing resumes. Listeners are told last, once textures and the
  // post-processing target exist again.
  CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
  ccGLForgetCachedState();
  CCTextureCache::sharedTextureCache()->reloadAllTextures();
  recreatePostProcessing();
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kComeToForeground, nullptr);
  CCScene* scene = CCScene::create();
  if (ReloadScene* layer = ReloadScene::create()) scene->addChild(layer);
  pushScene(scene);
}

void CCDirector::clearBackBuffer() {
  if (m_pobOpenGLView == nullptr) return;
  // The 2D frame's clear colour; a closed depth mask would skip the depth.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCDirector::swapBuffers() {
  if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
}

void CCDirector::setOpenGLView(CCEGLViewProtocol* view) {
  if (m_pobOpenGLView == view) return;
  // The director owns the view, so the old one is deleted here. The sizes must be set before
  // restore2DGLState below, because the projection is computed from them.
  delete m_pobOpenGLView;
  m_pobOpenGLView = view;
  if (view == nullptr) {
    // Their texture belongs to the context the view is leaving with.
    releaseStatsLabels();
    return;
  }
  m_obWinSizeInPoints = view->getSize();
  m_obWinSizeInPixels.setSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                              m_obWinSizeInPoints.height * m_fContentScaleFactor);
  createStatsLabel();
  restore2DGLState();
  view->setTouchDelegate(m_pTouchDispatcher);
  if (m_pTouchDispatcher) m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::releaseStatsLabels() {
  CC_SAFE_RELEASE_NULL(m_pFPSLabel);
  CC_SAFE_RELEASE_NULL(m_pSPFLabel);
  CC_SAFE_RELEASE_NULL(m_pDrawsLabel);
}

void CCDirector::createStatsLabel() {
  // Labels from an earlier call share a cached texture. It is taken out of the cache so that the
  // creation below loads the picture anew instead of finding the old texture.
  if (m_pFPSLabel != nullptr && m_pSPFLabel != nullptr) {
    CCTexture2D* texture = m_pFPSLabel->getTexture();
    // Held while the labels go, so the cache's entry is the one removed.
    CC_SAFE_RETAIN(texture);
    releaseStatsLabels();
    if (texture != nullptr) {
      CCTextureCache::sharedTextureCache()->removeTexture(texture);
      texture->release();
    }
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
  }
  // Covers the case the test above misses, where only some of the labels could be made. After that
  // branch it does nothing, as the pointers are already null.
  releaseStatsLabels();

  // Checked first: a missing picture would otherwise be reported by every
  // loader it passes through, three times over.
  const char* path = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(kStatsPicture);
  if (path[0] == '\0' || !CCFileUtils::isRegularFile(path)) {
    CCLOG("CCDirector: no statistics labels, \"%s\" is missing", kStatsPicture);
    return;
  }
  // The default format is shared by all texture loading, so it is changed only for the labels and
  // put back after the loop. The early return lies before the change, and a label that fails
  // merely continues the loop.
  const CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
  struct SStatsLabel {
    CCLabelAtlas** label;
    const char* text;
    float y;
  };
  const SStatsLabel labels[] = {{&m_pFPSLabel, "00.0", 36}, {&m_pSPFLabel, "0.000", 18}, {&m_pDrawsLabel, "000", 0}};
  for (const SStatsLabel& made : labels) {
    *made.label = CCLabelAtlas::create(made.text, kStatsPicture, kStatsCellWide, kStatsCellHigh, '.');
    if (*made.label == nullptr) continue;
    (*made.label)->retain();
    (*made.label)->setPosition(CCPoint(20, made.y));
  }
  CCTexture2D::setDefaultAlphaPixelFormat(saved);
}

CCPoint CCDirector::convertToGL(const CCPoint& point) const {
  // Flips y between a top-left and a bottom-left origin: in a window 320 points high, y = 20
  // becomes 300. The same formula turns 300 back into 20.
  return CCPoint(point.x, m_obWinSizeInPoints.height - point.y);
}

void CCDirector::setContentScaleFactor(float scale) {
  if (scale == m_fContentScaleFactor) return;
  if (m_pobOpenGLView && m_pobOpenGLView->canSetContentScaleFactor()) {
    m_pobOpenGLView->setContentScaleFactor(scale);
  }
  m_fContentScaleFactor = scale;
  // The size in points stays and only the pixels follow the scale: 480 x 320 points at scale 2 are
  // 960 x 640 pixels. The projection depends on both and is set again.
  m_obWinSizeInPixels.setSize(m_obWinSizeInPoints.width * scale, m_obWinSizeInPoints.height * scale);
  setProjection(m_eProjection);
}

void CCDirector::setProjection(int projection) {
  const CCSize points = m_obWinSizeInPoints;
  const CCSize pixels = m_obWinSizeInPixels;
  if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, points.width, points.height);

  if (projection == kCCDirectorProjection3D) {
    // Dividing by the scale gives points again. For 320 points the eye stands at about 276.7,
    // where a 60 degree view shows 2 * tan(30) * 276.7, or about 319.5, so one unit at z = 0
    // covers about one point. The far plane at twice that distance lets nodes go as far behind z =
    // 0 as the eye is in front.
    float zeye = pixels.height / 1.1566f / m_fContentScaleFactor;
    kmMat4 perspective;
    kmMat4 lookAt;
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    // A window without height would divide by zero in the aspect ratio; the projection then stays
    // the identity.
    if (pixels.height > 0.0f &&
        kmMat4PerspectiveProjection(&perspective, 60, pixels.width / pixels.height, 0.1f, zeye * 2) != nullptr) {
      kmGLMultMatrix(&perspective);
    }
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    kmVec3 eye, center, up;
    // Eye and centre share the window's middle, which puts the point (0, 0) at the lower left
    // corner, as in the 2D projection.
    kmVec3Fill(&eye, points.width / 2, points.height / 2, zeye);
    kmVec3Fill(&center, points.width / 2, points.height / 2, 0.0f);
    kmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
    kmMat4LookAt(&lookAt, &eye, &center, &up);
    kmGLMultMatrix(&lookAt);
  } else if (projection == kCCDirectorProjection2D) {
    kmMat4 ortho;
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4OrthographicProjection(&ortho, 0, pixels.width / m_fContentScaleFactor, 0,
                                 pixels.height / m_fContentScaleFactor, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
  } else {
    // An unknown value changes the viewport but neither the matrices nor the remembered
    // projection.
    return;
  }
  m_eProjection = projection;
}

void CCDirector::restore2DGLState() {
  if (m_pobOpenGLView == nullptr) return;
  // The 3D engine changes GL state behind the 2D code's back; put back what
  // the 2D drawing assumes, through the GL state cache, which first forgets
  // what it knew.
  ccGLForgetCachedState();
  ccGLEnable(CC_GL_BLEND);
  // Meant for colours already multiplied by their alpha: white at half alpha is stored as 0.5 and
  // adds 0.5 to half of what lies behind it.
  ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  setProjection(m_eProjection);
  glDisable(GL_CULL_FACE);
  // Unit 0 is selected before the bind, because a bind acts on whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  ccGLBindTexture2D(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_None);
  // The cache only knows the arrays it switched itself; the 3D engine may
  // have left others on, so switch all three off in GL as well.
  for (GLuint attrib = 0; attrib < kCCVertexAttrib_MAX; ++attrib) glDisableVertexAttribArray(attrib);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  ccGLUseProgram(0);
}

void CCDirector::runWithScene(CCScene* scene) {
  CCAssert(scene != nullptr, "runWithScene needs a scene");
  CCAssert(m_pRunningScene == nullptr, "a scene is already running");
  pushScene(scene);
  startAnimation();
}

void CCDirector::pushScene(CCScene* scene) {
  CCAssert(scene != nullptr, "pushScene needs a scene");
  // The covered scene will come back, so it leaves the screen without cleanup. The stack's
  // reference is what keeps the new scene alive until setNextScene, since the next-scene pointer
  // holds none.
  m_bSendCleanupToScene = false;
  m_pobScenesStack->addObject(scene);
  m_pNextScene = scene;
}

void CCDirector::replaceScene(CCScene* scene) {
  CCAssert(scene != nullptr, "replaceScene needs a scene");
  unsigned int count = m_pobScenesStack->count();
  if (count == 0) {
    // Nothing to replace: behave like a push rather than index an empty stack.
    pushScene(scene);
    return;
  }
  m_bSendCleanupToScene = true;
  // The stack lets go of the old scene here, but while it is the running one the director's own
  // reference keeps it alive until setNextScene has called its exit and cleanup.
  m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
  m_pNextScene = scene;
}

void CCDirector::popScene() {
  if (m_pobScenesStack->count() == 0) return;
  m_pobScenesStack->removeLastObject();
  unsigned int count = m_pobScenesStack->count();
  if (count == 0) {
    // With the last scene gone there is nothing to switch to: only the flag is set, and the
    // running scene stays until the director is purged.
    m_bPurgeDirecotorInNextLoop = true;
  } else {
    m_bSendCleanupToScene = true;
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(count - 1));
  }
}

void CCDirector::popToRootScene() {
  unsigned int count = m_pobScenesStack->count();
  if (count <= 1) return;
  while (count > 1) {
    CCScene* top = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    if (top->isRunning()) {
      top->onExit();
      // The running scene has had its exit and cleanup here, so setNextScene must not call them
      // again. Scenes lower in the stack that are not running get the cleanup alone.
      if (top == m_pRunningScene) m_bRunningSceneExited = true;
    }
    top->cleanup();
    m_pobScenesStack->removeLastObject();
    --count;
  }
  m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
  m_bSendCleanupToScene = false;
}

void CCDirector::setNextScene() {
  bool runningIsTransition = m_pRunningScene && m_pRunningScene->isTransitionScene();
  bool nextIsTransition = m_pNextScene->isTransitionScene();

  // A transition still has to show the outgoing scene, so that scene is not ended when the next
  // one is a transition.
  if (!nextIsTransition && m_pRunningScene && !m_bRunningSceneExited) {
    m_pRunningScene->onExit();
    if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
  }
  m_bRunningSceneExited = false;

  CC_SAFE_RELEASE(m_pRunningScene);
  m_pRunningScene = m_pNextScene;
  m_pRunningScene->retain();
  m_pNextScene = nullptr;

  // A scene that follows a transition gets no enter calls from here; that is left to the
  // transition.
  if (!runningIsTransition) {
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
  }
}

void CCDirector::pause() {
  if (m_bPaused) return;
  if (m_pPauseHook) m_pPauseHook();
  // Saved before the slower rate is set. A second pause would save 1/4 s as the old interval and
  // resume could not return to the real one, hence the early return above.
  m_dOldAnimationInterval = m_dAnimationInterval;
  // Keep drawing at 4 frames per second while paused.
  setAnimationInterval(1.0 / 4.0);
  m_bPaused = true;
}

void CCDirector::resume() {
  if (!m_bPaused) return;
  // The resume hook and the notification wait for the start of the next drawScene.
  m_bComeToForeground = true;
  setAnimationInterval(m_dOldAnimationInterval);
  // Restarts the clock so that the time spent paused does not count as part of the next step.
  CCTime::gettimeofdayCocos2d(&m_sLastUpdate, nullptr);
  m_bPaused = false;
  m_fDeltaTime = 0.0f;
}

void CCDirector::purgeCachedData() {
  CCLabelBMFont::purgeCachedData();
  CCTextureCache::sharedTextureCache()->removeUnusedTextures();
  CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void CCDirector::purgeDirector() {
  // Delegates go first, so no touch is passed to a scene that is being taken down.
  if (m_pTouchDispatcher) m_pTouchDispatcher->removeAllDelegates();
  if (m_pRunningScene) {
    m_pRunningScene->onExit();
    m_pRunningScene->cleanup();
    m_pRunningScene->release();
  }
  m_pRunningScene = nullptr;
  m_pNextScene = nullptr;
  m_bRunningSceneExited = false;
  // The array itself stays and is only emptied, so the scene calls still find a stack afterwards.
  m_pobScenesStack->removeAllObjects();
  // Its render targets go while the GL context still exists.
  CC_SAFE_RELEASE_NULL(m_pPostProcessing);
  m_bPostProcessingEnabled = false;

  stopAnimation();
  releaseStatsLabels();

  // Shared caches go in this order: users before what they use, the GL
  // state cache last.
  CCLabelBMFont::purgeCachedData();
  CCAnimationCache::purgeSharedAnimationCache();
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCTextureCache::purgeSharedTextureCache();
  CCShaderCache::purgeSharedShaderCache();
  CCFileUtils::purgeFileUtils();
  CCConfiguration::purgeConfiguration();
  CCUserDefault::purgeSharedUserDefault();
  extension::CCNotificationCenter::purgeNotificationCenter();
  ccGLInvalidateStateCache();

  // The view goes last because the labels and caches released above may hold GL objects, which can
  // be deleted only while its context exists. The null pointer keeps the destructor from deleting
  // it again.
  if (m_pobOpenGLView) {
    m_pobOpenGLView->end();
    delete m_pobOpenGLView;
    m_pobOpenGLView = nullptr;
  }
}

}  // namespace cocos2d
