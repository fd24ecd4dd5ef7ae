#pragma once
// Inflation of zlib and gzip data in memory, of gzip files and of the ".ccz"
// container. Every output buffer is allocated with new[] and belongs to the
// caller (free it with delete[]). Stateless: callable from any thread.
//
// ".ccz": "CCZ!", big-endian 16-bit compression type (0 = zlib), 16-bit
// version (at most 2), 32 reserved bits, 32-bit uncompressed length, then one
// zlib stream. The header's length is checked against what the stream can
// hold (zlib expands at most kZlibMaxExpansion times) before it is allocated.

namespace cocos2d {

class ZipUtils {
 public:
  // No output grows past this: a hostile or broken stream cannot exhaust
  // memory.
  static constexpr unsigned int kMaxInflatedLength = 256u * 1024 * 1024;
  static constexpr unsigned int kCCZHeaderLength = 16;
  // zlib's largest expansion: no stream inflates to more than this many
  // bytes per compressed byte.
  static constexpr unsigned int kZlibMaxExpansion = 1032;
  // First buffer of the gzip file reader, doubled with every filled read.
  static constexpr unsigned int kGZipChunkLength = 512 * 1024;

  // zlib or gzip data (header detected). Returns the output length, or 0 with
  // a null output when the data is invalid, truncated or longer than
  // maxLength (never more than kMaxInflatedLength).
  static int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                     unsigned int outLengthHint, unsigned int maxLength = kMaxInflatedLength);
  // Returns the length read, or -1 with a null output (also for a truncated
  // or corrupt stream and for more than maxLength bytes).
  static int ccInflateGZipFile(const char* path, unsigned char** out, unsigned int maxLength = kMaxInflatedLength);
  // Returns the uncompressed length, or -1 with a null output.
  static int ccInflateCCZFile(const char* path, unsigned char** out);
  // The same for a ".ccz" container already in memory.
  static int ccInflateCCZData(const unsigned char* data, unsigned long length, unsigned char** out);
};

}  // namespace cocos2d
