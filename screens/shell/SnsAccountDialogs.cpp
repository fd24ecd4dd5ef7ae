/*
 * Runs the message boxes for binding, unbinding, portrait use and posting on social networks. Each
 * comes as a pair: one function shows the box under its own tag, the other takes the pressed
 * button and returns early on a foreign tag. The network type travels in the box between the two,
 * except for posting, where the button alone tells it. The outcome then goes to the platform
 * bridge, the save files or the screenshot sharing.
 */
#include "screens/shell/SnsAccountDialogs.h"

#include <cstring>
#include <string>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/ScreenshotSharing.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"

bool g_bSnsUseSinaPortrait = false;
bool g_bSnsUseTencentPortrait = false;
int32_t g_nWeChatPostScene = 1;

namespace {

// Texts and formatted lines are held as in 1024-byte buffers.
constexpr size_t kSnsTextBytes = 1023;
constexpr const char* kAppStoreChannel = "CHANNEL_iOS_Apple";

// Relies on kSnsSinaWeibo being the lowest type and kSnsWeChat the highest; a network added
// outside that range would be refused by the boxes.
bool IsSnsType(int type) { return type >= kSnsSinaWeibo && type <= kSnsWeChat; }

std::string SnsText(const char* key) {
  std::string text = GetUITextByKey(key);
  // A text of 1500 bytes comes back as its first 1023, the room a 1024-byte buffer has before its
  // terminating zero.
  if (text.size() > kSnsTextBytes) text.resize(kSnsTextBytes);
  return text;
}

// A translated text used as a format with the network's name: checked, so
// a stray conversion cannot read past the name.
std::string FormatWithName(const char* key, const std::string& name, int times) {
  // The count is how often the format names the network: once in the portrait title, twice in its
  // content. Any count other than 1 supplies the name twice.
  std::string out;
  const std::string format = SnsText(key);
  if (times == 1) {
    CheckedFormat(&out, format.c_str(), {name}, kSnsTextBytes);
  } else {
    CheckedFormat(&out, format.c_str(), {name, name}, kSnsTextBytes);
  }
  return out;
}

// Null while no game system is active, so callers check the result.
CSaveFileSystem* SnsSaveFiles() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetSaveFileSystem() : nullptr;
}

IGamePlatformBridge* SnsPlatform() { return g_GameNeighbours.platform; }

}  // namespace

// Null for an unknown type, so the type has to be checked before the key is passed on, as
// ShowSnsPortraitBox does.
const char* GetSnsNameKey(int type) {
  switch (type) {
    case kSnsSinaWeibo: return "GAME_UI_GLOBAL_SINA_WEIBO";
    case kSnsTencentWeibo: return "GAME_UI_GLOBAL_TENCENT_WEIBO";
    case kSnsWeChat: return "GAME_UI_GLOBAL_WEIXIN";
    default: return nullptr;
  }
}

// The portrait text is passed first and so answers 1, keeping one's own answers 0 and cancelling
// -1, the values OnSnsBindBoxResult tells apart.
void ShowSnsBindBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, int type) {
  if (!IsSnsType(type)) return;
  const std::string title = SnsText("GAME_UI_BIND_SNS_LAB_TITLE");
  const std::string text = SnsText("GAME_UI_SHARE_SNS_LAB_USE_SNS_INFO");
  const std::string keepOwn = SnsText("GAME_UI_BIND_SNS_LAB_NO_USE_PORTRAIT");
  const std::string usePortrait = SnsText("GAME_UI_BIND_SNS_LAB_USE_PORTRAIT");
  const std::string cancel = SnsText("GAME_UI_GLOBAL_LAB_CANCEL");
  // The authorisation set reports its first text 1, the second 0, the third -1.
  CGameUI_messagebox::MessageBoxAuthorizeSNS(type, parent, kSnsBindBoxTag, delegate, title.c_str(), text.c_str(),
                                             usePortrait.c_str(), keepOwn.c_str(), cancel.c_str(), 0);
}

void OnSnsBindBoxResult(CGameUI_messagebox* box, int button, int tag) {
  if (tag != kSnsBindBoxTag || box == nullptr) return;
  // The box was given the type when it was made, so it need not be remembered elsewhere while the
  // player decides.
  const int type = box->GetNetworkKind();
  IGamePlatformBridge* platform = SnsPlatform();
  // Cancelling, -1, matches neither branch and changes nothing. The second argument of
  // SnsAuthorize carries the portrait choice.
  if (button == 0) {
    if (platform != nullptr) platform->SnsAuthorize(type, 0);
  } else if (button == 1) {
    // Weibo keeps the wish in its marker; WeChat takes the value alone.
    if (type == kSnsSinaWeibo) g_bSnsUseSinaPortrait = true;
    if (type == kSnsTencentWeibo) g_bSnsUseTencentPortrait = true;
    // Called after the markers are set, so they already stand if the platform answers within this
    // call.
    if (platform != nullptr) platform->SnsAuthorize(type, 1);
  }
}

void ShowSnsUnbindBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, int type) {
  if (!IsSnsType(type)) return;
  const std::string title = SnsText("GAME_UI_UNBIND_SNS_LAB_TITLE");
  const std::string text = SnsText("GAME_UI_UNBIND_SNS_LAB_CONTENT");
  if (CGameUI_messagebox* box =
          CGameUI_messagebox::MessageBox(parent, kSnsUnbindBoxTag, delegate, title.c_str(), text.c_str(), 2)) {
    // This kind of box takes no network when made, so the type is stored afterwards for
    // OnSnsUnbindBoxResult to read back.
    box->SetNetworkKind(type);
  }
}

void OnSnsUnbindBoxResult(CGameUI_messagebox* box, int button, int tag) {
  if (tag != kSnsUnbindBoxTag || button != 1 || box == nullptr) return;
  if (IGamePlatformBridge* platform = SnsPlatform()) platform->SnsCancelAuthorize(box->GetNetworkKind());
  // Sent without looking at the outcome of the cancel call, and also when there is no platform
  // bridge.
  NotifySnsCancelAuthorize();
}

bool ShowSnsPortraitBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate) {
  CSaveFileSystem* saves = SnsSaveFiles();
  if (saves == nullptr) return false;
  const int type = saves->GetNewlyBoundSns();
  // Also covers the case of no newly bound network in the known range; false tells the caller that
  // no box is up and no answer will follow.
  if (!IsSnsType(type)) return false;
  const std::string name = SnsText(GetSnsNameKey(type));
  const std::string title = FormatWithName("GAME_UI_BIND_SNS_PORTRAIT_TITLE", name, 1);
  const std::string text = FormatWithName("GAME_UI_BIND_SNS_PORTRAIT_CONTENT", name, 2);
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBox(parent, kSnsPortraitBoxTag, delegate, title.c_str(), text.c_str(), 2);
  if (box == nullptr) return false;
  box->SetNetworkKind(type);
  return true;
}

void OnSnsPortraitBoxResult(CGameUI_messagebox* box, int button, int tag) {
  if (tag != kSnsPortraitBoxTag) return;
  CSaveFileSystem* saves = SnsSaveFiles();
  if (saves == nullptr) return;
  // Either answer ends the pending question, so the saved state is cleared before the button is
  // looked at. The type is then taken from the box, which the clearing does not touch.
  saves->ClearSnsBindState();
  if (button == 1 && box != nullptr) OnSnsBindingResult(box->GetNetworkKind());
}

bool ShowSnsPostChoiceBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate) {
  IGamePlatformBridge* platform = SnsPlatform();
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  // Any other channel, or none, shares at once without a choice. Past this test the platform
  // pointer cannot be null, since the channel name came from it.
  if (channel == nullptr || std::strcmp(channel, kAppStoreChannel) != 0) {
    ShareScreenshot();
    return false;
  }
  const bool weChat = platform->IsWeChatAvailable();
  const std::string title = SnsText("GAME_UI_SELECT_POST_SNS_TYPE_TITLE");
  const std::string sina = SnsText("GAME_UI_GLOBAL_SINA_WEIBO");
  const std::string tencent = SnsText("GAME_UI_GLOBAL_TENCENT_WEIBO");
  // The WeChat captions are looked up just when WeChat is available; otherwise both are passed
  // empty.
  const std::string session = weChat ? SnsText("GAME_UI_WEIXIN_SESSION") : std::string();
  const std::string timeline = weChat ? SnsText("GAME_UI_WEIXIN_TIMELINE") : std::string();
  CGameUI_messagebox::MessageBoxSnsChoice(parent, kSnsPostChoiceBoxTag, delegate, title.c_str(), "", sina.c_str(),
                                          tencent.c_str(), session.c_str(), timeline.c_str());
  return true;
}

bool OnSnsPostChoiceBoxResult(CGameUI_messagebox*, int button, int tag) {
  if (tag != kSnsPostChoiceBoxTag) return false;
  // The two Weibo networks answer -1 and 0. Both 1 and 2 mean WeChat and differ in the scene,
  // which is set before the share starts so that it is in place by then.
  switch (button) {
    case -1: ShareScreenshotTo(kSnsSinaWeibo); break;
    case 0: ShareScreenshotTo(kSnsTencentWeibo); break;
    case 1:
      g_nWeChatPostScene = 1;
      ShareScreenshotTo(kSnsWeChat);
      break;
    case 2:
      g_nWeChatPostScene = 0;
      ShareScreenshotTo(kSnsWeChat);
      break;
    default: break;
  }
  // True means the tag was this box's, even if the button matched no case; false leaves the answer
  // to the delegate's other handling.
  return true;
}
