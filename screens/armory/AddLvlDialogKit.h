#pragma once
// What the gun and the armour level-up dialogs share: their labels, the
// signed gains, the effect lines of skills, the percent draw of an extra
// step, the red refusal toasts, the box of a refused reply and the
// analytics line of a level-up. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCPoint.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
}  // namespace cocos2d
namespace Engine {
class IRandomSource;
}
class CMsgBoxDelegate;
class CPopMsgBoxDelegate;
struct SWebSaveEquipBaseInfo;

namespace addlvl_kit {

constexpr int kMaterialCount = 5;
constexpr float kFade = 0.5f;
constexpr float kToastSeconds = 4.0f;
// Game-controller keys of both dialogs.
constexpr int kKeyUp = 9002;
constexpr int kKeyDown = 9006;
constexpr int kKeyA = 9010;
constexpr int kKeyX = 9020;
constexpr int kKeyY = 9021;

// A label of the font anchored on `at`, at `z` in the parent; null when it
// cannot be made.
cocos2d::CCLabelTTF* AddLabel(cocos2d::CCNode* parent, const std::string& text, const cocos2d::CCPoint& at,
                              const cocos2d::CCPoint& anchor, int z = 3);
void SetText(cocos2d::CCLabelTTF* label, const std::string& text);
// "+n" for a gain of 1 or more, else the plain number.
std::string Signed(int32_t change);
// The effect line of one skill, without its line break; "" for a silent type.
std::string EffectLine(int32_t type, int32_t value);
// The piece's effect lines in the record's order, each led by "\r\n".
std::string EffectsText(const SWebSaveEquipBaseInfo& piece);
// 0 to 100, as ⌊draw × 101 ÷ (2^31 − 1)⌋ with 101 counted as 0; a null
// source draws from the engine's.
int32_t RollPercent(Engine::IRandomSource* random);
// Slots holding an id above 0.
int32_t CountMaterials(const int32_t* slots);
// A red toast of the key's text on the dialog, half way up.
void ShowRefusal(cocos2d::CCNode* dialog, CPopMsgBoxDelegate* delegate, const char* key);
// The one-button box of a refused reply: the code's text.
void ShowReplyError(cocos2d::CCNode* dialog, int tag, CMsgBoxDelegate* delegate, int32_t code);
// "action_addlevel" with the object's merchandise, the level reached, the
// cost, the experience and the five materials' merchandise ids.
void LogLevelUp(int32_t objectMerchandise, int32_t level, int32_t cost, int32_t experience, const int32_t* used);

}  // namespace addlvl_kit
