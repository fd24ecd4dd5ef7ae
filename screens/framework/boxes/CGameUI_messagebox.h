#pragma once
// The modal message box: laid over the running scene at z-order 499, it
// swallows every touch (priority -528), takes the controller's keys while
// any box is open, and tells its delegate which button closed it, with the
// caller's tag and jump target; the first button can open a screen by its
// mark (Com_JumpToUI). Built by the static builders in four steps: the
// window (initBase), one content, one button set, then the show step.
// Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/base/CDelegateSlot.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension {
class CCControlButton;
}
}  // namespace cocos2d
class CMsgBoxDelegate;
class CUIKeyEvent;

enum { GUIDE_CTRL_ID_NONE = 0 };

// What a goods box shows. Currency codes: 100 credits, 101 coins.
struct SMsgBoxGoods {
  const char* picture = nullptr;
  const char* name = nullptr;
  // 24-bit RGB of the closing line.
  uint32_t colour = 0xFFFFFF;
  const char* oldPrice = nullptr;
  int32_t oldCurrency = 100;
  const char* newPrice = nullptr;
  int32_t newCurrency = 100;
  const char* description = nullptr;
  const char* line = nullptr;
};

class CGameUI_messagebox : public cocos2d::CCLayer {
 public:
  static constexpr int kZOrder = 499;
  static constexpr int kTouchPriority = -528;
  // Boxes whose owner performs the jump itself.
  static constexpr int kOwnJumpTag = 99999;

  CGameUI_messagebox();

  // Builders; the parent null means the running scene. Null when the type
  // is not 0 to 4 (nothing is created).
  static CGameUI_messagebox* MessageBox(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate, const char* title,
                                        const char* text, int type, bool portrait = true,
                                        const char* secondText = nullptr, int align = 0, int variant = 1,
                                        const char* secondButtonText = nullptr, const char* firstButtonText = nullptr);
  // A plain box (type 0) titled with the text of `titleKey` that says what
  // the server's result `code` means.
  static CGameUI_messagebox* MessageBoxOfCode(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                              const char* titleKey, int32_t code);
  static CGameUI_messagebox* ShowComingSoon(cocos2d::CCNode* parent);
  static CGameUI_messagebox* MessageBoxCustom(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                              const char* title, const char* thirdText, const char* secondText,
                                              const char* firstText, int align, const char* text, bool vertical);
  static CGameUI_messagebox* MessageBoxGuide(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                             const char* text, int guideKind, int align, int variant);
  static CGameUI_messagebox* MessageBoxJump(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                            const char* title, const char* text, int jumpTarget, const char* buttonText,
                                            bool portrait, const char* secondText, int align, bool withNo);
  static CGameUI_messagebox* MessageBoxBuy(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                           const char* title, const char* text, int price, bool portrait,
                                           const char* secondText, int align);
  static CGameUI_messagebox* MessageBoxBuyWithIcon(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                   const char* title, const char* text, int price, bool portrait,
                                                   const char* secondText, int align, const char* picture);
  static CGameUI_messagebox* MessageBoxPictureCustom(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                     const char* title, const char* picture, const char* caption,
                                                     const char* thirdText, const char* secondText,
                                                     const char* firstText, int align, const char* pictureText,
                                                     bool vertical);
  // Types 10 and 11 take the primary set, others the common set.
  static CGameUI_messagebox* MessageBoxLottery(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                               const char* title, const char* picture, const char* caption,
                                               int pictureKind, const char* primaryText, bool portrait, int type,
                                               const char* text, bool withPicture, int align);
  static CGameUI_messagebox* MessageBoxPictureTitle(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                    const char* title, const char* text, const char* picture,
                                                    bool portrait, int type, const char* heading, int align);
  // The input field holds up to kInputMaxBytes bytes: room for a pasted
  // text, which its reader bounds to what it needs.
  static constexpr int kInputMaxBytes = 1023;
  static CGameUI_messagebox* MessageBoxInput(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                             const char* title, const char* hint, bool portrait, int type, int align);
  // A picture (none without one) over a caption and a text, and three
  // buttons answering 1, 0 and -1 with their captions; a null caption
  // leaves its button out.
  static CGameUI_messagebox* MessageBoxIconChoice(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                  const char* title, const char* picture, const char* caption,
                                                  const char* text, const char* firstText, const char* secondText,
                                                  const char* thirdText);
  // The column form; the grid form below. A button shows only with its text.
  static CGameUI_messagebox* MessageBoxInviteFriend(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                    const char* title, const char* text, const char* thirdText,
                                                    const char* secondText, const char* firstText,
                                                    const char* fourthText, int align);
  static CGameUI_messagebox* MessageBoxInviteFriendGrid(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                        const char* title, const char* text, const char* thirdText,
                                                        const char* secondText, const char* firstText,
                                                        const char* fourthText, int align);
  static CGameUI_messagebox* MessageBoxAuthorizeSNS(int networkKind, cocos2d::CCNode* parent, int tag,
                                                    CMsgBoxDelegate* delegate, const char* title, const char* text,
                                                    const char* firstText, const char* secondText,
                                                    const char* thirdText, int align);
  // The choice of a social network: buttons report -1, 0, 1 and 2 in the
  // order of their texts; a button with an empty text is left out.
  static CGameUI_messagebox* MessageBoxSnsChoice(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                 const char* title, const char* text, const char* firstText,
                                                 const char* secondText, const char* thirdText,
                                                 const char* fourthText);
  static CGameUI_messagebox* MessageBoxItem(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                            const char* title, const char* heading, const char* description,
                                            const char* picture, const char* firstText, const char* thirdText,
                                            int align);
  // Amount kinds: 0 coins, 1 pop, 2 experience, other credits.
  static CGameUI_messagebox* MessageBoxReward(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                              const char* title, const char* picture, const char* amount,
                                              const char* line, int amountKind, const char* label,
                                              const cocos2d::ccColor3B& colour, int align);
  // A gift: the picture, the amount in its colour beside the small icon of
  // gift types 0 coins, 1 pops, 3 experience and 4 credits (none for an
  // item, type 2), the second line and one button answering 1.
  static CGameUI_messagebox* MessageBoxGift(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                            const char* title, const char* amount, const char* line,
                                            const char* picture, int giftType, const char* label,
                                            const cocos2d::ccColor3B& colour);
  static CGameUI_messagebox* MessageBoxIconPrimary(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                                   const char* title, const char* text, const char* line,
                                                   const char* picture, const char* label,
                                                   const cocos2d::ccColor3B& colour, int align);
  static CGameUI_messagebox* MessageBoxGoods(cocos2d::CCNode* parent, int tag, CMsgBoxDelegate* delegate,
                                             const char* title, const struct SMsgBoxGoods& goods, int type, int align,
                                             int variant);
  static CGameUI_messagebox* ShowGuideMessage(const char* text, cocos2d::CCNode* parent);
  static CGameUI_messagebox* ShowGuideMessageByKey(const char* key, cocos2d::CCNode* parent);

