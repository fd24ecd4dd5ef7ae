/*
 * Puts the backdrop image into its normal status.
 */
#include "UI/src/hud/CPlayerInfoUI.h"

#include "VoEngine/src/core/VoHashName.h"

void CPlayerInfoUI::BuildKeys() {
  ShowControlStatus(Engine::HashName("PlayerInfoUI_BackGround_img"), Engine::HashName("normal"), 1);
}
