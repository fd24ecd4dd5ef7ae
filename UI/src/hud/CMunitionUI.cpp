/*
 * Turns the local player's passive skills into a centred row of icons. Each step rebuilds the
 * entry list from the player, hides every slot and shows those needed, so no state is carried
 * between steps.
 */
#include "UI/src/hud/CMunitionUI.h"

#include <cstdio>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "VoEngine/src/core/VoHashName.h"

uint32_t CMunitionUI::SlotHash(int slot) {
  char name[32];
  std::snprintf(name, sizeof(name), "%s_%d", "MunitionUI_Index", slot);
  return Engine::HashName(name);
}

void CMunitionUI::BuildKeys() {
  for (int slot = 0; slot < kSlotCount; ++slot) SetKeyEnabled(SlotHash(slot), 1);
}

void CMunitionUI::Step(float step) {
  // Runs before the base step, which does nothing while hidden, so the row is kept current even
  // then.
  StepFor(dynamic_cast<CActorPlayer*>(GetLocalPlayerObj()));
  CBaseUI::Step(step);
}

void CMunitionUI::StepFor(CActorPlayer* player) {
  std::vector<SEntry> entries;
  if (player != nullptr) {
    const CGameSystem* system = GameSystem();
    std::vector<CPassiveSkills::SHudEntry> list;
    player->GetPassiveSkills().BuildPassiveSkillList(system != nullptr && system->IsVersusMode(), &list);
    for (const CPassiveSkills::SHudEntry& skill : list) entries.push_back({skill.m_nType, skill.m_bOneLine ? 0 : 1});
  }
  // Without a player the list is empty, which clears the row.
  ShowEntries(entries);
}

void CMunitionUI::ShowEntries(const std::vector<SEntry>& entries) {
  for (int slot = 0; slot < kSlotCount; ++slot) SetKeyEnabled(SlotHash(slot), 0);
  const int count = entries.size() < static_cast<size_t>(kSlotCount) ? static_cast<int>(entries.size()) : kSlotCount;
  // Three entries give (13 - 3) / 2 = 5, so slots 5 to 7 are used; twelve give 0 and fill slots 0
  // to 11.
  const int first = (13 - count) / 2;
  for (int i = 0; i < count; ++i) {
    char picture[32];
    std::snprintf(picture, sizeof(picture), "passive_skill_%d", entries[static_cast<size_t>(i)].m_nSkillType);
    const bool two = entries[static_cast<size_t>(i)].m_bTwoLine != 0;
    const uint32_t slot = SlotHash(first + i);
    SetElementAnimation(slot, Engine::HashName(two ? "two_line_two" : "one_line_one"), Engine::HashName(picture));
    ShowControlStatus(slot, Engine::HashName(two ? "two_line" : "one_line"), 1);
  }
}
