/*
 * Runs the customisation dialog from the base step, which calls UpdateNormal or UpdateCustomise by
 * the registry's mode. In play the controls are switched off again at each update; while
 * customising, the game is paused and both buttons are polled. Accept and reset meet in Finish,
 * which stores, saves, leaves the mode and resumes the game. Reset first reloads the layouts, so
 * the positions stored are then the layouts' own.
 */
#include "UI/src/hud/CPosCustomDialogUI.h"

#include <string>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

const uint32_t kNormal = Engine::HashName("normal");
const uint32_t kActive = Engine::HashName("active");
const uint32_t kHero = Engine::HashName("hero");
const uint32_t kTopMessage = Engine::HashName("PosCustomDialogUI_topmsg_lbl");
const uint32_t kBottomMessage = Engine::HashName("PosCustomDialogUI_bottommsg_lbl");
const uint32_t kAcceptLabel = Engine::HashName("PosCustomDialogUI_accept_lbl");
const uint32_t kResetLabel = Engine::HashName("PosCustomDialogUI_reset_lbl");
// The group that is shown and hidden together. Step writes texts for three of them; the bottom
// message gets none here.
const uint32_t kLabels[4] = {kTopMessage, kBottomMessage, kResetLabel, kAcceptLabel};

constexpr int kAcceptText = 90001;
constexpr int kResetText = 90002;
constexpr int kTopText = 90003;

}  // namespace

CPosCustomDialogUI::CPosCustomDialogUI()
    : m_uAcceptHash(Engine::HashName("PosCustomDialogUI_accept_btn")),
      m_uResetHash(Engine::HashName("PosCustomDialogUI_reset_btn")),
      m_uBackgroundHash(Engine::HashName("PosCustomDialogUI_background_img")) {}

void CPosCustomDialogUI::BuildKeys() {
  AddKey("PosCustomDialogUI_accept_btn", "normal", 0);
  AddKey("PosCustomDialogUI_reset_btn", "normal", 0);
  // Both keys start disabled and stay so until UpdateCustomise enables them.
  SetKeyEnabled(m_uAcceptHash, 0);
  SetKeyEnabled(m_uResetHash, 0);
}

void CPosCustomDialogUI::SetLabelText(uint32_t labelHash, int textId) {
  SUIElement* element = GetElement(labelHash, kNormal, kHero);
  // The element keeps its previous text when the string table has none for the id. The buffer
  // limit is four bytes for each permitted character.
  if (element != nullptr && GetStringText(textId, 0, &m_sLabelText, kMaxTextLength * 4)) {
    DecodeText(m_sLabelText, &element->m_Text);
  }
}

void CPosCustomDialogUI::Step(float step) {
  // The base step comes first, so the texts are written after the mode's update has switched the
  // labels.
  CBaseUI::Step(step);
  SetLabelText(kAcceptLabel, kAcceptText);
  SetLabelText(kResetLabel, kResetText);
  SetLabelText(kTopMessage, kTopText);
}

void CPosCustomDialogUI::UpdateNormal(float) {
  SetKeyEnabled(m_uAcceptHash, 0);
  SetKeyEnabled(m_uResetHash, 0);
  SetKeyEnabled(m_uBackgroundHash, 0);
  for (uint32_t label : kLabels) ShowControlStatus(label, kNormal, 0);
}

void CPosCustomDialogUI::UpdateCustomise(float) {
  CGameSystem* system = ActiveGameSystem();
  // Runs at every update, so the test keeps Pause from being repeated. It must precede the
  // buttons: Finish resumes the game within this same call, and a pause after it would stop the
  // game again in play mode.
  if (system != nullptr && !system->IsPaused()) system->Pause();
  SetKeyEnabled(m_uAcceptHash, 1);
  SetKeyEnabled(m_uResetHash, 1);
  SetKeyEnabled(m_uBackgroundHash, 1);
  ShowControlStatus(m_uBackgroundHash, kNormal, 1);
  for (uint32_t label : kLabels) ShowControlStatus(label, kNormal, 1);
  UpdateAcceptKey();
  UpdateResetKey();
}

void CPosCustomDialogUI::UpdateButton(uint32_t keyHash, void (CPosCustomDialogUI::*showPressed)(),
                                      void (CPosCustomDialogUI::*act)()) {
  // The normal picture is set first at each update, so a press that ends without a release on the
  // button needs no clean-up. Released is tested before down, so the action wins over the pressed
  // picture.
  ShowControlStatus(keyHash, kNormal, 1);
  if (IsKeyReleased(keyHash)) {
    (this->*act)();
  } else if (IsKeyDown(keyHash)) {
    (this->*showPressed)();
  }
}

void CPosCustomDialogUI::UpdateAcceptKey() {
  UpdateButton(m_uAcceptHash, &CPosCustomDialogUI::ShowAcceptPressed, &CPosCustomDialogUI::OnAccept);
}

void CPosCustomDialogUI::ShowAcceptPressed() { ShowControlStatus(m_uAcceptHash, kActive, 1); }

void CPosCustomDialogUI::OnAccept() {
  ShowControlStatus(m_uAcceptHash, kNormal, 1);
  Finish();
}

void CPosCustomDialogUI::UpdateResetKey() {
  UpdateButton(m_uResetHash, &CPosCustomDialogUI::ShowResetPressed, &CPosCustomDialogUI::OnReset);
}

void CPosCustomDialogUI::ShowResetPressed() { ShowControlStatus(m_uResetHash, kActive, 1); }

void CPosCustomDialogUI::OnReset() {
  ShowControlStatus(m_uResetHash, kNormal, 1);
  // Laid out afresh without the player's positions, which are then stored
  // for this hand only.
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  // The 0 leaves the player's positions out. This must come before Finish, which reads the
  // elements' positions as they stand.
  if (registry != nullptr) registry->LoadAllLayouts(g_GameOption.IsLefty(), 0);
  Finish();
}

// The order matters: positions are stored for the current hand before the save file is written,
// and the mode changes before the game resumes. Without a registry the file is still saved and the
// game still resumes.
void CPosCustomDialogUI::Finish() {
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  if (registry != nullptr) registry->StoreAllCustomPositions(g_GameOption.IsLefty());
  if (CSaveFileSystem* saves = CSaveFileSystem::GetSingleton()) saves->Save(CSaveFileSystem::kTypeUICustom);
  if (registry != nullptr) registry->SetMode(CUIManagerSystem::kModeNormal);
  if (CGameSystem* system = ActiveGameSystem()) system->Resume();
}
