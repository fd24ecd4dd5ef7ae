#pragma once
// What the three mail boxes (system, player, applications) share: a tab per
// box with its unread badge, the list of the box's mails, a detail area
// with the selected mail's sender, title, date and body, the side panel's
// buttons and the write-mail button. Each box asks the server for its list
// on every entering, one body per newly shown mail and one delete per press;
// bodies are kept by mail id while the scene lives and filed under the id
// they were asked for, so a reply that comes after the user moved on never
// lands on another row. Switching boxes replaces the running scene; the
// selected mail of each box is remembered for its next visit. Every text a
// player wrote is shown as a label text, cleaned. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/social/mail/SMailApplication.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_New_TextBox;
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;

class CMailBoxScene : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 502;
  enum EMailBox { kSystemBox = 0, kPlayerBox = 1, kApplyBox = 2, kMailBoxes = 3 };
  // Boxes by tag: notices answer nobody, the delete-all question deletes.
  static constexpr int kNoticeBoxTag = -1;
  static constexpr int kDeleteAllBoxTag = 0;
  static constexpr int kFullBoxCount = 256;
  static constexpr int kAlmostFullBoxCount = 192;
  static constexpr float kBoxFade = 0.5f;
  static constexpr float kToastSeconds = 4.0f;

  // Reply events of the box's requests.
  static constexpr const char* kListEvent = "GAME_EVENT_RESPONSE_MAIL_GET_LIST";
  static constexpr const char* kListTimeOutEvent = "GAME_EVENT_RESPONSE_MAIL_GET_LIST_TIME_OUT";
  static constexpr const char* kContentEvent = "GAME_EVENT_RESPONSE_MAIL_GET_CONTENT";
  static constexpr const char* kContentTimeOutEvent = "GAME_EVENT_RESPONSE_MAIL_GET_CONTENT_TIME_OUT";
  static constexpr const char* kDeleteEvent = "GAME_EVENT_RESPONSE_MAIL_DELETE_MAIL";
  static constexpr const char* kDeleteTimeOutEvent = "GAME_EVENT_RESPONSE_MAIL_DELETE_MAIL_TIME_OUT";

  // What sets one box apart from the others.
  struct SStyle {
    EMailBox box;
    const char* channel;
    const char* senderKey;
    const char* tabCaption;
    // The first-visit hint's option flag and text key.
    int hintFlag;
    const char* hintKey;
    // Tab z-orders of the system, player and application tabs.
    int tabZ[kMailBoxes];
    // The system box shows its sender as a plain line.
    bool senderButton;
    float writeMailFade;
    int unreadMarkZ;
  };

  // The mail id each box selected when it was last left (-1 none); kept for
  // the process.
  static int32_t GetRememberedMail(EMailBox box);
  static void ResetRememberedMail();

  ~CMailBoxScene() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void RequestMailList();
  void OnMailListReply(cocos2d::CCObject* request);
  void OnMailListTimeOut(cocos2d::CCObject* request);
  // A good list reply's rows: the full-box notice, the remembered row
  // selected, the list, badges and the selected mail shown.
  void ShowMailList(std::vector<SMailApplication> mails);
  void ReloadMailList();
  void RefreshUnreadBadges();
  void ShowSelectedMail();
  void MarkSelectedMailRead();
  void OnMailContentReply(cocos2d::CCObject* request);
  void OnMailContentTimeOut(cocos2d::CCObject* request);
  void DeleteMail(bool all);
  void AskDeleteAllMails();
  void OnDeleteMailReply(cocos2d::CCObject* request);
  void OnDeleteMailTimeOut(cocos2d::CCObject* request);
  void BuildMailRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnRowTouched(int index);
  void OnRowChosen(int index);
  void SwitchToBox(EMailBox box, bool byTab);
  void OpenWriteMail();
  void OpenSenderCard();
  // A row up (-1) or down (+1) from the list's current one.
  void MoveSelection(int step);

  // Button actions.
  void OnTabPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnDeletePressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnDeleteAllPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnWriteMailPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnSenderPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  // State for tests.
  const SStyle& GetStyle() const { return m_Style; }
  int GetEntryValue() const { return m_nEntryValue; }
  int GetSelectedIndex() const { return m_nSelected; }
  int GetOwnUnreadCount() const { return m_nOwnUnread; }
  const std::vector<SMailApplication>& GetMails() const { return m_vecMails; }
  const std::map<int32_t, std::string>& GetBodyCache() const { return m_mapBodies; }
  GameUI_picker* GetList() const { return m_pList; }
  GameUI_New_TextBox* GetBody() const { return m_pBody; }
  cocos2d::CCLabelTTF* GetUnreadLine() const { return m_pUnreadLine; }
  cocos2d::CCLabelTTF* GetSenderLine() const { return m_pSenderLine; }
  cocos2d::CCLabelTTF* GetTitleLine() const { return m_pTitleLine; }
  cocos2d::CCLabelTTF* GetDateLine() const { return m_pDateLine; }
  GameUI_customBtn* GetSenderButton() const { return m_pSenderButton; }
  GameUI_imgBtn* GetTab(EMailBox box) const { return m_apTabs[box]; }
  cocos2d::CCSprite* GetBadge(EMailBox box) const { return m_apBadges[box]; }
  cocos2d::CCLabelTTF* GetBadgeLabel(EMailBox box) const { return m_apBadgeLabels[box]; }
  GameUI_customBtn* GetDeleteButton() const { return m_pDeleteButton; }
  GameUI_customBtn* GetDeleteAllButton() const { return m_pDeleteAllButton; }
  GameUI_imgBtn* GetWriteMailButton() const { return m_pWriteMailButton; }
  // The body text shown in the detail area.
  std::string GetBodyText() const;

 protected:
  CMailBoxScene(const SStyle& style, int entryValue);

  // What a key does in a box; an action of 0 is none, the key goes on to
  // the menu handler.
  enum EKeyAction {
    kNoKeyAction = 0,
    kKeyNextBox,
    kKeyPreviousBox,
    kKeyRowUp,
    kKeyRowDown,
    kKeyReply,
    kKeyDelete,
    kKeyWriteMail,
    kKeyAskDeleteAll,
    kKeySenderCard,
    kKeyAgree,
    kKeyDisagree,
  };
  struct SKeyAction {
    EKeyAction action;
    // The menu handler hears the key after the box acted on it.
    bool passOn;
  };
  virtual SKeyAction GetKeyAction(int key) const;
  virtual void DoKeyAction(EKeyAction action);
  // The side panel's buttons (the delete pair by default).
  virtual void BuildSideButtons(float s);
  // After a mail is shown or answered.
  virtual void RefreshActionButtons() {}
  // A shown mail's title, as its detail reply arrives.
  virtual void AdjustShownTitle(SMailApplication&) {}
  // Mails that a delete-all leaves in the box.
  virtual bool KeepsOnDeleteAll(const SMailApplication&) const { return false; }
  virtual void AddObservers();
  virtual void RemoveObservers();

  GameUI_customBtn* AddSideButton(const char* textKey, const char* normal, const char* pressed,
                                  cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCPoint& centre,
                                  int key, float s);
  bool HasSelectedMail() const;
  SMailApplication* SelectedMail();
  SMailApplication* FindMail(int32_t mailId);
  // The text of the code under the title, in a notice box.
  void ShowCodeBox(const char* titleKey, int32_t code);
  bool IsTabEnabled(EMailBox box) const;
  void ClearDetail();

  GameUI_customBtn* m_pDeleteButton = nullptr;
  GameUI_customBtn* m_pDeleteAllButton = nullptr;

 private:
  void BuildList(float s, const cocos2d::CCSize& win);
  void BuildDetail(float s, const cocos2d::CCSize& win);
  void BuildTabs(float s);
  void BuildWriteMail(float s);
  void FillDetail(const SMailApplication& mail, const std::string& body);
  void SetBadge(EMailBox box, int32_t count);
  void SendDetailRequest(const SMailApplication& mail);
  void ChooseRow(int index);
  void AskSelectedMailAgain(float dt);

  SStyle m_Style;
  int m_nEntryValue = -1;
  std::string m_strTitleCaption;
  std::string m_strDateCaption;
  cocos2d::CCLabelTTF* m_pUnreadLine = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLine = nullptr;
  cocos2d::CCLabelTTF* m_pSenderLine = nullptr;
  cocos2d::CCLabelTTF* m_pDateLine = nullptr;
  GameUI_customBtn* m_pSenderButton = nullptr;
  GameUI_imgBtn* m_apTabs[kMailBoxes] = {};
  GameUI_imgBtn* m_pWriteMailButton = nullptr;
  GameUI_picker* m_pList = nullptr;
  GameUI_New_TextBox* m_pBody = nullptr;
  int32_t m_nSelected = 0;
  bool m_bDeleteAll = false;
  int32_t m_nDeletedMailId = 0;
  std::vector<SMailApplication> m_vecMails;
  cocos2d::CCSprite* m_apBadges[kMailBoxes] = {};
  cocos2d::CCLabelTTF* m_apBadgeLabels[kMailBoxes] = {};
  int32_t m_nOwnUnread = 0;
  std::map<int32_t, std::string> m_mapBodies;
  bool m_bObserving = false;
};
