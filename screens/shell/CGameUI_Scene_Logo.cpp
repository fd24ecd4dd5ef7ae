/*
 * Runs the start-up scene from draw, one step per frame. While the shared result is 0, draw calls
 * ExtractBundledResources, and the frame in which that returns 1 starts the logo's first fade.
 * From there action callbacks carry control: OnMakerLogoShown, then ShowGameLogo, then GoToCover,
 * which replaces the scene. The extraction state belongs to the process and not to the layer, so a
 * later logo scene starts its fades only after ResetExtractionState.
 */
#include "screens/shell/CGameUI_Scene_Logo.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/shell/CBundledResourceExtractor.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;

namespace {

// The process's extraction: the marker in the store is per installation,
// so one start copies once however many logo scenes it makes.
struct SLogoExtractionState {
  // 0 while the copy runs and after it has failed; 1 once the resources are in place, after which
  // draw takes no more steps.
  int result = 0;
  bool started = false;
  // Latches: once set, further steps return 0 without touching the extractor, so the error picture
  // stays and no fade begins.
  bool failed = false;
  CBundledResourceExtractor extractor;
};

SLogoExtractionState& LogoExtraction() {
  static SLogoExtractionState state;
  return state;
}

LogoResourcePathsHook g_logoResourcePathsHook = nullptr;

// The anchor is the middle of the bottom edge, so y is where the picture's lower edge lies. A
// picture that cannot be made comes back as null, which the callers test.
CCSprite* CreateLogoPicture(const char* kind, const char* name, float scale, float y) {
  CCSprite* sprite = CreateUIPicture(kind, name);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(scale);
  sprite->setAnchorPoint(CCPoint(0.5f, 0));
  sprite->setPosition(CCPoint(GetLandscapeWinSize().width / 2, y));
  return sprite;
}

}  // namespace

void SetLogoResourcePathsHook(LogoResourcePathsHook hook) { g_logoResourcePathsHook = hook; }

CGameUI_Scene_Logo::CGameUI_Scene_Logo() = default;

CGameUI_Scene_Logo::~CGameUI_Scene_Logo() = default;

CGameUI_Scene_Logo* CGameUI_Scene_Logo::create() {
  auto* logo = new CGameUI_Scene_Logo();
  if (!logo->init()) {
    delete logo;
    return nullptr;
  }
  logo->autorelease();
  return logo;
}

CCScene* CGameUI_Scene_Logo::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  CGameUI_Scene_Logo* logo = create();
  if (logo == nullptr) return nullptr;
  scene->addChild(logo, 0, kNodeTag);
  return scene;
}

CBundledResourceExtractor& CGameUI_Scene_Logo::Extraction() { return LogoExtraction().extractor; }

// Leaves the stored marker alone: where kExtractedKey is already 1, the next step returns 1 at
// once and nothing is copied again.
void CGameUI_Scene_Logo::ResetExtractionState() {
  SLogoExtractionState& state = LogoExtraction();
  state.extractor.Close();
  state.result = 0;
  state.started = false;
  state.failed = false;
}

bool CGameUI_Scene_Logo::init() {
  if (!CCLayer::init()) return false;
  setTag(kNodeTag);
  const CCSize win = GetLandscapeWinSize();
  m_pLogoSprite = CreateUIPicture("bg", "GameUI_bg_VarnokLogo_zh_CN.png");
  if (m_pLogoSprite != nullptr) {
    ScaleNodeToFit(m_pLogoSprite, CCSize(win.width / 2, win.height / 2), 0);
    m_pLogoSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pLogoSprite->setPosition(CCPoint(win.width / 2, win.height / 2));
    // Kept hidden while the bar and the copy pictures are up; draw shows it when the resources are
    // in place.
    m_pLogoSprite->setVisible(false);
    addChild(m_pLogoSprite, 0);
  }
  return true;
}

void CGameUI_Scene_Logo::draw() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The step before the bar applies what it asks, so that a frame shows
  // the share it copied.
  SLogoExtractionState& state = LogoExtraction();
  // The result goes from 0 to 1 once, so the fade sequence is started in a single frame and not
  // again in those that follow.
  if (state.result == 0) {
    state.result = ExtractBundledResources(this);
    if (state.result == 1 && m_pLogoSprite != nullptr) {
      m_pLogoSprite->runAction(CCSequence::createWithTwoActions(
          CCFadeIn::create(kLogoFadeSeconds),
          CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_Logo::OnMakerLogoShown))));
      m_pLogoSprite->setVisible(true);
    }
  }
  CGameUI_CoverProgressBar::draw();
}

void CGameUI_Scene_Logo::Build(CCLayer* parent) {
  if (!BuildBarNodes(parent)) Hide();
}

void CGameUI_Scene_Logo::OnMakerLogoShown() {
  if (m_pLogoSprite == nullptr) return;
  m_pLogoSprite->runAction(CCSequence::createWithTwoActions(
      CCFadeOut::create(kLogoFadeSeconds),
      CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_Logo::ShowGameLogo))));
}

// Reuses the maker's sprite. It runs at the end of that sprite's fade-out, so the change of
// texture is not seen.
void CGameUI_Scene_Logo::ShowGameLogo() {
  if (m_pLogoSprite == nullptr) return;
  const std::string file = CheckImageFile("bg", "GameUI_bg_logo.png");
  // If the texture cannot be loaded, the sprite keeps the maker's picture and the sequence still
  // runs on to the cover.
  if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str())) {
    m_pLogoSprite->setTexture(texture);
  }
  // The list must end in nullptr, which is how CCSequence::create finds its end. With four fades
  // of 1.5 seconds, the two logos take 6 seconds before GoToCover runs.
  m_pLogoSprite->runAction(CCSequence::create(CCFadeIn::create(kLogoFadeSeconds), CCFadeOut::create(kLogoFadeSeconds),
                                              CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_Logo::GoToCover)),
                                              nullptr));
}

