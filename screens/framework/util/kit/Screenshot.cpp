/*
 * Draws the running scene once more into an off-screen texture, saves that as a picture file and
 * then copies the file into the photo album. The name, folder and scene are checked before
 * anything is drawn. The director's content scale factor is shared state: it is changed only for
 * the drawing and put back before the file is written.
 */
#include "screens/framework/util/kit/Screenshot.h"

#include <cmath>
#include <cstring>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCRenderTexture.h"
#include "platform/services/CPhotoAlbum.h"

const char* const kScreenshotFileName = "ZorvoOnlineScreenShot.jpg";
const char* const kScreenshotFallbackName = "Icon-72@2x.png";

namespace {

// A name of the folder itself: no folder parts, no way out of it.
bool IsPlainFileName(const char* name) {
  return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr &&
         std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

std::string TakeScreenshot(const char* fileName) { return TakeScreenshotInto(GameResFile::getDownloadPath(), fileName); }

std::string TakeScreenshotInto(const std::string& folder, const char* fileName) {
  const char* name = fileName != nullptr ? fileName : kScreenshotFileName;
  // An empty folder would turn the path into "/name", at the root of the file system. An empty
  // file name is refused here too.
  if (folder.empty() || !IsPlainFileName(name)) return std::string();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCScene* scene = director->getRunningScene();
  if (scene == nullptr) return std::string();

  // Screens of more than one pixel per point are captured at three quarters
  // of the window, which keeps the picture small enough to share.
  const float contentScale = director->getContentScaleFactor();
  const float pictureScale = std::fabs(contentScale - 1.0f) < 0.001f ? 1.0f : 0.75f;
  const cocos2d::CCSize window = director->getWinSize();
  // At factor 1 a window 960 wide gives 960; at factor 2 it gives 0.75 / 2 * 960 = 360. A side
  // that truncates to 0 leads to the fallback name below.
  const int width = static_cast<int>(pictureScale / contentScale * window.width);
  const int height = static_cast<int>(pictureScale / contentScale * window.height);
  cocos2d::CCRenderTexture* target =
      width > 0 && height > 0 ? cocos2d::CCRenderTexture::create(width, height, cocos2d::kCCTexture2DPixelFormat_Default)
                              : nullptr;
  if (target == nullptr) return kScreenshotFallbackName;
  director->setContentScaleFactor(pictureScale);
  target->begin();
  scene->visit();
  target->end();
  // Restored before the save, so the early return on a failed write cannot leave the changed
  // factor behind.
  director->setContentScaleFactor(contentScale);

  const std::string path = folder + "/" + name;
  if (!target->saveToFile(path.c_str())) return kScreenshotFallbackName;
  platform::CPhotoAlbum album(GameResFile::getDocumentsPath() + "/Pictures");
  std::string saved;
  // A failed album copy only leaves out the log line; the file in the folder is already written
  // and its path is still returned.
  if (album.Save(path, &saved)) cocos2d::CCLog("Picture saved to %s", saved.c_str());
  return path;
}
