// Bitmap-font descriptions (".fnt" text) and the labels laid out with them,
// in a real headless GL context. The input is a description, then (after
// FF FF FF FF) a label text, then a byte of options: wrapping width, line
// break without spaces, alignment. A description that parses names its page
// inside the resource folder; a label keeps every character it was given
// but the white space wrapping drops, and never lays out past its text.
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/text/CCBMFontConfiguration.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "cocos2d/text/ccUTF8.h"
#include "platform/image/CImageEncoder.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

// Labels of longer texts only repeat the work.
constexpr size_t kMaxText = 256;

size_t CountDrawable(const std::vector<unsigned short>& codes) {
  size_t count = 0;
  for (unsigned short code : codes) count += code != 0 && !isspace_unicode(code) ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::unique_ptr<CHeadlessGL> gl = CHeadlessGL::Create(16, 16);
  fuzz::FuzzCheck(gl != nullptr, "no headless GL context");
  CCConfiguration::sharedConfiguration();
  CCFileUtils::sharedFileUtils()->setResourceRoot(fuzz::ScratchFolder().c_str());
  // The page every seed names: 64 x 64, opaque white.
  std::vector<uint8_t> white(64 * 64 * 4, 0xFF);
  std::string error;
  fuzz::FuzzCheck(platform::CImageEncoder::WritePng(fuzz::ScratchFolder() + "/page.png", 64, 64, 4, white.data(), &error),
                  "cannot write the page");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 3);
  const std::string& description = parts[0];
  std::string text = parts.size() > 1 ? parts[1].substr(0, kMaxText) : std::string("AB CD\nEF");
  text = text.substr(0, text.find('\0'));
  const uint8_t options = parts.size() > 2 && !parts[2].empty() ? static_cast<uint8_t>(parts[2][0]) : 0;
  fuzz::CAllocationLimit limit(size * 64 + (1u << 20));

  CCBMFontConfiguration* font = new CCBMFontConfiguration();
  if (font->initWithContents(description.data(), description.size(), "font.fnt")) {
    fuzz::FuzzCheck(CCFileUtils::sharedFileUtils()->isSafeResourceName(font->getAtlasName().c_str()),
                    "a page outside the resource folders");
    for (unsigned short code : cc_utf8_to_utf16(text.c_str())) font->getFontDef(code);
  }
  font->release();

  fuzz::WriteScratchFile(fuzz::ScratchFolder() + "/font.fnt", description.data(), description.size());
  FNTConfigRemoveCache();
  const float width = static_cast<float>(options & 0x3F) * 8.0f - 8.0f;
  CCLabelBMFont* label = CCLabelBMFont::create(text.c_str(), "font.fnt", width, (options >> 6) % 3, CCPoint());
  if (label != nullptr) {
    const std::vector<unsigned short> given = cc_utf8_to_utf16(text.c_str());
    fuzz::FuzzCheck(CountDrawable(label->getCharacters()) == CountDrawable(given), "wrapping lost a character");
    fuzz::FuzzCheck(label->getCharacters().back() == 0, "the characters are not terminated");
    fuzz::FuzzCheck(text == label->getString(), "the text as set changed");
    label->setLineBreakWithoutSpace(true);
    fuzz::FuzzCheck(CountDrawable(label->getCharacters()) == CountDrawable(given), "breaking lost a character");
    label->setString("");
  }
  if (auto* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  FNTConfigRemoveCache();
  return 0;
}
