#pragma once
// The flat functions through which the menus read and confirm the logged-in
// player's notices and report the achievements the record reached. Each
// answers with its absent value when no user is logged in. Main thread only.
#include <cstdint>
#include <string>

// A copy of the first notice of the record. The text is what the notice
// shows in its content: the count of waiting friend requests for kind 11,
// empty for the other kinds (they name their merchandise).
struct SPendingNotice {
  int32_t m_nId = -1;
  int32_t m_nKind = 0;
  int32_t m_nMerchandiseId = -1;
  int32_t m_nParameter = 0;  // the user item id
  int32_t m_nValueA = -1;
  int32_t m_nValueB = 0;
  std::string m_sText;
};

// 1 with the first notice copied into out (preset first); 0 when none.
int GLI_GetFirstNotice(SPendingNotice* out);
// The notice and the notices about the same thing are confirmed.
void GLI_ConfirmNotice(int32_t noticeId);
// Every notice of the kinds a shop tab shows (201: 6, 202: 7, 206: 8 and
// 9, 207: 1, 208: 2, 302: 10; any other tab none) is confirmed.
void GLI_ConfirmNoticesOfShopTab(int tab);
// The first achievement reached and not reported: it and the three that
// count reached achievements (44 to 46) are sent to the server, and it is
// marked reported. Its id, or 0 when there is none.
int32_t GLI_RefreshProgressAchievements();
