#pragma once
// The scope over the battle while the local player looks through a sight:
// with its frame, a ring of four quarter pictures around the screen centre
// (diameter the window height) with black bars over the rest of the screen;
// in the middle the reticule of the scope (an icon of the icon table, or
// the default one). The battle scene makes it on the first scoped frame,
// shows it with the scope's reticule and hides it when the scope is left.
// Main thread only.
#include <cstdint>

#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}

class CGameUI_SniperView : public cocos2d::CCLayer {
 public:
  // Autoreleased after a successful init; null otherwise.
  static CGameUI_SniperView* create();

  // The layer's init, sized to the landscape window.
  bool init() override;

  // Rebuilds the scope: the frame when asked for, then the reticule of the
  // icon id (the default one for a negative id). Without frame and with a
  // negative id there is nothing to show: the same as Hide.
  void Show(bool withFrame, int32_t reticuleId);
  // Empties and hides the layer.
  void Hide();

  int32_t GetReticuleId() const { return m_nReticuleId; }
  cocos2d::CCSprite* GetReticule() const { return m_pReticule; }

 private:
  void BuildFrame(float w, float h);
  cocos2d::CCSprite* AddPicture(const char* folder, const char* name, float width, float height, int zOrder);

  cocos2d::CCSprite* m_pReticule = nullptr;
  int32_t m_nReticuleId = -1;
};
