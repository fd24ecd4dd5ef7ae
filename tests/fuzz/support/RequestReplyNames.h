#pragma once
// The request classes of the replies' target, in the order its first byte
// picks them (its seeds are written by index).
#include <cstddef>

namespace fuzz {

constexpr const char* kRequestReplyNames[] = {
    "update_avatar",
};
constexpr size_t kRequestReplyCount = sizeof(kRequestReplyNames) / sizeof(kRequestReplyNames[0]);

}  // namespace fuzz
