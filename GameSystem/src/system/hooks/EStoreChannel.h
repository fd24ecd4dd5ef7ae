#pragma once
// The partner stores whose distribution channels the build settings name
// (beside the partner platform's own channel): the screens that keep
// players inside a store ask for them through the platform bridge.
#include <cstdint>

enum class EStoreChannel : int32_t {
  kStoreAIos = 0,
  kStoreAAndroid,
  kStoreBIos,
  kStoreBAndroid,
  kStoreCIos,
};
