// The cover's reply handlers, its partner notifications and its boxes.
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Parnter_BackLogin.h"
#include "net/requests/CGameHttp_Parnter_Login.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// The client is too old: only a new client goes on.
constexpr int32_t kCodeClientTooOld = 2001;
// The partner session is no longer valid.
constexpr int32_t kCodePartnerSessionGone = 307401;

// One row of the observer table below: the notification's name and the cover method it calls. The
// method must take a single CCObject*, the shape SEL_CallFuncO stands for.
struct SCoverObserver {
  const char* name;
  SEL_CallFuncO handler;
};

// Each reply handler asks the shared instance of its request type, the same object the step sent,
// and takes code 0 as success.
int32_t CodeOf(CGameHttpBase* request) { return request->GetCode(); }

}  // namespace

namespace {

// The notifications the cover observes for its whole life.
const SCoverObserver kCoverObservers[] = {
    {"GAME_EVENT_UI_COVER_LOGIN_PARNTER_CALLBACK", callfuncO_selector(CGameUI_Scene_Cover::OnPartnerLoginResult)},
    {"GAME_EVENT_UI_COVER_READYTOLOGIN", callfuncO_selector(CGameUI_Scene_Cover::BackToCover)},
    {"GAME_EVENT_RESPONSE_TIMEOUT", callfuncO_selector(CGameUI_Scene_Cover::OnCoverRequestTimeout)},
    {"GAME_EVENT_RESPONSE_SERVER_GAMEINFO", callfuncO_selector(CGameUI_Scene_Cover::OnGameInfoReply)},
    {"GAME_EVENT_RESPONSE_DEVICE_INIT", callfuncO_selector(CGameUI_Scene_Cover::OnDeviceInitReply)},
    {"GAME_EVENT_RESPONSE_ACCOUNT_BACKLOGIN", callfuncO_selector(CGameUI_Scene_Cover::OnAccountBackLoginReply)},
    {"GAME_EVENT_RESPONSE_SERVER_ENTER", callfuncO_selector(CGameUI_Scene_Cover::OnServerEnterReply)},
    {"GAME_EVENT_RESPONSE_UPDATE_LIST", callfuncO_selector(CGameUI_Scene_Cover::OnUpdateListReply)},
    {"GAME_EVENT_RESPONSE_PARTNER_LOGIN", callfuncO_selector(CGameUI_Scene_Cover::OnPartnerLoginReply)},
    {"GAME_EVENT_RESPONSE_PARTNER_BACKLOGIN", callfuncO_selector(CGameUI_Scene_Cover::OnPartnerBackLoginReply)},
};

}  // namespace

// The null object puts no filter on the sender, so a post of the name reaches the cover whatever
// object it carries.
void CGameUI_Scene_Cover::RegisterCoverObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  for (const SCoverObserver& observer : kCoverObservers) {
    centre->addObserver(this, observer.handler, observer.name, nullptr);
  }
}

// Walks the same table as the registration, so a row added there is removed here without further
// work. An observer added outside the table would need its own removal.
void CGameUI_Scene_Cover::RemoveCoverObservers() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  for (const SCoverObserver& observer : kCoverObservers) centre->removeObserver(this, observer.name);
}

// Runs for a failed partner login as well as a good one. It does not look at the outcome;
// DoLoginStep does, and falls back to the saved account when m_bSucceeded is not 1.
void CGameUI_Scene_Cover::OnPartnerLoginResult(CCObject*) {
  CloseOpenPanel();
  // The result is the process-wide record the relay filled before posting.
  m_pPartnerLogin = &g_PartnerLoginResult;
  // The pointer is stored before the state changes because the login step reads it. It points at
  // the shared record and is no copy, so the step sees what the record holds when the poll runs
  // it.
  SetCoverState(ENUM_COVER_STATE_LOGIN);
}

