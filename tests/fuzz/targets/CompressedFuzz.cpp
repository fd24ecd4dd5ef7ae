// Compressed data as the 2D framework reads it: zlib or gzip in memory, a
// gzip file and the ".ccz" container, in memory and as a file. Nothing may
// be allocated beyond what the input can inflate to, and a result must be
// exactly as long as reported.
#include <string>

#include "FuzzTarget.h"
#include "cocos2d/platform/ZipUtils.h"

using cocos2d::ZipUtils;

namespace {

// The largest block an input of `size` bytes justifies: twice zlib's
// expansion of it (buffers grow by doubling) and two of the file reader's
// chunks.
size_t Bound(size_t size) { return 2 * (size + 1) * ZipUtils::kZlibMaxExpansion + 2 * ZipUtils::kGZipChunkLength; }

// A failure has no output; a result's every reported byte is readable.
void Check(int length, unsigned char* out) {
  fuzz::FuzzCheck(out != nullptr || length <= 0, "a length without output");
  if (out != nullptr) {
    fuzz::FuzzCheck(length >= 0, "output with a failure code");
    volatile unsigned char sum = 0;
    for (int i = 0; i < length; ++i) sum = static_cast<unsigned char>(sum + out[i]);
  }
  delete[] out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(Bound(size));
  unsigned char* out = nullptr;
  int length = ZipUtils::ccInflateMemoryWithHint(data, static_cast<unsigned int>(size), &out, 0);
  Check(length, out);
  length = ZipUtils::ccInflateCCZData(data, size, &out);
  Check(length, out);

  const std::string gzip = fuzz::ScratchFolder() + "/input.gz";
  const std::string ccz = fuzz::ScratchFolder() + "/input.ccz";
  fuzz::WriteScratchFile(gzip, data, size);
  fuzz::WriteScratchFile(ccz, data, size);
  length = ZipUtils::ccInflateGZipFile(gzip.c_str(), &out);
  Check(length, out);
  length = ZipUtils::ccInflateCCZFile(ccz.c_str(), &out);
  Check(length, out);
  return 0;
}
