#pragma once
// The one formatter for format strings that come from data (language tables,
// configuration): a printf-style text whose every conversion is checked
// against a typed value before anything is formatted, so a damaged or
// hostile text can neither read past its values nor write through them.
//
// Accepted conversions: %d %i %u %o %x %X %c for integers, %f %F %e %E %g %G
// %a %A for real numbers, %s for texts, and %%; flags "-+ #0", a width of at
// most kMaxFormatFieldWidth and a precision of at most kMaxFormatPrecision,
// both as digits; length modifiers (h, hh, l, ll, L, j, z, t, q) are taken and
// ignored, the value's own type decides. Refused: %n, %p, '*' widths,
// numbered values ("%1$s"), unknown letters and a conversion without a value.
// Values beyond the last conversion are ignored.
//
// On a refusal the result is the format text as written, and GameLog names
// the text and the reason. The result never exceeds the output limit; a cut
// never splits a UTF-8 sequence. No text from data reaches printf.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

constexpr int kMaxFormatFieldWidth = 128;
constexpr int kMaxFormatPrecision = 64;
constexpr size_t kMaxCheckedFormatOutput = 4096;

// A value for the formatter, carrying its type.
class CFormatArg {
 public:
  enum EKind { kInteger, kReal, kText };

  CFormatArg(int value) : m_eKind(kInteger), m_nInteger(value), m_bWide(false) {}  // NOLINT: values convert
  CFormatArg(long value) : m_eKind(kInteger), m_nInteger(value), m_bWide(true) {}  // NOLINT
  CFormatArg(long long value) : m_eKind(kInteger), m_nInteger(value), m_bWide(true) {}  // NOLINT
  CFormatArg(unsigned value) : m_eKind(kInteger), m_nInteger(value), m_bWide(false) {}  // NOLINT
  CFormatArg(unsigned long value)  // NOLINT
      : m_eKind(kInteger), m_nInteger(static_cast<int64_t>(value)), m_bWide(true) {}
  CFormatArg(unsigned long long value)  // NOLINT
      : m_eKind(kInteger), m_nInteger(static_cast<int64_t>(value)), m_bWide(true) {}
  CFormatArg(double value) : m_eKind(kReal), m_fReal(value) {}  // NOLINT
  // The text must outlive the call; null prints as "(null)".
  CFormatArg(const char* text) : m_eKind(kText), m_szText(text) {}  // NOLINT
  CFormatArg(const std::string& text) : m_eKind(kText), m_szText(text.c_str()) {}  // NOLINT

  EKind GetKind() const { return m_eKind; }
  int64_t GetInteger() const { return m_nInteger; }
  // 64-bit values print their unsigned conversions in 64 bits, 32-bit ones in 32.
  bool IsWide() const { return m_bWide; }
  double GetReal() const { return m_fReal; }
  const char* GetText() const { return m_szText; }

 private:
  EKind m_eKind;
  int64_t m_nInteger = 0;
  bool m_bWide = false;
  double m_fReal = 0.0;
  const char* m_szText = nullptr;
};

// Formats into *out; true when every conversion matched its value. A null
// format gives "" and true.
bool CheckedFormat(std::string* out, const char* format, const CFormatArg* args, size_t argCount,
                   size_t maxOutput = kMaxCheckedFormatOutput);

inline bool CheckedFormat(std::string* out, const char* format, std::initializer_list<CFormatArg> args,
                          size_t maxOutput = kMaxCheckedFormatOutput) {
  return CheckedFormat(out, format, args.begin(), args.size(), maxOutput);
}
