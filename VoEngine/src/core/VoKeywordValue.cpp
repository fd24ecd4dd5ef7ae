/*
 * Converts keyword values between text and ints or floats. The readers of several components share
 * ReadComponents, which fills in the defaults and then parses one number at a time; the writers
 * share WriteComponents, which appends one formatted value after another and checks the room left
 * before each goes in. The public functions differ only in number type, component count and
 * defaults.
 */
#include "VoEngine/src/core/VoKeywordValue.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

// Just past the next space, or the end of the text.
const char* NextComponent(const char* at) {
  // Only a space separates, not a tab or a line end. Three components read from "1", two spaces
  // and "2" give 1, 2, 2: the second read starts on the second space, which the conversion skips,
  // and the third starts just past it.
  const char* space = std::strchr(at, ' ');
  return space != nullptr ? space + 1 : at + std::strlen(at);
}

int ParseInt(const char* at) {
  // Parsing stops at the first character that cannot belong to the number and gives 0 when there
  // is none, so "12px" reads as 12.
  long value = std::strtol(at, nullptr, 10);
  // Out-of-range text saturates instead of overflowing the int.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float ParseFloat(const char* at) {
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined. A NaN fails both tests and passes through as NaN.
  double value = std::strtod(at, nullptr);
  // A double beyond the float range has no float value: keep its sign as infinity.
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

template <typename T, typename Parse>
void ReadComponents(const char* text, T* out, int count, const T* defaults, Parse parse) {
  if (out == nullptr) return;
  // These defaults last only when the text is null, as the loop below overwrites every slot. A 2x2
  // matrix read from "2" becomes 2 0 0 0, not 2 0 0 1.
  for (int i = 0; i < count; ++i) out[i] = defaults != nullptr ? defaults[i] : T(0);
  if (text == nullptr) return;
  const char* at = text;
  for (int i = 0; i < count; ++i) {
    out[i] = parse(at);
    at = NextComponent(at);
  }
}

const float kIdentity2[4] = {1, 0, 0, 1};
const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Leaves an empty text behind a refused write.
char* Refuse(char* buffer) {
  buffer[0] = '\0';
  return nullptr;
}

// Writes the values with `format` each, separated by single spaces.
template <typename T>
char* WriteComponents(const T* value, int count, const char* format, char* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1) return nullptr;
  if (value == nullptr) return Refuse(buffer);
  int used = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // Room for the space and a terminator. Writing 12 and 3 into 4 bytes passes here with 2
      // left, but the digit then finds only 1 byte and is refused below; 5 bytes are enough.
      if (capacity - used < 2) return Refuse(buffer);
      buffer[used++] = ' ';
      buffer[used] = '\0';
    }
    int written = std::snprintf(buffer + used, static_cast<size_t>(capacity - used), format, value[i]);
    // snprintf returns the length the whole text needs without its terminator, so a result equal
    // to the room left already means a cut text.
    if (written < 0 || written >= capacity - used) return Refuse(buffer);
    used += written;
  }
  return buffer;
}

char* WriteInts(const int* value, int count, char* buffer, int capacity) {
  return WriteComponents(value, count, "%d", buffer, capacity);
}

char* WriteFloats(const float* value, int count, char* buffer, int capacity) {
  // Tested here as well as in WriteComponents, because the widening loop reads the values first.
  if (buffer == nullptr || capacity < 1) return nullptr;
  if (value == nullptr) return Refuse(buffer);
  // Sized for the largest count passed in, a 4x4 matrix; a larger one would overrun it.
  double widened[16];
  for (int i = 0; i < count; ++i) widened[i] = value[i];
  return WriteComponents(widened, count, "%f", buffer, capacity);
}

}  // namespace

int StringToInt(const char* text) { return text != nullptr ? ParseInt(text) : 0; }
void StringToInt2(const char* text, int* out) { ReadComponents<int>(text, out, 2, nullptr, ParseInt); }
void StringToInt3(const char* text, int* out) { ReadComponents<int>(text, out, 3, nullptr, ParseInt); }
void StringToInt4(const char* text, int* out) { ReadComponents<int>(text, out, 4, nullptr, ParseInt); }

float StringToFloat(const char* text) { return text != nullptr ? ParseFloat(text) : 0.0f; }
void StringToFloat2(const char* text, float* out) { ReadComponents<float>(text, out, 2, nullptr, ParseFloat); }
void StringToFloat3(const char* text, float* out) { ReadComponents<float>(text, out, 3, nullptr, ParseFloat); }
void StringToFloat4(const char* text, float* out) { ReadComponents<float>(text, out, 4, nullptr, ParseFloat); }

void StringToMatrix2(const char* text, float* out) { ReadComponents<float>(text, out, 4, kIdentity2, ParseFloat); }
void StringToMatrix3(const char* text, float* out) { ReadComponents<float>(text, out, 9, kIdentity3, ParseFloat); }
void StringToMatrix4(const char* text, float* out) { ReadComponents<float>(text, out, 16, kIdentity4, ParseFloat); }

char* IntToString(const int* value, char* buffer, int capacity) { return WriteInts(value, 1, buffer, capacity); }
char* Int2ToString(const int* value, char* buffer, int capacity) { return WriteInts(value, 2, buffer, capacity); }
char* Int3ToString(const int* value, char* buffer, int capacity) { return WriteInts(value, 3, buffer, capacity); }
char* Int4ToString(const int* value, char* buffer, int capacity) { return WriteInts(value, 4, buffer, capacity); }

char* FloatToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 1, buffer, capacity); }
char* Float2ToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 2, buffer, capacity); }
char* Float3ToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 3, buffer, capacity); }
char* Float4ToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 4, buffer, capacity); }

// A matrix is written as one flat run with no mark between rows, so a 2x2 matrix and four floats
// give the same text.
char* Matrix2ToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 4, buffer, capacity); }
char* Matrix3ToString(const float* value, char* buffer, int capacity) { return WriteFloats(value, 9, buffer, capacity); }
char* Matrix4ToString(const float* value, char* buffer, int capacity) {
  return WriteFloats(value, 16, buffer, capacity);
}

}  // namespace Engine
