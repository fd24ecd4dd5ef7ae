#pragma once
// The user centre: the signed-in account (user name, nickname, title, the
// experience inside the rank, portrait), the title change, and the ways out
// of the account: registering a guest account, changing the password,
// logging in with another account, or the partner platform's own user
// centre. With the build's social-network switch on it also lists the
// networks with a bind or unbind button each. The cover opens it; its
// return leaves the scene pushed for it. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/shell/GameUI_Shell_normalUI.h"

namespace cocos2d {
class CCSpriteUrl;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_TextBox;
class GameUI_picker;

// The build channels whose partner platform has a user centre of its own
// (the partner's own iOS channel, which the platform names, counts too).
extern const char* const kPartnerUserCenterChannels[4];

class CGameUI_Shell_UserCenter : public GameUI_Shell_normalUI {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 2;
  // Bytes of a user title.
  static constexpr int kMaxTitleBytes = 20;
  // Tag of the reply boxes whose result concerns nobody.
  static constexpr int kPlainBoxTag = 1;

  // Autoreleased and built; null when the panel cannot be made.
  static CGameUI_Shell_UserCenter* create();
  // Built already at creation, it observes replies before it is shown: one
  // that is never shown must not be left observing.
  ~CGameUI_Shell_UserCenter() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnReturnButton() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void OnChangeTitle();
  void OnOpenRegister();
  void OnOpenChangePwd();
  void OnOpenLogin();
  void OnPartnerUserCenter();

  void OnChangeTitleReply(cocos2d::CCObject* request);
  void OnChangeTitleTimeout(cocos2d::CCObject* request);
  void RefreshSnsList(cocos2d::CCObject* object);
  void RefreshPortrait(cocos2d::CCObject* object);

  void BuildSnsCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnSnsCellSelected(int index);

  // Whether this build's channel opens the partner's user centre.
  static bool HasPartnerUserCenter();

  GameUI_TextBox* GetTitleBox() const { return m_pTitleBox; }
  cocos2d::CCSpriteUrl* GetPortrait() const { return m_pPortrait; }
  GameUI_picker* GetSnsPicker() const { return m_pSnsPicker; }

 private:
  void BuildHeader();
  void BuildAccountButtons();
  void BuildSnsList();
  void AddObservers();
  void RemoveObservers();
  // A standard-size button on the content layer with its controller key.
  GameUI_customBtn* AddPanelButton(const char* textKey, cocos2d::extension::SEL_CCControlHandler action,
                                   int keyCode, const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position);
  bool IsEditingTitle() const;
  void OnTitleButton(cocos2d::CCObject* sender, unsigned int event);
  void OnRegisterButton(cocos2d::CCObject* sender, unsigned int event);
  void OnChangePwdButton(cocos2d::CCObject* sender, unsigned int event);
  void OnLoginButton(cocos2d::CCObject* sender, unsigned int event);
  void OnPartnerButton(cocos2d::CCObject* sender, unsigned int event);
  void OnBackButton(cocos2d::CCObject* sender, unsigned int event);
  void OnSnsButton(cocos2d::CCObject* sender, unsigned int event);

  GameUI_TextBox* m_pTitleBox = nullptr;
  cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
  GameUI_picker* m_pSnsPicker = nullptr;
  std::vector<int32_t> m_vecSnsTypes;
};
