#pragma once
// The killer's card: the killer's level, portrait, name and kill text over
// the battle for a few seconds, his kill sound once, the gun he killed with
// and up to three items, all for sale on the spot through the buyer. It
// fades in, holds and fades out by itself; a buy button freezes it until
// the purchase ends. One card at a time (g_bPopSignShown). The signature
// dialog shows the player's own card as a preview with nothing for sale.
// Main thread only.
#include <cstdint>
#include <string>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"
#include "screens/framework/bridge/CBuyerDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
class GameUI_imgBtn;
struct SKillerCardInfo;
struct SMerchandiseDesc;

class CGameUI_popSign : public cocos2d::CCLayer, public CMsgBoxDelegate, public CBuyerDelegate {
 public:
  static constexpr int kZOrder = 400;
  static constexpr int kItemSlots = 3;
  // The weapon's buy box; no other box is taken for it.
  static constexpr int kWeaponBoxTag = 40901;
  // Design size, times the UI scale.
  static constexpr float kWidth = 840.0f;
  static constexpr float kHeight = 315.0f;

  // Autoreleased; null when init fails.
  static CGameUI_popSign* create();
  // Builds the card and adds it to the running scene, unless a card is on
  // screen already. Title and nickname form the name line; a null sound
  // plays nothing; a null killer record shows only the header; preview 1
  // sells nothing. Fades over `duration` seconds.
  static void Show(const char* portrait, const char* title, const char* nickname, int level, const char* killText,
                   const char* soundName, const SKillerCardInfo* killer, float duration, int preview);
  // The card now on screen, or null.
  static CGameUI_popSign* Current() { return s_pCurrent; }

  ~CGameUI_popSign() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  // Removes the card; no purchase counts as under way any more.
  virtual void Close();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyToastClosed(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyFailed(int tag) override;

  void OnWeaponButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  // Slot 1 to 3.
  void OnItemButton(int slot);

  // What the buy checks found and the buttons buy (slot 1 to 3).
  bool CanBuyWeapon() const { return m_bCanBuyWeapon; }
  bool CanBuyItem(int slot) const;
  int32_t GetWeaponMerchandise() const { return m_nWeaponMerchandise; }
  int32_t GetItemMerchandise(int slot) const;
  float GetFadeDuration() const { return m_fDuration; }

 private:
  struct SItemSlot {
    GameUI_imgBtn* button = nullptr;
    cocos2d::CCSprite* icon = nullptr;
    cocos2d::CCLabelTTF* name = nullptr;
    cocos2d::CCLabelTTF* owned = nullptr;
    cocos2d::CCLabelTTF* price = nullptr;
    cocos2d::CCSprite* credit = nullptr;
    cocos2d::CCNode* keyHint = nullptr;
  };

  static CGameUI_popSign* s_pCurrent;

  void BuildHeader();
  void BuildWeaponBand();
  void BuildItemBand();
  void Fill(const char* portrait, const char* title, const char* nickname, int level, const char* killText,
            const SKillerCardInfo* killer, int preview);
  void RunCheck(const SKillerCardInfo* killer, int preview);
  void FillWeapon(const SKillerCardInfo& killer);
  void FillItem(int index, int32_t merchandiseId, int32_t price);
  void StartFades(float duration);
  void StopAllFades();
  void OnFadeFinished();
  void OnCloseNotification(cocos2d::CCObject* object);
  void OnUIKeyDown(cocos2d::CCObject* object);
  void OnUIKeyUp(cocos2d::CCObject* object);
  void OnItem1(cocos2d::CCObject* sender, unsigned int event);
  void OnItem2(cocos2d::CCObject* sender, unsigned int event);
  void OnItem3(cocos2d::CCObject* sender, unsigned int event);
  // The merchandise's row, its icon picture ("" without one) and cached
  // server entry of its row's class; false when the row or the entry is
  // missing.
  bool ReadEntry(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row, std::string* icon) const;
  // The buyer asked for one; the buying flag only while it is under way.
  void StartPurchase(const SMSvrInfo& entry);
  void RemoveCard();

  cocos2d::CCLabelTTF* m_pKillerCaption = nullptr;
  cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pKillTextLabel = nullptr;
  cocos2d::CCLabelTTF* m_pLevelLabel = nullptr;
  cocos2d::CCSprite* m_pLevelIcon = nullptr;
  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCLabelTTF* m_pWeaponCaption = nullptr;
  GameUI_imgBtn* m_pWeaponButton = nullptr;
  cocos2d::CCSprite* m_pWeaponFrame = nullptr;
  cocos2d::CCSprite* m_pWeaponIcon = nullptr;
  cocos2d::CCLabelTTF* m_pWeaponName = nullptr;
  cocos2d::CCLabelTTF* m_pModifiedMark = nullptr;
  cocos2d::CCLabelTTF* m_pDamageLevel = nullptr;
  cocos2d::CCLabelTTF* m_pRateLevel = nullptr;
  cocos2d::CCLabelTTF* m_apAttributeCaptions[6] = {};
  cocos2d::CCLabelTTF* m_apAttributeValues[6] = {};
  cocos2d::CCNode* m_pWeaponKeyHint = nullptr;
  cocos2d::CCLabelTTF* m_pItemCaption = nullptr;
  SItemSlot m_aSlots[kItemSlots];
  bool m_bCanBuyWeapon = false;
  bool m_abCanBuyItem[kItemSlots] = {false, false, false};
  int32_t m_nWeaponMerchandise = -1;
  int32_t m_anItemMerchandise[kItemSlots] = {-1, -1, -1};
  // The entry the weapon's buy box is about.
  SMSvrInfo m_WeaponEntry;
  float m_fDuration = 0.0f;
};
