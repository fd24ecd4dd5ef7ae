#pragma once
// The pixel size a PNG or JPEG says it has, read from its header without
// decoding it, so that a picture from outside can be refused before it is
// decoded into more memory than we allow.
#include <cstddef>
#include <cstdint>

namespace platform {

// False when the bytes are neither a PNG with its header chunk nor a JPEG
// with a frame header within them.
bool PeekPictureSize(const uint8_t* bytes, size_t length, uint32_t* width, uint32_t* height);

}  // namespace platform
