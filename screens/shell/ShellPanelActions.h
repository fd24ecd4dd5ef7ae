#pragma once
// What the account panels do alike: open a sibling panel by its registered
// name over the same parent, and show a box on the panel with a title
// text and a message. Main thread only.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class GameUI_Shell_normalUI;
struct SLoginValues;

// Shows the named panel over `from`'s parent with `from` as its return
// target. False (logged by the registry, nothing opens) when the name is
// not registered or `from` has no parent scene yet.
bool OpenShellPanelFrom(GameUI_Shell_normalUI* from, const char* name);
// The registration panel from a guest panel: the registration then makes a
// named account of this device's guest.
bool OpenGuestRegistrationFrom(GameUI_Shell_normalUI* from);

// A login the panel finished: the reply's account values into the account
// store and, for a panel the cover opened, the cover on from the login.
void FinishShellPanelLogin(GameUI_Shell_normalUI* panel, const SLoginValues& values);

// A box with the single OK button on the panel, the panel its delegate.
void ShowShellPanelBox(GameUI_Shell_normalUI* panel, int tag, const char* titleKey, const std::string& text);
// The same, with the localised text of a reply code.
void ShowShellPanelCodeBox(GameUI_Shell_normalUI* panel, int tag, const char* titleKey, int32_t code);
// The box of a transfer that brought no valid reply.
void ShowShellPanelTimeoutBox(GameUI_Shell_normalUI* panel);

// Whether player-written text holds a word of "KeyWord.txt".
bool ShellTextHasKeyWord(const std::string& text);
// The red toast of a refused text: 4 seconds, 480 x 160 design points, in
// the middle of the running scene.
void ShowShellFilterToast(const char* textKey);

// The controller key's icon on a panel button, 32 x 32 design points, its
// left middle 4 points in from the button's left edge at height `y`.
void AddShellButtonKeyIcon(cocos2d::CCNode* button, int keyCode, float y);
