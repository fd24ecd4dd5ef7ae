#pragma once
// The outcome of a level-up as the dialogs announce it: up to eight texts
// (the level and experience, the extra upgrade steps, up to five skills,
// the parts refund) shown as green toasts one per second, the first in the
// frame after the reply; empty texts are skipped. Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/SInheritableSkill.h"

namespace cocos2d {
class CCNode;
}

class CAddLvlResults {
 public:
  static constexpr int kCount = 8;
  static constexpr int kSkillTexts = 5;
  static constexpr int kRefundText = 7;

  // Texts 1 to 7: "level reached" and "experience gained"; the step lines
  // joined; one per skill in type order, "enhanced" for a type the object
  // had when the level-up was sent, else "gained", with its effect line.
  // The toasts start with the next frame.
  void Fill(int32_t level, int32_t experience, const std::vector<std::string>& steps,
            const std::map<int32_t, SInheritableSkill>& skills, const std::set<int32_t>& ownTypes);
  void Set(int index, std::string text);
  const std::string& Get(int index) const;
  // The next text, as a toast on the parent, once the second is over.
  void Tick(float dt, cocos2d::CCNode* parent);

  // The lines that are not empty, joined by "\r\n".
  static std::string JoinLines(const std::vector<std::string>& lines);

 private:
  std::string m_aTexts[kCount];
  float m_fTimer = -1.0f;
};
