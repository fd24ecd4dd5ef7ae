/*
 * Makes the element visible while switching its picture control off.
 */
#include "UI/src/effects/CFinishLevelHintUI.h"

#include "VoEngine/src/core/VoHashName.h"

void CFinishLevelHintUI::BuildKeys() {
  SetVisible(1);
  SetKeyEnabled(Engine::HashName("FinishLevelHintUI_Pic"), 0);
}
