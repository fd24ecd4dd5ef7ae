#pragma once
// The boxes about the player's social-network accounts: binding one,
// unbinding it, taking a newly bound account's portrait as the game avatar,
// and choosing the network a screenshot goes to. Each box carries its own
// tag and keeps the network it is about; each result function ignores every
// other tag, so one delegate can offer a result to all of them in turn.
// While the build's switch is off the platform reports nothing bound, so the
// portrait box never shows. The delegate must outlive its box. Main thread
// only.
#include <cstdint>

namespace cocos2d {
class CCNode;
}
class CGameUI_messagebox;
class CMsgBoxDelegate;

// The networks.
constexpr int32_t kSnsSinaWeibo = 1;
constexpr int32_t kSnsTencentWeibo = 2;
constexpr int32_t kSnsWeChat = 3;

// The boxes' tags.
constexpr int32_t kSnsBindBoxTag = 3100;
constexpr int32_t kSnsUnbindBoxTag = 3101;
constexpr int32_t kSnsPortraitBoxTag = 3102;
constexpr int32_t kSnsPostChoiceBoxTag = 3103;

// Set when the player binds Sina or Tencent Weibo asking for its portrait.
extern bool g_bSnsUseSinaPortrait;
extern bool g_bSnsUseTencentPortrait;
// Where a WeChat post goes: 1 a chat, 0 the moments.
extern int32_t g_nWeChatPostScene;

// The text key of the network's name; null outside 1..3.
const char* GetSnsNameKey(int type);

// A null parent is the running scene. Nothing for a type outside 1..3.
void ShowSnsBindBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, int type);
void OnSnsBindBoxResult(CGameUI_messagebox* box, int button, int tag);
void ShowSnsUnbindBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, int type);
void OnSnsUnbindBoxResult(CGameUI_messagebox* box, int button, int tag);
// Offers the portrait of the network bound since the marker was last
// cleared; true when a box was shown.
bool ShowSnsPortraitBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate);
// Whatever the button, the new-binding marker is cleared: asked once per
// binding.
void OnSnsPortraitBoxResult(CGameUI_messagebox* box, int button, int tag);
// Outside the app store's channel the screenshot goes to the default
// network at once (false); otherwise the choice is shown (true).
bool ShowSnsPostChoiceBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate);
// True when the tag was the post choice's.
bool OnSnsPostChoiceBoxResult(CGameUI_messagebox* box, int button, int tag);
