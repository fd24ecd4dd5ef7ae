/*
 * Common behaviour for HUD buttons with one main key and an optional custom key for dragging. The
 * constructor hashes the key names and BuildKeys adds keys under the same strings, so both must
 * build the names alike.
 */
#include "UI/src/input/CHudButtonUI.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/util/kit/IUIKit.h"

namespace {

uint32_t KeyHash(const char* name, const char* suffix) { return Engine::HashName((std::string(name) + suffix).c_str()); }

}  // namespace

// A custom hash of 0 marks a button without a custom key, and the other methods test for it.
// "AimUI" with "_Aim_btn" gives the main key "AimUI_Aim_btn".
CHudButtonUI::CHudButtonUI(const SButton& button)
    : m_Button(button),
      m_uKeyHash(KeyHash(button.m_pName, button.m_pKeySuffix)),
      m_uCustomHash(button.m_bCustomKey ? KeyHash(button.m_pName, "_custom_btn") : 0) {}

void CHudButtonUI::BuildKeys() {
  AddKey((std::string(m_Button.m_pName) + m_Button.m_pKeySuffix).c_str(), m_Button.m_pKeyStatus, 0);
  if (m_uCustomHash == 0) return;
  AddKey((std::string(m_Button.m_pName) + "_custom_btn").c_str(), m_Button.m_pCustomStatus, 0);
  SetKeyEnabled(m_uCustomHash, 0);
}

void CHudButtonUI::UpdateCustomise(float) {
  if (m_uCustomHash == 0) return;
  // The keys swap roles here, and EnableMainKey swaps them back in normal play.
  SetKeyEnabled(m_uKeyHash, 0);
  SetKeyEnabled(m_uCustomHash, 1);
  DragByKey(m_uCustomHash);
}

void CHudButtonUI::SetKeyEnabled(uint32_t keyHash, int on) {
  CBaseUI::SetKeyEnabled(keyHash, on);
  if (m_Button.m_bHanded) ShowHandedStatus(keyHash, on);
}

void CHudButtonUI::EnableMainKey() {
  SetKeyEnabled(m_uKeyHash, 1);
  if (m_uCustomHash != 0) SetKeyEnabled(m_uCustomHash, 0);
}

void CHudButtonUI::LogEvent(const char* event, const char* label) {
  // Without a reporting object the event is dropped silently.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}

void CHudButtonUI::PlayButtonSound(const char* name) {
  if (IUIKit* kit = GetUIKit()) kit->PlayUISound(name);
}