  // The window: frame, dimming background outside a battle, portrait, title.
  void initBase(int tag, int guideKind, CMsgBoxDelegate* delegate, const char* title, bool portrait, int align,
                int variant);
  // Contents.
  void initContent_Text(const char* text);
  void initContent_TwoTexts(const char* text, const char* secondText);
  // A picture of the kind's size (-1 its own; 0, 4: 256 x 256; 1, 3: 88 x 88;
  // 2: the item size; else 360 x 160) times 0.65 (arrangement 1) or 0.4.
  void initContent_Picture(const char* picture, const char* caption, const char* secondText, int arrangement, int kind);
  // Shown only with both the text and the picture.
  void initContent_PictureWithHeading(const char* text, const char* picture, const char* heading);
  // An empty text box over its frame, with the hint in red below.
  void initContent_Input(const char* hint);
  // A goods panel: picture, name, the old price crossed out, the new price,
  // a description and a coloured line.
  void initContent_Goods(const SMsgBoxGoods& goods);
  // Contents that bring their own buttons; each ends with the show step.
  void initContent_Item(const char* heading, const char* description, const char* picture, const char* firstText,
                        const char* thirdText);
  void initContent_Reward(const char* picture, const char* amount, const char* line, int amountKind, const char* label,
                          const cocos2d::ccColor3B& colour);
  void initContent_Gift(const char* picture, const char* amount, const char* line, int giftType, const char* label,
                        const cocos2d::ccColor3B& colour);
  void initContent_IconPrimary(const char* text, const char* line, const char* picture, const char* label,
                               const cocos2d::ccColor3B& colour);
  // Button sets; each ends with the show step.
  void initButton_Common(int type, const char* secondText, const char* firstText);
  void initButton_Guide();
  void initButton_Buy(int type, int price);
  void initButton_Jump(const char* label, int jumpTarget, bool withNo);
  void initButton_Custom(const char* thirdText, const char* secondText, const char* firstText, bool vertical);
  void initButton_Primary(int type, const char* label);
  void initButton_InviteFriend(const char* thirdText, const char* secondText, const char* firstText,
                               const char* fourthText, const char* content, bool grid);
  void initButton_AuthorizeSNS(const char* firstText, const char* secondText, const char* thirdText,
                               const char* content);

  void SetCountDown(bool on, float seconds);
  void SetTitleColor(const cocos2d::ccColor3B& colour);
  // Ends the box with the button's result: keys released, removed, the
  // delegate told, the jump made. The box lives until all of that is done.
  void Close(int result);

