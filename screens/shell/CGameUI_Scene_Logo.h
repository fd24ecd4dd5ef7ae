#pragma once
// The first scene of the game. On the first start after installation it
// copies the resources packed in the application's archive into the
// writable resource folders, a step of at most 100 files per frame from
// its draw, under a progress bar, a frame and the "copying" picture; done
// once per installation ("ResVersion471" in the user-default store). Then
// the maker's logo and the game's logo fade in and out, the extracted
// folders are handed to the game, and the cover fades in. A copy that
// fails shows the error picture with the file and the code, and the scene
// never moves on. Main thread only.
#include <string>

#include "screens/shell/CGameUI_CoverProgressBar.h"

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CBundledResourceExtractor;

class CGameUI_Scene_Logo : public CGameUI_CoverProgressBar {
 public:
  static constexpr int kNodeTag = 110;
  static constexpr float kLogoFadeSeconds = 1.5f;
  static constexpr float kCoverFadeSeconds = 0.5f;
  static constexpr int kPictureZOrder = 2;
  static constexpr int kErrorLabelZOrder = 3;
  // The user-default key that marks the resources as copied.
  static constexpr const char* kExtractedKey = "ResVersion471";

  CGameUI_Scene_Logo();
  ~CGameUI_Scene_Logo() override;

  // Autoreleased; null when init fails.
  static CGameUI_Scene_Logo* create();
  // A new scene holding a new logo layer.
  static cocos2d::CCScene* scene();

  bool init() override;
  // Clears the frame, runs one extraction step while it is not finished,
  // then draws the bar as it stands after the step.
  void draw() override;
  // The bar on this layer itself; a second call empties and hides it.
  void Build(cocos2d::CCLayer* parent) override;

  void OnMakerLogoShown();
  void ShowGameLogo();
  void GoToCover();

  cocos2d::CCSprite* GetLogoSprite() const { return m_pLogoSprite; }
  cocos2d::CCSprite* GetFramePicture() const { return m_pFramePicture; }
  cocos2d::CCSprite* GetCopyPicture() const { return m_pCopyPicture; }
  cocos2d::CCSprite* GetCopyErrorPicture() const { return m_pCopyErrorPicture; }
  // The label of a failed copy ("<path> <code>"), else null.
  cocos2d::CCNode* GetErrorLabel() const { return m_pErrorLabel; }

  // The process's extraction (one per process, as the marker is).
  static CBundledResourceExtractor& Extraction();
  // Forgets the process's extraction state, for a start of its own.
  static void ResetExtractionState();

 private:
  friend int ExtractBundledResources(CGameUI_Scene_Logo* logo);
  void ShowExtractionPictures();
  void ShowCopyFailure(const std::string& path, int code);

  cocos2d::CCSprite* m_pLogoSprite = nullptr;
  cocos2d::CCSprite* m_pFramePicture = nullptr;
  cocos2d::CCSprite* m_pCopyPicture = nullptr;
  cocos2d::CCSprite* m_pCopyErrorPicture = nullptr;
  cocos2d::CCNode* m_pErrorLabel = nullptr;
};

// One extraction step for the logo: 1 once the resources are in place.
int ExtractBundledResources(CGameUI_Scene_Logo* logo);

// What hands the extracted folders to the game (the UI search path and the
// engine's resource folders); installed by the application. Without one the
// logo logs that the folders were not handed over and goes on.
using LogoResourcePathsHook = void (*)();
void SetLogoResourcePathsHook(LogoResourcePathsHook hook);
