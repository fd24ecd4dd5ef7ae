#pragma once
// The box that announces the gift notices of the last server entry, one at
// a time from the list's end: picture, and the sentence of title, kind and
// amount. OK (or the confirm keys) shows the next; the box closes itself
// when none is left, giving a scene-base parent a key cool-down. It only
// shows; the record already holds the gifts. One per process. Main thread.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CUIKeyEvent;
class GameUI_customBtn;

class GameUI_popGift : public cocos2d::CCLayer {
 public:
  static constexpr int32_t kTouchPriority = -628;
  static constexpr int kZOrder = 500;
  // What a closing box gives its scene-base parent.
  static constexpr float kParentKeyCooldown = 2.0f;

  // Created and laid out on the first call.
  static GameUI_popGift* GetInstance();
  // Releases the instance (start-over and tests); the next GetInstance
  // builds a new one.
  static void PurgeInstance();
  // Where the pending notices are read; null: the server entry's list.
  using GiftListSource = cocos2d::CCArray* (*)();
  static void SetGiftListSource(GiftListSource source);

  ~GameUI_popGift() override;

  // Shows the last pending notice over the parent (null: the running
  // scene) and removes it from the list; false, the box closed, when none
  // is left. Notices that cannot be read are dropped with a log line.
  bool ShowNext(cocos2d::CCNode* parent);
  void Close();
  bool IsShown() const { return m_bShown; }
  // What shows now (tests).
  std::string GetContentText() const;
  std::string GetPictureName() const { return m_strPicture; }
  GameUI_customBtn* GetOkButton() const { return m_pOkButton; }

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

 private:
  GameUI_popGift() = default;
  bool init() override;
  void BuildLayout();
  void SetPicture(const std::string& picture, int z);
  void OnOk(cocos2d::CCObject* sender, unsigned int event);
  void OnKeyDownEvent(cocos2d::CCObject* object);
  void OnKeyUpEvent(cocos2d::CCObject* object);
  void ObserveKeys(bool on);

  bool m_bShown = false;
  int32_t m_nTouchPriority = kTouchPriority;
  cocos2d::CCPoint m_PicturePoint;
  cocos2d::CCSize m_PictureBox;
  cocos2d::CCSprite* m_pGiftPicture = nullptr;
  cocos2d::CCNode* m_pFrame = nullptr;
  cocos2d::CCLabelTTF* m_pContent = nullptr;
  GameUI_customBtn* m_pOkButton = nullptr;
  std::string m_strPicture;
};
