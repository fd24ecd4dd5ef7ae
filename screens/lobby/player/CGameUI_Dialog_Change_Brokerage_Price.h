#pragma once
// The dialog where I set my own brokerage price, the credits a hirer pays
// to hire me as a bodyguard. Opened from another player's card with his
// profile: his price fills the box at first, and his rank level and hero
// rank feed the automatic price. OK sends the box's price as mine; the
// box must hold plain decimal digits within int32, else it is refused here
// and nothing is sent (the server checks its own bounds as well). Main
// thread only.
#include <cstdint>
#include <string>

#include "cocos2d/extensions/CCInvocation.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_TextBox;

class CGameUI_Dialog_Change_Brokerage_Price : public CGameUI_Dialog_normalDialog {
 public:
  // Message boxes by tag: notices and refusals, and the success box whose
  // OK closes the dialog.
  static constexpr int kBoxNotice = 0;
  static constexpr int kBoxChanged = 1;
  static constexpr int kPriceBytes = 10;
  static constexpr const char* kReplyEvent = "GAME_EVENT_RESPONSE_CHANGE_BROKERAGE_PRICE";

  // What the price box holds, read as a price.
  enum EPriceText { kPriceValid = 0, kPriceEmpty, kPriceNotDigits, kPriceTooLarge };
  // Only decimal digits (leading zeros allowed) up to INT32_MAX are valid;
  // `price` is set only then.
  static EPriceText ReadPriceText(const std::string& text, int32_t* price);

  // A scene holding a new dialog over the profile; without it when the
  // dialog cannot be built.
  static cocos2d::CCScene* scene(const SUserRoleInfo& profile);
  static CGameUI_Dialog_Change_Brokerage_Price* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void OnConfirm(cocos2d::CCObject* sender, unsigned int event);
  void OnCancel(cocos2d::CCObject* sender, unsigned int event);
  void OnAutoPrice(cocos2d::CCObject* sender, unsigned int event);
  void OnChangeReply(cocos2d::CCObject* request);

  const SUserRoleInfo& GetRoleInfo() const { return m_stRoleInfo; }
  int32_t GetNewPrice() const { return m_nNewPrice; }
  GameUI_TextBox* GetPriceBox() { return m_pPriceBox; }
  GameUI_customBtn* GetOkButton() { return m_pOkButton; }
  GameUI_customBtn* GetCancelButton() { return m_pCancelButton; }
  GameUI_customBtn* GetAutoPriceButton() { return m_pAutoButton; }
  cocos2d::CCLabelTTF* GetPresentPriceLabel() { return m_pPresentLabel; }

 private:
  GameUI_customBtn* AddButton(const char* key, cocos2d::extension::SEL_CCControlHandler action, int gamepadKey,
                              float x, float y);
  void ShowPresentPrice();
  void ShowPrice(int32_t price);
  void Refuse(const char* titleKey, const char* textKey);
  void Close();

  GameUI_TextBox* m_pPriceBox = nullptr;
  SUserRoleInfo m_stRoleInfo;
  int32_t m_nNewPrice = 0;
  bool m_bAwaitingReply = false;
  GameUI_customBtn* m_pOkButton = nullptr;
  GameUI_customBtn* m_pCancelButton = nullptr;
  GameUI_customBtn* m_pAutoButton = nullptr;
  cocos2d::CCLabelTTF* m_pPresentLabel = nullptr;
};