  // The owner leaves (its delegate must not be called any more).
  void ClearDelegate() { m_pDelegate = nullptr; }
  // Whom the box tells; null once its owner has gone.
  CMsgBoxDelegate* GetDelegate() const { return m_pDelegate; }

  void onEnter() override;
  void onExit() override;
  void draw() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  virtual bool OnKeyUp(CUIKeyEvent* event);
  virtual bool OnKeyDown(CUIKeyEvent* event);

  cocos2d::CCLayer* GetPanel() { return m_pPanel; }
  cocos2d::extension::CCControlButton* GetButton(int result);
  int GetTag() const { return m_nMsgTag; }
  int GetJumpTarget() const { return m_nJumpTarget; }
  int GetButtonType() const { return m_eBtnType; }
  int GetGuideKind() const { return m_eGuideCtrlID; }
  cocos2d::CCLabelTTF* GetTitleLabel() { return m_pTitleLabel; }
  // The label of the plain-text content (an input box's prompt), or null.
  cocos2d::CCLabelTTF* GetTextLabel() { return m_pTextLabel; }
  // The amount of a reward or gift box, or null.
  cocos2d::CCLabelTTF* GetAmountLabel() { return m_pAmountLabel; }
  cocos2d::CCNode* GetInputField() { return m_pInputField; }
  // The social network the box is about, kept for its owner.
  int GetNetworkKind() const { return m_nNetworkKind; }
  void SetNetworkKind(int kind) { m_nNetworkKind = kind; }

 private:
  static CGameUI_messagebox* CreateOn(cocos2d::CCNode* parent);
  // False, with the error logged, before initBase.
  bool RequireBase(const char* set) const;
  // Starts a set of buttons of the type; refused (logged, the box still
  // shown) before initBase, or with a kind, for a type outside its range.
  bool BeginButtons(const char* set, int type, const char* kind = nullptr, int lowest = 0, int highest = 0);
  cocos2d::extension::CCControlButton* AddButton(const char* label, bool primary, const cocos2d::CCSize& size,
                                                 const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position,
                                                 int result);
  // A block of text in the content font, anchored, on the panel.
  cocos2d::CCLabelTTF* AddText(const char* text, const cocos2d::CCSize& box, const cocos2d::CCPoint& anchor,
                               const cocos2d::CCPoint& position, float size);
  // A picture of folder "icon" stretched to the size, or null.
  cocos2d::CCNode* AddIcon(const char* picture, const cocos2d::CCSize& size, const cocos2d::CCPoint& anchor,
                           const cocos2d::CCPoint& position, int z);
  // The reward and gift panels: picture, amount beside the icon (none for
  // null), line, one button.
  void BuildAmountPanel(const char* content, const char* picture, const char* amount, const char* icon,
                        const char* line, const char* label, const cocos2d::ccColor3B& colour);
  cocos2d::CCPoint BottomRight() const;
  cocos2d::CCPoint BottomLeft() const;
  cocos2d::CCPoint Beside() const;
  // Every button re-registered at the box's touch priority after the box.
  void RaiseButtonTouches();
  void ShowStep();
  void ShowPanel();
  void RelabelCountDown();
  void OnButton(cocos2d::CCObject* sender, unsigned int event);
  void OnKeyDownEvent(cocos2d::CCObject* object);
  void OnKeyUpEvent(cocos2d::CCObject* object);
  void Click(int result);

  int m_nTouchPriority = kTouchPriority;
  cocos2d::CCLayer* m_pPanel = nullptr;
  CDelegateSlot<CMsgBoxDelegate> m_pDelegate;
  int32_t m_eGuideCtrlID = GUIDE_CTRL_ID_NONE;
  bool m_bWithPortrait = true;
  bool m_bCountDown = false;
  float m_fCountDownLeft = -1.0f;
  float m_fCountDownLabelTime = 0.0f;
  float m_fLastFrameTime = 0.0f;
  std::string m_strFirstTitle;
  bool m_bHasFirstTitle = false;
  float m_fContentLeft = 0.0f;
  float m_fContentTop = 0.0f;
  int32_t m_eBtnType = 0;
  bool m_bButtonsBuilt = false;
  cocos2d::extension::CCControlButton* m_pButtons[4] = {};  // results 1, 0, -1, 2
  int32_t m_nAlign = 0;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTextLabel = nullptr;
  cocos2d::CCLabelTTF* m_pAmountLabel = nullptr;
  int32_t m_nMsgTag = 0;
  int32_t m_nJumpTarget = 0;
  cocos2d::CCNode* m_pInputField = nullptr;
  int32_t m_nNetworkKind = 0;
  bool m_bBaseBuilt = false;
  bool m_bClosing = false;
};

// The text typed into the input field of a box built by MessageBoxInput;
// empty for an empty field, a box without one or no box.
std::string GetMsgBoxInputText(CGameUI_messagebox* box);