// The common way back to an idle cover, used by boxes, panels that cannot be created and the
// ready-to-login notification. While the user centre is open it does nothing, and the state stays
// as it was.
void CGameUI_Scene_Cover::BackToCover(CCObject*) {
  if (IsPanelOpen()) return;
  SetCoverState(ENUM_COVER_STATE_IDLE);
  ShowCoverControls();
}

// Ends a request that got no usable reply. Requests made through CoverRequest share this failure,
// and SendCoverRequest calls it directly for a refused send. The state stays busy until the box's
// answer leads to BackToCover.
void CGameUI_Scene_Cover::OnCoverRequestTimeout(CCObject*) {
  // The waiting text stays until the box is answered.
  ShowCoverBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", "GAMEHTTP_MESSAGE_TIMEOUT", 0);
}

void CGameUI_Scene_Cover::OnGameInfoReply(CCObject*) {
  HideCoverWaiting();
  const int32_t code = CodeOf(CGameHttp_Server_GameInfo::GetSharedInstance());
  if (code == 0) {
    // Device registration has no state of its own: it is sent straight from this reply while the
    // state is still busy.
    SendDeviceInit();
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", code, 0);
  }
}

void CGameUI_Scene_Cover::OnDeviceInitReply(CCObject*) {
  HideCoverWaiting();
  CGameHttp_Device_Init* request = CGameHttp_Device_Init::GetSharedInstance();
  const int32_t code = CodeOf(request);
  if (code == 0) {
    // The request has refilled the store's zone list from the reply.
    if (g_AccountInfo.m_pZoneList->count() > 0) {
      // Reached only with at least one zone. A successful reply with an empty list is handled as
      // an error, since the later steps need a zone to enter.
      g_AccountInfo.ChooseDefaultZone();
      SetCoverState(ENUM_COVER_STATE_PARTNER);
    } else {
      ShowCoverBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", "GAMEUI_COVER_MSG_INITDEVICE_LOSTZONE", 0);
    }
  } else if (code == kCodeClientTooOld) {
    // Kept before the box is shown, because the answer to kBoxClientUpdate opens this address.
    m_strClientUrl = request->GetClientDownUrl();
    ShowCoverCodeBox(kBoxClientUpdate, "GAMEUI_COVER_MSG_ERR_TITLE", code, 0);
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", code, 0);
  }
}

// Three ways on: code 0 goes to the logged-in step, kCodePartnerSessionGone opens the partner's
// login view, and other codes show an error box that leads back to the cover.
void CGameUI_Scene_Cover::OnPartnerBackLoginReply(CCObject*) {
  HideCoverWaiting();
  const int32_t code = CodeOf(CGameHttp_Parnter_BackLogin::GetSharedInstance());
  if (code == 0) {
    SetCoverState(ENUM_COVER_STATE_LOGGED_IN);
  } else if (code == kCodePartnerSessionGone) {
    // The partner platform logs in again and reports; the cover stays busy.
    OpenPartnerLogin();
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", code, 0);
  }
}

void CGameUI_Scene_Cover::OnPartnerLoginReply(CCObject*) {
  HideCoverWaiting();
  const int32_t code = CodeOf(CGameHttp_Parnter_Login::GetSharedInstance());
  if (code == 0) {
    SetCoverState(ENUM_COVER_STATE_LOGGED_IN);
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_COVER_MSG_ERR_TITLE", code, 0);
  }
}

// A refused saved login gets its own box tag, so that the answer opens the login panel instead of
// putting the cover back to idle.
void CGameUI_Scene_Cover::OnAccountBackLoginReply(CCObject*) {
  HideCoverWaiting();
  const int32_t code = CodeOf(CGameHttp_Account_BackLogin::GetSharedInstance());
  if (code == 0) {
    SetCoverState(ENUM_COVER_STATE_LOGGED_IN);
  } else {
    ShowCoverCodeBox(kBoxBackLoginError, "GAMEUI_COVER_MSG_BKLOGIN_ERR_TITLE", code, 0);
  }
}

