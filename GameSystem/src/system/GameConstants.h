/*
 * Holds only compile-time values and no state; as inline constexpr objects they need no source
 * file of their own, and all sources that include them share one object per constant.
 */
#pragma once
// The constants every game source shares: zero point, size and rectangle,
// the byte and float colours of the HUD and debug drawing, the basic
// vectors, the default render quality and a few name hashes.
#include <cstdint>

#include "VoEngine/src/core/VoHashName.h"

// Three bytes without alpha; code that needs an opacity must supply it itself or use one of the
// four-float forms below.
struct SByteColour {
  uint8_t r, g, b;
};

namespace GameConstants {

inline constexpr float kZeroPoint[2] = {0.0f, 0.0f};
inline constexpr float kZeroSize[2] = {0.0f, 0.0f};
inline constexpr float kZeroRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};

inline constexpr SByteColour kWhite = {255, 255, 255};
inline constexpr SByteColour kBlack = {0, 0, 0};
inline constexpr SByteColour kGreen = {95, 200, 0};
inline constexpr SByteColour kLightYellow = {255, 255, 100};
inline constexpr SByteColour kOrange = {250, 150, 50};
inline constexpr SByteColour kLightCyan = {150, 255, 255};
inline constexpr SByteColour kDarkRed = {80, 0, 0};
inline constexpr SByteColour kDarkBlue = {0, 55, 80};
inline constexpr SByteColour kDarkGrey = {70, 70, 70};
inline constexpr SByteColour kRed = {240, 0, 0};
inline constexpr SByteColour kBlue = {0, 165, 240};
inline constexpr SByteColour kLightGrey = {210, 210, 210};
inline constexpr SByteColour kPureRed = {255, 0, 0};
inline constexpr SByteColour kPureGreen = {0, 255, 0};
inline constexpr SByteColour kPureBlue = {0, 0, 255};
// The three dark colours as floats (divided by 255), opaque.
inline constexpr float kDarkRedF[4] = {0.3137f, 0.0f, 0.0f, 1.0f};
// Rounded to four places from kDarkBlue: 55 / 255 = 0.2157 and 80 / 255 = 0.3137. The two are
// separate values, so a change to the byte colour must be repeated here.
inline constexpr float kDarkBlueF[4] = {0.0f, 0.2157f, 0.3137f, 1.0f};
inline constexpr float kDarkGreyF[4] = {0.2745f, 0.2745f, 0.2745f, 1.0f};

inline constexpr float kVectorZero[3] = {0.0f, 0.0f, 0.0f};
inline constexpr float kVectorOne[3] = {1.0f, 1.0f, 1.0f};
// The same value as kUnitY, since the vertical axis is Y.
inline constexpr float kVectorUp[3] = {0.0f, 1.0f, 0.0f};
inline constexpr float kUnitX[3] = {1.0f, 0.0f, 0.0f};
inline constexpr float kUnitY[3] = {0.0f, 1.0f, 0.0f};
inline constexpr float kUnitZ[3] = {0.0f, 0.0f, 1.0f};
inline constexpr float kNegativeUnitX[3] = {-1.0f, 0.0f, 0.0f};
inline constexpr float kNegativeUnitY[3] = {0.0f, -1.0f, 0.0f};
inline constexpr float kNegativeUnitZ[3] = {0.0f, 0.0f, -1.0f};

// The name itself, not its hash; it must go through HashName before it can be compared with a
// hashed name such as those below.
inline constexpr const char* kDefaultRenderQuality = "Medium";

// These initialisers must be constant expressions, so the names are hashed while compiling and a
// use costs only an integer.
inline constexpr uint32_t kHashAIStateAttack = Engine::HashName("AI_State_Attack");
inline constexpr uint32_t kHashNormal = Engine::HashName("normal");
inline constexpr uint32_t kHashActive = Engine::HashName("active");
inline constexpr uint32_t kHashLeft = Engine::HashName("left");
inline constexpr uint32_t kHashRight = Engine::HashName("right");

}  // namespace GameConstants