void CGameUI_Scene_Logo::GoToCover() {
  // Called before the cover is made, so that the extracted folders are known to the game by the
  // time the cover looks for its pictures.
  if (g_logoResourcePathsHook != nullptr) {
    g_logoResourcePathsHook();
  } else {
    GameLog("Waring: the extracted resource folders were not handed to the game (no handler)");
  }
  CCScene* cover = CGameUI_Scene_Cover::scene();
  // A cover that could not be made gives a null fade as well, so the one test below catches both
  // failures.
  CCScene* fade = cover != nullptr ? CCTransitionFade::create(kCoverFadeSeconds, cover) : nullptr;
  if (fade == nullptr) {
    GameLog("The cover scene could not be made; the logo stays");
    return;
  }
  CCDirector::sharedDirector()->replaceScene(fade);
}

void CGameUI_Scene_Logo::ShowExtractionPictures() {
  // Both factors go into the pictures' size and their height. With a UI scale of 2 and a content
  // factor of 1, the frame's lower edge is at 360 and the two labels' at 280.
  const float scale = GetUIScale() * CCDirector::sharedDirector()->getContentScaleFactor();
  m_pFramePicture = CreateLogoPicture("components", "GameUI_frame_mssagebox_portrait_hollow.png", scale, 180 * scale);
  m_pCopyPicture = CreateLogoPicture("components", "GameUI_localizable_copyLabel_zh_CN.png", scale, 140 * scale);
  m_pCopyErrorPicture =
      CreateLogoPicture("components", "GameUI_localizable_copyLabel_error_zh_CN.png", scale, 140 * scale);
  for (CCSprite* picture : {m_pFramePicture, m_pCopyPicture, m_pCopyErrorPicture}) {
    if (picture != nullptr) addChild(picture, kPictureZOrder);
  }
  // The error picture has the same place as the copy picture; ShowCopyFailure swaps them by
  // visibility.
  if (m_pCopyErrorPicture != nullptr) m_pCopyErrorPicture->setVisible(false);
}

void CGameUI_Scene_Logo::ShowCopyFailure(const std::string& path, int code) {
  if (m_pCopyPicture != nullptr) m_pCopyPicture->setVisible(false);
  if (m_pCopyErrorPicture != nullptr) m_pCopyErrorPicture->setVisible(true);
  char text[1024];
  // Cuts the text to 1023 characters. The code comes last, so a very long path would push it out
  // first.
  std::snprintf(text, sizeof text, "%s %d", path.c_str(), code);
  CCLabelTTF* label = CreateUILabel(text, 3, GetUIFontSize(3) / 2);
  if (label == nullptr) return;
  label->setAnchorPoint(CCPoint(0, 0));
  label->setPosition(CCPoint(0, 0));
  addChild(label, kErrorLabelZOrder);
  m_pErrorLabel = label;
}

// A call does one stage and returns. If the archive holds 250 files and a step takes 100, the
// first call builds the bar and opens the archive, the next three copy 100, 100 and 50, and the
// one after closes up and returns 1.
int ExtractBundledResources(CGameUI_Scene_Logo* logo) {
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  // Tested before anything is built, so a start on an installation that is already marked shows
  // neither bar nor copy pictures.
  if (store->getIntegerForKey(CGameUI_Scene_Logo::kExtractedKey, 0) == 1) return 1;
  SLogoExtractionState& state = LogoExtraction();
  CBundledResourceExtractor& extractor = state.extractor;
  if (!state.started) {
    // Set before the open is tried, so a failed open is not repeated on every frame.
    state.started = true;
    logo->Build(logo);
    logo->ShowExtractionPictures();
    const CBundledResourceExtractor::SFolders folders{GameResFile::getUIResPath(), GameResFile::getEngineResPath(),
                                                      GameResFile::getRootResPath()};
    const std::string archive = GameResFile::getBarBundlePath();
    // A missing archive is a failed copy, not an empty one: marking it done
    // would leave the folders empty for good.
    if (!extractor.Open(archive.c_str(), folders)) {
      state.failed = true;
      logo->ShowCopyFailure(archive, -1);
    }
    return 0;
  }
  if (state.failed) return 0;
  if (!extractor.IsDone()) {
    std::string failedPath;
    const int code = extractor.ExtractStep(CBundledResourceExtractor::kEntriesPerStep, &failedPath);
    // A failed step leaves the marker unwritten, so the next start of the process tries the copy
    // again.
    if (code != 0) {
      state.failed = true;
      logo->ShowCopyFailure(failedPath, code);
      return 0;
    }
    logo->SetProgress(extractor.GetProgress());
    return 0;
  }
  // The frame after the last step: the full bar has been seen.
  extractor.Close();
  logo->Hide();
  if (logo->m_pFramePicture != nullptr) logo->m_pFramePicture->setVisible(false);
  if (logo->m_pCopyPicture != nullptr) logo->m_pCopyPicture->setVisible(false);
  // Written only after the last step has succeeded. A process that ends in mid-copy leaves no
  // marker, and the next start begins anew.
  store->setIntegerForKey(CGameUI_Scene_Logo::kExtractedKey, 1);
  if (!store->flush()) GameLog("Waring: the user-default store was not written; the next start copies again");
  return 1;
}
