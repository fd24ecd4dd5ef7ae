#pragma once
// A battle-HUD element that is at heart one on-screen button: its main key
// "<name><suffix>" and, where it has one, a customise key
// "<name>_custom_btn" that drags the element in customisation mode. Buttons
// drawn for either hand show the "left" or "right" status of their keys as
// the left-handed option says, re-chosen at every enable or disable.
#include <cstdint>
#include <string>

#include "UI/src/hud/CBaseUI.h"

class CHudButtonUI : public CBaseUI {
 public:
  struct SButton {
    const char* m_pName;          // element, scene and registry name
    const char* m_pKeySuffix;     // main key = name + suffix
    const char* m_pKeyStatus;     // initial status of the main key, or null
    const char* m_pCustomStatus;  // initial status of the customise key, or null
    bool m_bCustomKey;            // has "<name>_custom_btn"
    bool m_bHanded;               // "left"/"right" statuses
    bool m_bCustomisable;
  };
  explicit CHudButtonUI(const SButton& button);

  const char* GetName() const override { return m_Button.m_pName; }
  void BuildKeys() override;
  // Main key off, customise key on and dragging the element.
  void UpdateCustomise(float step) override;
  void SetKeyEnabled(uint32_t keyHash, int on) override;
  int IsCustomisable() const override { return m_Button.m_bCustomisable ? 1 : 0; }

  // The buttons' analytics line (the game's reporting; nothing without).
  static void LogEvent(const char* event, const char* label);
  // A button sound through the UI kit.
  static void PlayButtonSound(const char* name);

 protected:
  // Main key on, customise key off: the start of every normal update.
  void EnableMainKey();

  const SButton m_Button;
  const uint32_t m_uKeyHash;
  const uint32_t m_uCustomHash;  // 0 without a customise key
};
