#pragma once
// The dialog of the HUD customisation mode ("PosCustomDialogUI"). While the
// registry is in mode 1 every customisable element follows its custom key,
// the game is paused, and this element shows a dimmed background, two
// messages and two buttons: accept keeps the dragged positions, reset puts
// every element back where its layout places it. Both store the positions
// for the current hand in the HUD custom-position save file and return to
// play (mode 0, game resumed). Leaving the mode is only possible through
// them. A button acts when its key reports released, so a press that
// slides off the button does nothing.
#include <cstdint>
#include <string>

#include "UI/src/hud/CBaseUI.h"

class CPosCustomDialogUI : public CBaseUI {
 public:
  CPosCustomDialogUI();

  const char* GetName() const override { return "PosCustomDialogUI"; }
  void BuildKeys() override;
  // The base step, then the texts of the buttons and the top message.
  void Step(float step) override;
  void Draw(uint32_t, float) override {}
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;

  virtual void UpdateAcceptKey();
  virtual void ShowAcceptPressed();
  virtual void OnAccept();
  virtual void UpdateResetKey();
  virtual void ShowResetPressed();
  virtual void OnReset();

 private:
  // The button in its normal picture; released it acts, held it shows pressed.
  void UpdateButton(uint32_t keyHash, void (CPosCustomDialogUI::*showPressed)(), void (CPosCustomDialogUI::*act)());
  // Stores every position for the hand, saves them and returns to play.
  void Finish();
  void SetLabelText(uint32_t labelHash, int textId);

  const uint32_t m_uAcceptHash;
  const uint32_t m_uResetHash;
  const uint32_t m_uBackgroundHash;
  // A label's text as the string table gives it, kept for the next step.
  std::string m_sLabelText;
};
