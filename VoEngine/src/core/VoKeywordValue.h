#pragma once
// Text forms of keyword values, as material and effect files and their
// editors write them: numbers separated by single spaces.
//
// Reading n components: the destination gets its defaults (zeros, identity
// for matrices); a null text stops there. Otherwise each component is read
// with the C library's conversion at the current position, which then moves
// just past the next space (or to the end), so components beyond the text
// become 0 (also in matrices) and two spaces in a row read one number twice.
// Floats are read as doubles and stored as floats.
//
// Writing: each function writes into a caller's buffer of `capacity` bytes
// (terminator included) and returns it; null, with the buffer left empty,
// for a null value or buffer or when the text does not fit.
namespace Engine {

// Room for the longest text (16 floats of "%f", 47 characters at most each,
// 15 spaces and the terminator).
constexpr int kMaxValueText = 768;

int StringToInt(const char* text);
void StringToInt2(const char* text, int* out);
void StringToInt3(const char* text, int* out);
void StringToInt4(const char* text, int* out);
float StringToFloat(const char* text);
void StringToFloat2(const char* text, float* out);
void StringToFloat3(const char* text, float* out);
void StringToFloat4(const char* text, float* out);
// 4, 9 and 16 floats, row by row.
void StringToMatrix2(const char* text, float* out);
void StringToMatrix3(const char* text, float* out);
void StringToMatrix4(const char* text, float* out);

// "%d", "%d %d", ...
char* IntToString(const int* value, char* buffer, int capacity);
char* Int2ToString(const int* value, char* buffer, int capacity);
char* Int3ToString(const int* value, char* buffer, int capacity);
char* Int4ToString(const int* value, char* buffer, int capacity);
// "%f", "%f %f", ... (vectors, points and colours alike)
char* FloatToString(const float* value, char* buffer, int capacity);
char* Float2ToString(const float* value, char* buffer, int capacity);
char* Float3ToString(const float* value, char* buffer, int capacity);
char* Float4ToString(const float* value, char* buffer, int capacity);
// 4, 9 and 16 "%f" fields, row by row.
char* Matrix2ToString(const float* value, char* buffer, int capacity);
char* Matrix3ToString(const float* value, char* buffer, int capacity);
char* Matrix4ToString(const float* value, char* buffer, int capacity);

}  // namespace Engine
