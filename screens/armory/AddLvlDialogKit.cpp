/*
 * Small helpers for the level-up dialogs: label making, gain and effect texts, the percent roll,
 * and the toast, message box and analytics line around a level-up. They keep no state of their
 * own; the one shared item is the list of silent skills, which both effect texts pass to
 * BuildItemEffectsText. Most pointers may be null, so a dialog can go on when a label or the
 * reporting is not there.
 */
#include "screens/armory/AddLvlDialogKit.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/items/ItemEffectsText.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace addlvl_kit {

namespace {

// Skills whose effect line stays empty.
const std::vector<int32_t> kAddLvlKitSilentSkills = {6, 9, 12, 13, 15, 22, 24, 25, 26};

}  // namespace

cocos2d::CCLabelTTF* AddLabel(cocos2d::CCNode* parent, const std::string& text, const cocos2d::CCPoint& at,
                              const cocos2d::CCPoint& anchor, int z) {
  cocos2d::CCLabelTTF* label = AddLeftLabel(parent, text, at);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  parent->reorderChild(label, z);
  return label;
}

void SetText(cocos2d::CCLabelTTF* label, const std::string& text) {
  // A label that AddLabel could not make may be passed as it is.
  if (label != nullptr) label->setString(text.c_str());
}

std::string Signed(int32_t change) { return change >= 1 ? "+" + std::to_string(change) : std::to_string(change); }

std::string EffectLine(int32_t type, int32_t value) {
  std::string line = BuildItemEffectsText({{type, value}}, kAddLvlKitSilentSkills);
  // The builder leads each line with "\r\n"; a single line drops those two characters, while an
  // empty text passes unchanged.
  return line.compare(0, 2, "\r\n") == 0 ? line.substr(2) : line;
}

std::string EffectsText(const SWebSaveEquipBaseInfo& piece) {
  std::vector<std::pair<int32_t, int32_t>> skills;
  for (int i = 0; i < piece.GetSkillCount(); ++i) {
    if (const SEquipSkill* skill = piece.GetSkillAt(i)) skills.emplace_back(skill->m_nType, skill->m_nValue1);
  }
  return BuildItemEffectsText(skills, kAddLvlKitSilentSkills);
}

int32_t RollPercent(Engine::IRandomSource* random) {
  // A draw of 1073741823 gives 50.49 and so 50. Only the top draw, 2147483647, reaches 101 and is
  // turned into 0, which keeps the result within 0 to 100.
  const int32_t roll = static_cast<int32_t>(static_cast<double>(Engine::NextRandom(random)) * 101.0 / 2147483647.0);
  return roll > 100 ? 0 : roll;
}

int32_t CountMaterials(const int32_t* slots) {
  int32_t count = 0;
  // A null array ends the loop at once and counts as 0; any other must hold kMaterialCount
  // entries.
  for (int i = 0; slots != nullptr && i < kMaterialCount; ++i) count += slots[i] >= 1 ? 1 : 0;
  return count;
}

void ShowRefusal(cocos2d::CCNode* dialog, CPopMsgBoxDelegate* delegate, const char* key) {
  const float s = GetUIScale();
  CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage(GetUITextByKey(key).c_str(), dialog, 0, kToastSeconds,
                                                                 cocos2d::CCSize(480 * s, 80 * s), nullptr, delegate, 0,
                                                                 0, 0, 0);
  if (toast != nullptr) toast->SetTextColor(cocos2d::ccc3(255, 0, 0));
}

void ShowReplyError(cocos2d::CCNode* dialog, int tag, CMsgBoxDelegate* delegate, int32_t code) {
  char text[CUITexts::kBufferSize];
  // The server's code serves directly as the text's id.
  GetUITextById(text, sizeof text, code);
  CGameUI_messagebox::MessageBox(dialog, tag, delegate, GetUITextByKey("GAMEUI_SHELL_ACTIVECODE_MSG_ERR_TITLE").c_str(),
                                 text, 0);
}

void LogLevelUp(int32_t objectMerchandise, int32_t level, int32_t cost, int32_t experience, const int32_t* used) {
  IGameReporting* reporting = g_GameNeighbours.reporting;
  if (reporting == nullptr || used == nullptr) return;
  char label[256];
  // Reads five entries of used, in step with kMaterialCount; snprintf cuts a longer label to fit
  // the buffer.
  std::snprintf(label, sizeof label, "To %d(lv=%d) cost=%d Coins, got Exp=%d, use(%d,%d,%d,%d,%d)", objectMerchandise,
                level, cost, experience, used[0], used[1], used[2], used[3], used[4]);
  reporting->LogAnalyticsEvent("action_addlevel", label);
}

}  // namespace addlvl_kit
