/*
 * Cuts a notice text once and builds both forms from that cut.
 */
#include "ai/room/SBattleNotice.h"

#include "net/room/records/RoomTexts.h"

void SBattleNotice::SetText(const char* text) {
  char cut[kTextSize];
  CopyRoomText(cut, kTextSize, text != nullptr ? text : "");
  m_Text = cut;
  MakeWideRoomText(cut, m_wszText, kTextSize);
}
