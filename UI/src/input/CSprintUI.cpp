/*
 * Sprints for as long as the button is held and ends the sprint on release, lighting the button
 * only when the player's move state really is sprint.
 */
#include "UI/src/input/CSprintUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/input/BattleActions.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

const CHudButtonUI::SButton kSprintButton = {"SprintUI", "_Sprint_btn", nullptr, nullptr, true, true, true};

}  // namespace

CSprintUI::CSprintUI() : CHudButtonUI(kSprintButton) {}

void CSprintUI::UpdateNormal(float) {
  // Hashed once, at the first update, and reused at every later step.
  static const uint32_t kNormal = Engine::HashName("normal");
  static const uint32_t kActive = Engine::HashName("active");
  EnableMainKey();
  // Normal is the base look at each step; the active status replaces it below only while the held
  // key has the player sprinting.
  ShowControlStatus(m_uKeyHash, kNormal, 1);
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (IsKeyDown(m_uKeyHash)) {
    SprintUI_StartSprint(1);
    if (player != nullptr && player->GetMoveState() == CActorPlayer::kMoveSprint) ShowControlStatus(m_uKeyHash, kActive, 1);
  }
  if (IsKeyReleased(m_uKeyHash) && player != nullptr) {
    player->SetSprint(false, false);
    if (player->GetMoveState() != CActorPlayer::kMoveSprint) ShowControlStatus(m_uKeyHash, kNormal, 1);
  }
}
