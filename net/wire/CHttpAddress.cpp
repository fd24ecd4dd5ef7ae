/*
 * Screens address text by its bytes and prefix, without parsing port or path.
 */
#include "net/wire/CHttpAddress.h"

#include <strings.h>

bool CHttpAddress::IsPlain(const std::string& text) {
  if (text.size() > kMaxBytes) return false;
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

bool CHttpAddress::IsHttp(const std::string& text) {
  if (!IsPlain(text)) return false;
  const size_t hostAt = strncasecmp(text.c_str(), "https://", 8) == 0  ? 8
                        : strncasecmp(text.c_str(), "http://", 7) == 0 ? 7
                                                                        : 0;
  return hostAt != 0 && text.size() > hostAt && text[hostAt] != '/';
}
