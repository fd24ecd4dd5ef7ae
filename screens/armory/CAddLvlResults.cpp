/*
 * Holds the outcome as an array of texts that is filled in one go and emptied by the frame
 * updates. Fill writes the texts and arms the timer, Set can then replace a single one, and Tick
 * takes out the first text left, at most one a call.
 */
#include "screens/armory/CAddLvlResults.h"

#include "cocos2d/core/CCSize.h"
#include "screens/armory/AddLvlDialogKit.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/UIUtilities.h"

void CAddLvlResults::Fill(int32_t level, int32_t experience, const std::vector<std::string>& steps,
                          const std::map<int32_t, SInheritableSkill>& skills, const std::set<int32_t>& ownTypes) {
  m_fTimer = 0;
  // All eight texts are cleared, so the refund text must be Set after Fill.
  for (std::string& text : m_aTexts) text.clear();
  m_aTexts[0] = FormatUIText("GAME_UI_ADDLVL_RESULT_TO_LVL", level) + "\r\n" +
                FormatUIText("GAME_UI_ADDLVL_RESULT_GAIN_EXP", experience);
  m_aTexts[1] = JoinLines(steps);
  int index = 2;
  for (const auto& skill : skills) {
    // Skills take indexes 2 to 6; this stop keeps index 7 free for the refund.
    if (index >= 2 + kSkillTexts) break;
    const char* key =
        ownTypes.count(skill.first) != 0 ? "GAME_UI_ADDLVL_RESULT_SKILL_ENHANCE" : "GAME_UI_ADDLVL_RESULT_GAIN_SKIL";
    m_aTexts[index++] = GetUITextByKey(key) + "\r\n" + addlvl_kit::EffectLine(skill.first, skill.second.m_nValue);
  }
}

void CAddLvlResults::Set(int index, std::string text) {
  if (index >= 0 && index < kCount) m_aTexts[index] = std::move(text);
}

const std::string& CAddLvlResults::Get(int index) const {
  static const std::string kNone;
  return index >= 0 && index < kCount ? m_aTexts[index] : kNone;
}

void CAddLvlResults::Tick(float dt, cocos2d::CCNode* parent) {
  // With a dt of 0.25 the timer needs four calls from 1.0 to 0, and the fifth shows the next text.
  // The small threshold treats a rounding remainder as elapsed.
  if (m_fTimer >= 0.001f) {
    m_fTimer -= dt;
    return;
  }
  m_fTimer = 1.0f;
  for (std::string& text : m_aTexts) {
    if (text.empty()) continue;
    const std::string shown = std::move(text);
    // A moved-from string has no guaranteed content, so it is cleared to keep the text from
    // showing twice.
    text.clear();
    const float s = GetUIScale();
    CGameUI_popMessage* toast =
        CGameUI_popMessage::ShowPopMessage(shown.c_str(), parent, 0, addlvl_kit::kToastSeconds,
                                           cocos2d::CCSize(480 * s, 80 * s), nullptr, nullptr, 0, 0, 1, 0);
    if (toast != nullptr) toast->SetTextColor(cocos2d::ccc3(0, 255, 0));
    return;
  }
}

std::string CAddLvlResults::JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!joined.empty()) joined += "\r\n";
    joined += line;
  }
  return joined;
}