void CGameUI_Scene_Cover::OnServerEnterReply(CCObject*) {
  HideCoverWaiting();
  const int32_t code = CodeOf(CGameHttp_Server_Enter::GetSharedInstance());
  if (code == 0) {
    SetCoverState(ENUM_COVER_STATE_SERVER_ENTERED);
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_SHELL_SYS_ERR", code, 0);
  }
}

// The lists themselves are not read here. DoUpdateCheckStep takes them from the same shared
// request, and takes them again each time the check is repeated.
void CGameUI_Scene_Cover::OnUpdateListReply(CCObject*) {
  const int32_t code = CodeOf(CGameHttp_Update_List::GetSharedInstance());
  if (code == 0) {
    // The waiting text stays through the update check.
    SetCoverState(ENUM_COVER_STATE_UPDATE_CHECK);
  } else {
    ShowCoverCodeBox(kBoxError, "GAMEUI_SHELL_SYS_ERR", code, 0);
  }
}

void CGameUI_Scene_Cover::ShowCoverBox(int tag, const char* titleKey, const char* textKey, int buttons) {
  ShowCoverTextBox(tag, titleKey, GetUITextByKey(textKey), buttons);
}

void CGameUI_Scene_Cover::ShowCoverCodeBox(int tag, const char* titleKey, int code, int buttons) {
  // The buffer only has to last until the call below, which turns it into a std::string.
  char text[CUITexts::kBufferSize];
  ::GetUITextById(text, sizeof(text), code);
  ShowCoverTextBox(tag, titleKey, text, buttons);
}

// The last stop of the three box helpers. The tag given here comes back to OnMsgBoxResult and
// alone decides what the answer does, so a new tag needs a case there unless going back to the
// cover is right for it.
void CGameUI_Scene_Cover::ShowCoverTextBox(int tag, const char* titleKey, const std::string& text, int buttons) {
  CGameUI_messagebox::MessageBox(this, tag, this, GetUITextByKey(titleKey).c_str(), text.c_str(), buttons);
}

// Button 1 is the answer that goes ahead; where a case tests the button, other values decline. The
// sequence is busy while one of its boxes is up, so a branch has to set a state, open a panel or
// leave the cover to get it moving again.
void CGameUI_Scene_Cover::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  switch (tag) {
    case kBoxNoNetwork:
      if (button == 1) {
        CCScene* lobby = BuildScreen(kScreenLobbyOffline, SScreenArgs());
        if (lobby != nullptr) CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(kFadeSeconds, lobby));
      }
      return;
    case kBoxBackLoginError:
      ShowShellPanel(kShellPanelLogin);
      return;
    case kBoxClientUpdate:
      // Without an address or a platform there is nothing to open, and the player returns to the
      // cover instead of the application closing.
      if (!m_strClientUrl.empty() && platform != nullptr) {
        platform->OpenURL(m_strClientUrl.c_str());
        platform->ExitApplication();
        return;
      }
      BackToCover();
      return;
    case kBoxLvlOffWifi:
      if (button == 1) {
        SetCoverState(ENUM_COVER_STATE_LVL_DOWNLOAD);
      } else {
        // Marks level data as dealt with before the check runs again. Otherwise the check would
        // want the same packages and show this box once more; now it goes on to the resources.
        m_bLvlUpdateDone = 1;
        SetCoverState(ENUM_COVER_STATE_UPDATE_CHECK);
      }
      return;
    case kBoxResOffWifi:
      if (button == 1) {
        SetCoverState(ENUM_COVER_STATE_RES_DOWNLOAD);
      } else {
        // Declining resources ends the start at the cover, unlike declining level data, which lets
        // it go on.
        BackToCover();
      }
      return;
    case kBoxLvlNoSpace:
      if (button == 1) {
        m_bLvlUpdateDone = 1;
        SetCoverState(ENUM_COVER_STATE_UPDATE_CHECK);
      } else {
        BackToCover();
      }
      return;
    // Takes kBoxError and kBoxResFailed among others: whichever button is pressed, the start ends
    // and a new touch begins it again.
    default:
      BackToCover();
      return;
  }
}
