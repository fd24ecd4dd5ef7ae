/*
 * Gives the account panels their shared steps: opening a sibling, finishing a login, and raising
 * boxes and toasts. Siblings are made through the panel registry and receive the calling panel as
 * return target. The box helpers all end in ShowShellPanelBox, which makes the panel both parent
 * and delegate of the box.
 */
#include "screens/shell/ShellPanelActions.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/text/CKeyWordFilter.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/SLoginValues.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanels.h"

bool OpenShellPanelFrom(GameUI_Shell_normalUI* from, const char* name) {
  if (from->GetParentScene() == nullptr) {
    GameLog("Warning: panel %s asked for before this panel was shown", name);
    return false;
  }
  GameUI_Shell_normalUI* panel = CreateShellPanel(name);
  if (panel == nullptr) return false;
  // Back-to-cover is passed as true although there is a return target, so that a login finished on
  // the new panel passes the IsBackToCover test in FinishShellPanelLogin.
  panel->ShowPanel(from->GetParentScene(), from, true);
  return true;
}

bool OpenGuestRegistrationFrom(GameUI_Shell_normalUI* from) {
  // Set before the panel is made, and it stays 0 when opening fails.
  g_AccountInfo.m_nAccountType = 0;
  return OpenShellPanelFrom(from, kShellPanelRegister);
}

void FinishShellPanelLogin(GameUI_Shell_normalUI* panel, const SLoginValues& values) {
  // The account store is filled first, so the cover goes on with the new values; a panel without
  // back-to-cover is left open.
  values.ApplyTo(g_AccountInfo);
  if (panel->IsBackToCover()) panel->SetCoverStateAndClose(ENUM_COVER_STATE_LOGGED_IN);
}

void ShowShellPanelBox(GameUI_Shell_normalUI* panel, int tag, const char* titleKey, const std::string& text) {
  CGameUI_messagebox::MessageBox(panel, tag, panel, GetUITextByKey(titleKey).c_str(), text.c_str(), 0);
}

void ShowShellPanelCodeBox(GameUI_Shell_normalUI* panel, int tag, const char* titleKey, int32_t code) {
  char text[CUITexts::kBufferSize];
  ::GetUITextById(text, sizeof(text), code);
  ShowShellPanelBox(panel, tag, titleKey, text);
}

void ShowShellPanelTimeoutBox(GameUI_Shell_normalUI* panel) {
  ShowShellPanelBox(panel, 0, "GAMEUI_COVER_MSG_ERR_TITLE", GetUITextByKey("GAMEHTTP_MESSAGE_TIMEOUT"));
}

bool ShellTextHasKeyWord(const std::string& text) {
  std::string masked;
  // Just a result of 1 counts as a hit; the masked text is dropped.
  return CKeyWordFilter(RecordTables(), nullptr).FilterKeyWords(text, &masked) == 1;
}

void ShowShellFilterToast(const char* textKey) {
  const float s = GetUIScale();
  CGameUI_popMessage* toast =
      CGameUI_popMessage::ShowPopMessage(GetUITextByKey(textKey).c_str(), nullptr, 0, 4.0f,
                                         cocos2d::CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 0);
  if (toast != nullptr) toast->SetTextColor(cocos2d::ccColor3B{255, 0, 0});
}

void AddShellButtonKeyIcon(cocos2d::CCNode* button, int keyCode, float y) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || button == nullptr) return;
  const float s = GetUIScale();
  // The offset and size follow the UI scale, but y is used as given: at scale 2 the icon is 64 x
  // 64 and starts 8 in.
  kit->CreateGamepadKeyIcon(keyCode, button, cocos2d::CCPoint(4 * s, y), cocos2d::CCPoint(0, 0.5f),
                            cocos2d::CCSize(32 * s, 32 * s), 0, nullptr);
}
