#pragma once
// One news item of the board, a plain record copied by value: the list
// gives its id and subject, the detail its body, link and picture. Texts
// are NUL-terminated and cut to their arrays at a character boundary.
#include <cstdint>

struct SNewsItem {
  int32_t m_nNewsId = -1;  // -1: the empty placeholder
  char m_szSubject[512] = {};
  char m_szBody[4096] = {};
  int32_t m_nLinkType = -1;  // "redirect"; -1 until the detail came
  char m_szPicture[512] = {};  // "img_tag"
  bool m_bDetailRequested = false;
};
