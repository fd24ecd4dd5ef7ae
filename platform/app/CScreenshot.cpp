#include "platform/app/CScreenshot.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <system_error>

#include "platform/app/CPlatformLog.h"
#include "platform/image/CImageDecoder.h"
#include "platform/image/CImageEncoder.h"

namespace platform {

bool CScreenshot::ReadFramebuffer(int width, int height, std::vector<uint8_t>* rgba) {
  if (width <= 0 || height <= 0 || width > CImageDecoder::kMaxSide || height > CImageDecoder::kMaxSide) {
    CPlatformLog::Error("screenshot size %dx%d is not valid", width, height);
    return false;
  }
  // Without a current context the GL dispatcher answers null here, where
  // glReadPixels would silently do nothing.
  if (glGetString(GL_VERSION) == nullptr) {
    CPlatformLog::Error("screenshot: no current GL context");
    return false;
  }
  // Errors left by earlier calls are not ours (bounded: a lost context
  // keeps reporting).
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
  rgba->assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    CPlatformLog::Error("screenshot: glReadPixels failed with GL error 0x%04X", error);
    rgba->clear();
    return false;
  }
  return true;
}

bool CScreenshot::Save(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels;
  if (!ReadFramebuffer(width, height, &pixels)) return false;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      CPlatformLog::Error("screenshot: cannot create %s: %s", folder.c_str(),
                          error.message().c_str());
      return false;
    }
  }
  // The window shows the frame opaque whatever alpha its blends left behind;
  // the picture keeps what was seen.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  std::string reason;
  if (!CImageEncoder::WritePng(path, width, height, 4, pixels.data(), &reason, true)) {
    CPlatformLog::Error("screenshot: %s", reason.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
