// Compressed pictures (PNG, JPEG) through the platform decoder and the 2D
// framework's image: a decoded picture holds exactly width x height RGBA
// pixels within the decoder's size limit.
#include "FuzzTarget.h"
#include "cocos2d/platform/CCImage.h"
#include "platform/image/CImageDecoder.h"
#include "platform/image/PictureSize.h"

using platform::CImageDecoder;

// One input passes through three readers in turn: the header peek, the decoder with straight and
// premultiplied alpha, and CCImage under each format label. The results of the first two calls are
// ignored, so bytes that nothing can decode still exercise format detection and the peek.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CImageDecoder::DetectFormat(data, size);
  uint32_t peekedWidth = 0;
  uint32_t peekedHeight = 0;
  platform::PeekPictureSize(data, size, &peekedWidth, &peekedHeight);
  for (bool premultiply : {false, true}) {
    CImageDecoder::SImage image;
    std::string error;
    if (CImageDecoder::Decode(data, size, premultiply, &image, &error)) {
      // The header peek that guards downloads agrees with the decoder.
      uint32_t width = 0;
      uint32_t height = 0;
      fuzz::FuzzCheck(platform::PeekPictureSize(data, size, &width, &height), "a decodable picture not peeked");
      fuzz::FuzzCheck(width == static_cast<uint32_t>(image.width) && height == static_cast<uint32_t>(image.height),
                      "the peeked size differs from the decoded one");
      fuzz::FuzzCheck(image.width > 0 && image.height > 0 && image.width <= CImageDecoder::kMaxSide &&
                          image.height <= CImageDecoder::kMaxSide,
                      "a decoded picture outside the size limit");
      // The cast makes the product a size_t rather than an int. A 3 x 2 picture must hold 24
      // bytes.
      fuzz::FuzzCheck(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4,
                      "pixels and size disagree");
    } else {
      // The picture is fresh on each pass, so after a refusal it must still be in its empty
      // starting state.
      fuzz::FuzzCheck(image.rgba.empty() && image.width == 0, "a failed decode changed the picture");
    }
  }
  // The length is passed as an int, so a larger size is capped at the int maximum instead of
  // turning negative.
  const int length = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
  // The label is tried whatever the bytes are, so PNG data also arrives marked as JPEG.
  for (auto format : {cocos2d::CCImage::kFmtPng, cocos2d::CCImage::kFmtJpg, cocos2d::CCImage::kFmtUnKnown}) {
    cocos2d::CCImage* image = new cocos2d::CCImage();
    if (image->initWithImageData(data, length, format)) {
      fuzz::FuzzCheck(image->getData() != nullptr && image->getWidth() > 0 && image->getHeight() > 0,
                      "an image without pixels");
      // Reading the last byte exposes a reported length that runs past the buffer, and volatile
      // keeps the otherwise unused read from being optimised away.
      volatile unsigned char last = image->getData()[image->getDataLen() - 1];
      (void)last;
    }
    image->release();
  }
  return 0;
}
