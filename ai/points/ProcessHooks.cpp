#include "ai/points/ProcessHooks.h"

#include "ai/points/CPlayVideoSystem.h"
#include "ai/points/CScreenFadeSystem.h"

CScreenFadeSystem* GetProcessScreenFade() {
  static CScreenFadeSystem fade;
  return &fade;
}

CPlayVideoSystem* GetProcessVideoPlayback() {
  // The fade is made first, so it goes after the video at exit.
  CScreenFadeSystem* fade = GetProcessScreenFade();
  static CPlayVideoSystem video(fade);
  return &video;
}
