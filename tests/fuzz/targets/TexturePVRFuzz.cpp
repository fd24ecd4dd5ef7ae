// The 2D framework's PVR textures, checked and uploaded into a real headless
// GL context: every level must lie inside the file's bytes.
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/textures/CCTexturePVR.h"
#include "tests/support/CHeadlessGL.h"

using cocos2d::CCTexturePVR;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::unique_ptr<CHeadlessGL> gl = CHeadlessGL::Create(16, 16);
  fuzz::FuzzCheck(gl != nullptr, "no headless GL context");
  cocos2d::CCConfiguration::sharedConfiguration();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  CCTexturePVR* texture = new CCTexturePVR();
  if (texture->unpackPVRData(data, static_cast<unsigned int>(size))) {
    for (unsigned int i = 0; i < texture->getNumberOfMipmaps(); ++i) {
      const cocos2d::CCPVRMipmap& level = texture->getMipmap(i);
      fuzz::FuzzCheck(level.address >= data + CCTexturePVR::kHeaderLength && level.address + level.len <= data + size,
                      "a level outside the file");
    }
    texture->createGLTexture();
  }
  texture->release();

  const std::string path = fuzz::ScratchFolder() + "/input.pvr";
  fuzz::WriteScratchFile(path, data, size);
  texture = new CCTexturePVR();
  // On failure the texture has released itself.
  if (texture->initWithContentsOfFile(path.c_str())) texture->release();
  return 0;
}
