// Player-written and server-sent text (UTF-8 of any quality) laid out and
// drawn by the platform's text renderer, as labels and chat show it: a
// bitmap always holds its reported size, whatever the text.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "cocos2d/platform/CCImage.h"
#include "platform/text/CTextRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Long texts only repeat what short ones reach, at a cost.
  const std::string text(reinterpret_cast<const char*>(data), size < 512 ? size : 512);
  static platform::CTextRenderer* const renderer = [] {
    auto* made = new platform::CTextRenderer();
    fuzz::FuzzCheck(made->SetFont("DejaVu Sans", 14.0f), "no font");
    return made;
  }();
  const platform::CTextRenderer::SSize measured = renderer->Measure(text, 96.0f, 64.0f);
  fuzz::FuzzCheck(measured.width >= 0.0f && measured.height >= 0.0f, "a negative text size");
  std::vector<uint8_t> bitmap(64 * 32 * 4);
  renderer->Draw(text, -3.0f, 2.0f, 70.0f, 40.0f, platform::CTextRenderer::EAlign::kCenter, bitmap.data(), 64, 32);

  cocos2d::CCImage* image = new cocos2d::CCImage();
  if (image->initWithString(text.c_str(), 80, 0, cocos2d::CCImage::kAlignLeft, nullptr, 12.0f)) {
    fuzz::FuzzCheck(image->getData() != nullptr && image->getDataLen() > 0, "a text image without pixels");
  }
  image->release();
  return 0;
}
