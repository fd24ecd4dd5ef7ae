#pragma once
// The wear look both bars of a pack's slots share: a frame whose picture
// turns to the warning frame at 30 % or less of the full durability, tinted
// red together with the worn-out mark once nothing is left. A row without a
// full durability never wears out. The nodes belong to the bar; this only
// sets them. Main thread only.
#include <cstdint>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CPackBarWear {
 public:
  static constexpr const char* kFramePicture = "GameUI_frame_weapon_background.png";
  static constexpr const char* kWornFramePicture = "GameUI_frame_iconFrame_1.png";

  void Bind(cocos2d::CCSprite* frame, cocos2d::CCLabelTTF* wornMark) {
    m_pFrame = frame;
    m_pWornMark = wornMark;
  }
  // The look a bar starts from: no mark, the plain frame, untinted.
  void Reset();
  void Show(int32_t durability, int32_t fullDurability);

 private:
  void SetFramePicture(const char* picture);

  cocos2d::CCSprite* m_pFrame = nullptr;
  cocos2d::CCLabelTTF* m_pWornMark = nullptr;
};
