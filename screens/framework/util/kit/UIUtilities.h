#pragma once
// The UI kit's services as the widgets call them (IUIKit.h), with the
// design values when no kit is installed: scale 1, "Helvetica" at the
// language's sizes, top bars 66 high, texts shown by their keys, pictures by
// their own names, no buttons. Plus the small node helpers every widget
// shares. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "GameSystem/src/text/CheckedFormat.h"

namespace cocos2d {
class CCAction;
class CCNode;
class CCSprite;
class CCLabelTTF;
}  // namespace cocos2d

float GetUIScale();
float GetTopBarHeight();
// The director's window size with width >= height.
cocos2d::CCSize GetLandscapeWinSize();
// The window's width divided by its height; 0 for an empty window.
float GetWinAspectRatio();
// Whether start-up found this installation updated over an older one; the
// start-up says so, false until it does.
bool IsUpdatedInstall();
void SetUpdatedInstall(bool updated);
const char* GetUIFontName(int number);
float GetUIFontSize(int number);
// Named apart from the game system's label look-up of the same shape, so
// that a program holding both links.
namespace screens_kit {
std::string GetUITextByKey(const char* key);
}
using screens_kit::GetUITextByKey;
// The key's text with one integer put in by the checked formatter.
std::string FormatUIText(const char* key, int32_t value);
// The key's text with the values put in by the checked formatter.
std::string FormatUIText(const char* key, std::initializer_list<CFormatArg> values);
std::string CheckImageFile(const char* kind, const char* name);
// "<base>_<language code>.<extension>" through the picture check.
std::string GetLocalizedImageFile(const char* base, const char* extension);
void PlayUISound(const char* name);
// A control shown up its whole parent chain and enabled; false for any
// other node and for null.
bool IsControlUsable(cocos2d::CCNode* node);

// A sprite of the picture (through CheckImageFile), or null when even the
// fallback cannot be loaded.
cocos2d::CCSprite* CreateUIPicture(const char* kind, const char* name);
// A TTF label in the language's font `number` at `size` points.
cocos2d::CCLabelTTF* CreateUILabel(const char* text, int fontNumber, float size);
// A label of the font at its size, anchored at its left middle on `at`,
// over the parent's pictures (z 2); null when it cannot be made.
cocos2d::CCLabelTTF* AddLeftLabel(cocos2d::CCNode* parent, const std::string& text, const cocos2d::CCPoint& at,
                                  int font = 0);
// A label of the font (0 by default) at its size, anchored and placed, added
// to the parent at `z`; null (nothing added) for a null parent or when it
// cannot be made.
cocos2d::CCLabelTTF* AddUILabel(cocos2d::CCNode* parent, const std::string& text, const cocos2d::CCPoint& at,
                                const cocos2d::CCPoint& anchor, int z, int font = 0);

// Scales x and y apart so that the content size becomes `size`.
void ScaleNodeToSize(cocos2d::CCNode* node, const cocos2d::CCSize& size);
// The picture scaled to `size`, anchored and placed, added to the parent at
// `z`; null (nothing added) when it cannot be loaded.
cocos2d::CCSprite* PlaceUIPicture(cocos2d::CCNode* parent, const char* kind, const char* name,
                                  const cocos2d::CCSize& size, const cocos2d::CCPoint& anchor,
                                  const cocos2d::CCPoint& position, int z);
// The sprite shows the picture (through CheckImageFile) at the size it was
// shown before; false, nothing changed, when it cannot be loaded.
bool SwapUIPicture(cocos2d::CCSprite* sprite, const char* kind, const char* name);
// One scale for both axes: mode 1 the larger ratio (fill), else the smaller.
void ScaleNodeToFit(cocos2d::CCNode* node, const cocos2d::CCSize& size, int mode);
// Endless: scale to s1 in t1 seconds, then to s2 in t2 seconds.
cocos2d::CCAction* PulseForever(float t1, float s1, float t2, float s2);
cocos2d::CCAction* PulseAction(float t1, float s1, float t2, float s2);
// Endless: to s1 in t1, to s2 in t2, back to 1 in (t1 + t2) / 2, then
// `pause` seconds still.
cocos2d::CCAction* PulseActionWithPause(float t1, float s1, float t2, float s2, float pause);
// PulseAction(0.3, 1.05, 0.3, 0.95).
cocos2d::CCAction* PulseActionLarge();
// PulseAction(0.3, 1.02, 0.3, 0.95).
cocos2d::CCAction* PulseActionSmall();
// A figure that pulses (PulseActionSmall) in the colour, or stands still,
// shown, at scale 1 in it. Both stop what the node ran before; a node that
// takes no colour only pulses or stops; null is left alone.
void StartValuePulse(cocos2d::CCNode* node, const cocos2d::ccColor3B& color);
void StopValuePulse(cocos2d::CCNode* node, const cocos2d::ccColor3B& color);

// A sprite already playing the numbered pictures first..last of the
// format (one frame when last < first), `delay` seconds each: for ever
// when `loop` is 1, else once (keeping the last frame) with the action tag.
// A folder takes the formatted name as it is through the picture check,
// none the localised "png" picture. Null when no frame can be loaded.
cocos2d::CCSprite* CreateFrameAnimationSprite(int loop, const char* format, int first, int last, float delay,
                                              const char* folder, int actionTag);
