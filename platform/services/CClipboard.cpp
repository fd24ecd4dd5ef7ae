/*
 * Copies text to and from SDL's clipboard, checking first that video is initialised and turning
 * failures into false or an empty string.
 */
#include "platform/services/CClipboard.h"

#include <SDL.h>

#include "platform/app/CPlatformLog.h"

namespace platform {

bool CClipboard::SetText(const char* text) {
  if (text == nullptr) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    CPlatformLog::Warning("no clipboard without a window");
    return false;
  }
  if (SDL_SetClipboardText(text) != 0) {
    CPlatformLog::Warning("copying to the clipboard failed: %s", SDL_GetError());
    return false;
  }
  return true;
}

std::string CClipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return "";
  // SDL allocates this buffer for the caller, so it is copied into a string and then freed with
  // SDL_free.
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return "";
  std::string out(text);
  SDL_free(text);
  return out;
}

}  // namespace platform
