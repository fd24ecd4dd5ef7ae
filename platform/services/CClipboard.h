#pragma once
// The system clipboard through SDL. It needs the window's video system:
// without it nothing is copied and the calls say so.
#include <string>

namespace platform {

class CClipboard {
 public:
  // Puts UTF-8 text on the clipboard; false when it could not.
  static bool SetText(const char* text);
  // The clipboard's text, "" when it is empty or cannot be read.
  static std::string GetText();
};

}  // namespace platform
