/*
 * Resets a gift record by assigning a fresh one, with the members swapped out beforehand because
 * the assignment would empty them.
 */
#include "net/requests/prop/SSvrGiftInfo.h"

void SSvrGiftInfo::ResetFields() {
  std::vector<SSvrGiftInfo> kept;
  kept.swap(m_SubGifts);
  *this = SSvrGiftInfo();
  m_SubGifts.swap(kept);
}
