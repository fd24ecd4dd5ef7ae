#pragma once
// Status codes of the world objects' build, registration and look-up
// operations.
#include <cstdint>

constexpr int32_t kGameObjOk = 0;
constexpr int32_t kGameObjFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kGameObjInvalidArgument = static_cast<int32_t>(0x80070057u);
