#pragma once
// One boss's health bar: the frame, the portrait (or the blinking "killed"
// mark), the boss's name and up to three coloured layers stacked on one
// another, so that a boss with much health fills several of them, with a
// blinking damage mark over the part just lost. Up to 300 points one layer
// holds them all, up to 600 two share them, above that three; a layer's
// capacity is its share with the remainder dropped. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

class CGameUI_BossBloodInfo : public cocos2d::CCLayer {
 public:
  // Values of the top layer.
  static constexpr int32_t kTopLayer1 = 10;
  static constexpr int32_t kTopLayer2 = 20;
  static constexpr int32_t kTopLayer3 = 30;
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr unsigned int kBlinks = 5;

  // The bar of the size, the portrait's scale u and the bar's scale w;
  // autoreleased, null when it cannot be made.
  static CGameUI_BossBloodInfo* create(const cocos2d::CCSize& size, float portraitScale, float barScale,
                                       int32_t maxHealth);

  // The layers in use and their capacities for the maximum; a negative
  // maximum changes nothing.
  void SetMaxHP(int32_t maxHealth);
  // The boss's portrait, name and health; noBlink takes the new width as
  // the last one, so that only a change of the top layer blinks.
  void SetBoss(const std::string& name, int32_t maxHealth, int32_t health, int32_t iconId, bool killed, bool noBlink);
  // The damage mark blinks over the bar from x to the last width.
  void FlashDamage(float x, bool killed);
  void OnFlashDone();
  cocos2d::CCSprite* GetKilledMark() const { return m_pKilledMark; }
  void ShowKilled();
  void ResetMarks();

  // The health that fills every layer in use (the capacities' total).
  int32_t GetLayerTotal() const;
  int32_t GetCapacity(int layer) const;
  cocos2d::CCLayerColor* GetLayer(int layer) const;
  cocos2d::CCSprite* GetPortrait() const { return m_pPortrait; }
  cocos2d::CCSprite* GetDamagePicture() const { return m_pDamagePicture; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pNameLabel; }
  const cocos2d::CCSize& GetBarSize() const { return m_BarSize; }
  float GetLastWidth() const { return m_fLastWidth; }
  int32_t GetTopLayer() const { return m_nTopLayer; }

 private:
  CGameUI_BossBloodInfo() = default;
  bool init(const cocos2d::CCSize& size, float portraitScale, float barScale, int32_t maxHealth);
  // The top layer's width for the health.
  float FillLayers(int32_t health);
  void SetLayerWidth(int layer, float width);
  void SetPortraitIcon(int32_t iconId);

  cocos2d::CCSize m_BarSize;
  cocos2d::CCSprite* m_pPortrait = nullptr;
  int32_t m_nShownIconId = -1;
  cocos2d::CCSprite* m_pKilledMark = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCSprite* m_pFrame = nullptr;
  cocos2d::CCLayerColor* m_pLayers[3] = {};
  int32_t m_nCapacity[3] = {-1, -1, -1};
  cocos2d::CCSprite* m_pDamagePicture = nullptr;
  float m_fLastWidth = 0.0f;
  float m_fDamageHeight = 0.0f;
  int32_t m_nTopLayer = kTopLayer3;
  int32_t m_nPreviousTopLayer = kTopLayer3;
  // The bar's scale w and the portrait's size, kept from init.
  float m_fBarScale = 1.0f;
  float m_fPortraitSide = 0.0f;
};
