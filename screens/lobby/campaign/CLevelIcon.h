#pragma once
// The touchable icon of one level on a campaign page (and in the offline
// lobby): the level's picture with its group caption, an optional "New"
// badge and a looping selected or unselected animation. It carries what the
// lobby's detail panel and entry steps need, so a touch on it is all the
// lobby needs to show the level. Behaves as a push button: a touch that ends
// inside reports touch-up-inside to the target. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/extensions/CCControl.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}

class CLevelIcon : public cocos2d::extension::CCControl {
 public:
  // Child tags.
  static constexpr int kFrameTag = 1000;
  static constexpr int kCaptionTag = 2000;
  static constexpr int kSelectedAnimationTag = 2001;
  static constexpr int kUnselectedAnimationTag = 2002;
  // Design sizes are multiplied by this and the UI scale.
  static constexpr float kIconScale = 0.65f;
  // Texts are kept to this many bytes of whole characters.
  static constexpr size_t kMaxTextBytes = 259;

  // Autoreleased; null when init fails.
  static CLevelIcon* create();
  ~CLevelIcon() override;
  // A complete icon whose touch-up-inside calls action on target with the
  // icon as sender. The picture is from the "icon" folder.
  static CLevelIcon* CreateIcon(const char* picture, const char* typeText, bool isNew, cocos2d::CCObject* target,
                                cocos2d::extension::SEL_CCControlHandler action);
  // Endless animations of the frame pictures, scaled to the picture size.
  // Selects this icon and deselects its sibling tagged `previousTag`, if any.
  void TakeSelectionFrom(int previousTag);
  static cocos2d::CCSprite* CreateSelectedAnimation();
  static cocos2d::CCSprite* CreateUnselectedAnimation();

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  // Frame and selected animation shown, caption yellow; the control's own
  // selected state is left alone.
  virtual void SetSelected(bool on);

  // A text kept to kMaxTextBytes, never cut inside a character.
  static std::string BoundedText(const char* text);
  // A label of the text in the UI font. A page shows the same few captions
  // many times: while the icon that first rendered a text lives, later
  // labels of that text share its texture in place of rendering again.
  static cocos2d::CCLabelTTF* CreateCaption(const char* text, CLevelIcon* owner);
  // The icon nearest to `from` on the side of the d-pad key (9000 right,
  // 9002 up, 9004 left, 9006 down), measured along the key's axis only; the
  // first wins a tie. Null entries and `from` are skipped; null when none.
  static CLevelIcon* FindNeighbour(const std::vector<CLevelIcon*>& icons, const CLevelIcon* from, int keyCode);
  // The same over places: the index of the point nearest to points[from]
  // on the key's side along its axis; -1 when none lies that way.
  static int FindNeighbourIndex(const std::vector<cocos2d::CCPoint>& points, int from, int keyCode);

  // Set by the page builder after creation.
  int32_t m_nPage = -1;
  int32_t m_nGroup = -1;
  int32_t m_nLevelId = -1;
  int32_t m_nWeaponLimit = 0;
  int32_t m_nNeedPlayerLevel = 0;
  // Grade of the best result, 1..5; 0 without one.
  int32_t m_nAppraise = 0;
  std::string m_strIconFile;
  std::string m_strTypeText;
  // Empty without an award.
  std::string m_strAwardLabel;
  std::string m_strAwardValue;
  std::string m_strAwardIcon;
  std::string m_strName;
  std::string m_strDesc;
  // "shown/count" of the level in its group.
  std::string m_strProgress;
};
