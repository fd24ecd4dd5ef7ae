#pragma once
// The assistant's shortcuts as both the assistant dialog and the controller
// lobby's assistant page show them: eight pictures with their captions in
// two pages of four, and a third page of text buttons. A controller has
// four face keys, so the held shoulder picks the page. Main thread only.
#include <vector>

namespace cocos2d {
class CCNode;
}

constexpr int kAssistantShoulderPage = 0;
constexpr int kAssistantPlainPage = 1;
constexpr int kAssistantTriggerPage = 2;
constexpr int kAssistantPageCount = 3;
constexpr int kAssistantSlotCount = 4;

struct SAssistantShortcut {
  const char* normal;
  const char* pressed;
  const char* captionKey;
};
// Lucky house, gun modification, gun upgrade, armour upgrade; capsule toys,
// options, mail, help.
extern const SAssistantShortcut kAssistantShortcuts[2 * kAssistantSlotCount];

// The face keys (A, B, X, Y) in slot order.
extern const int kAssistantFaceKeys[kAssistantSlotCount];

// The page the held keys choose: LB or L1 the shoulder page, else LT or L2
// the trigger page, else the plain page.
int ChooseAssistantPage();
// The slot of a face key (A, B, X, Y), -1 for another key.
int AssistantSlotOfKey(int keyCode);
// Shows the chosen page's key hints, pulsing, and hides and stills the
// others'; null hints are passed over.
void ShowAssistantPageHints(const std::vector<cocos2d::CCNode*> (&hints)[kAssistantPageCount], int chosen);
