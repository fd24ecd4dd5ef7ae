#include "GameSystem/src/text/CheckedFormat.h"

#include <cstdio>
#include <cstring>

#include "GameSystem/src/system/functions/GameLog.h"

namespace {

// The longest part of a refused format the log line quotes.
constexpr size_t kLoggedFormatBytes = 200;
// Flags kept per conversion; more are a sign of a damaged text.
constexpr size_t kMaxFlags = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the text cut to at most `limit` bytes without splitting a
// UTF-8 sequence.
size_t CutLength(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void AppendBounded(std::string* out, const char* text, size_t length, size_t maxOutput) {
  if (out->size() >= maxOutput) return;
  out->append(text, CutLength(text, length, maxOutput - out->size()));
}

// One conversion as read from the format.
struct SConversion {
  char flags[kMaxFlags + 1] = {};
  int width = 0;
  int precision = -1;
  char letter = 0;
};

enum EArgKind { kNeedsInteger, kNeedsReal, kNeedsText, kUnknownLetter };

EArgKind KindOf(char letter) {
  switch (letter) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'c':
      return kNeedsInteger;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return kNeedsReal;
    case 's':
      return kNeedsText;
    default:
      return kUnknownLetter;
  }
}

// Reads a decimal number of at most `limit`; false (with *p left after the
// digits) when it is larger.
bool ReadBoundedNumber(const char** p, int limit, int* value) {
  long long number = 0;
  bool ok = true;
  for (; IsDigit(**p); ++*p) {
    if (ok) number = number * 10 + (**p - '0');
    if (number > limit) ok = false;
  }
  *value = ok ? static_cast<int>(number) : limit;
  return ok;
}

// Parses the conversion after '%' at *p; null on success (with *p after its
// letter), else the reason of the refusal.
const char* ParseConversion(const char** p, SConversion* conversion) {
  const char* start = *p;
  if (IsDigit(*start)) {
    const char* digits = start;
    while (IsDigit(*digits)) ++digits;
    if (*digits == '$') return "numbered values are not supported";
  }
  size_t flagCount = 0;
  while (std::strchr("-+ #0", **p) != nullptr && **p != '\0') {
    if (flagCount >= kMaxFlags) return "too many flags";
    conversion->flags[flagCount++] = **p;
    ++*p;
  }
  if (**p == '*') return "a '*' width takes no value from the text";
  if (!ReadBoundedNumber(p, kMaxFormatFieldWidth, &conversion->width)) return "the field is too wide";
  if (**p == '.') {
    ++*p;
    if (**p == '*') return "a '*' precision takes no value from the text";
    if (!ReadBoundedNumber(p, kMaxFormatPrecision, &conversion->precision)) return "the precision is too large";
  }
  while (std::strchr("hlLjztq", **p) != nullptr && **p != '\0') ++*p;
  conversion->letter = **p;
  if (conversion->letter == '\0') return "the text ends inside a conversion";
  if (conversion->letter == 'n') return "%n is refused";
  if (conversion->letter == 'p') return "%p is refused";
  if (KindOf(conversion->letter) == kUnknownLetter) return "an unknown conversion";
  ++*p;
  return nullptr;
}

// The printf pattern of a checked conversion: our own text, built from
// the accepted flags that the letter defines a meaning for, '*' for width and
// precision, and the letter for the value's type.
void BuildPattern(const SConversion& conversion, const CFormatArg& arg, char* pattern, size_t size) {
  const char letter = conversion.letter;
  const bool character = letter == 'c';
  const bool decimal = letter == 'd' || letter == 'i' || letter == 'u';
  char flags[kMaxFlags + 1] = {};
  size_t kept = 0;
  for (const char* flag = conversion.flags; *flag != '\0'; ++flag) {
    if (*flag == '#' && (character || decimal)) continue;
    if (*flag == '0' && character) continue;
    flags[kept++] = *flag;
  }
  const char* length = arg.GetKind() == CFormatArg::kInteger && !character ? "ll" : "";
  std::snprintf(pattern, size, "%%%s*%s%s%c", flags, character ? "" : ".*", length, letter);
}

void FormatOne(std::string* out, const SConversion& conversion, const CFormatArg& arg, size_t maxOutput) {
  char pattern[32];
  BuildPattern(conversion, arg, pattern, sizeof pattern);
  // Width and precision are bounded, so a number needs little room; a text
  // is copied whole first and cut on the way out.
  const int precision = conversion.precision;
  char buffer[512];
  int written = 0;
  switch (arg.GetKind()) {
    case CFormatArg::kInteger: {
      const char letter = conversion.letter;
      if (letter == 'c') {
        written = std::snprintf(buffer, sizeof buffer, pattern, conversion.width, static_cast<int>(arg.GetInteger() & 0xFF));
      } else if (letter == 'd' || letter == 'i') {
        written = std::snprintf(buffer, sizeof buffer, pattern, conversion.width, precision,
                                static_cast<long long>(arg.GetInteger()));
      } else {
        // Unsigned conversions see a 32-bit value in 32 bits, as printf would.
        unsigned long long value = static_cast<unsigned long long>(arg.GetInteger());
        if (!arg.IsWide()) value &= 0xFFFFFFFFull;
        written = std::snprintf(buffer, sizeof buffer, pattern, conversion.width, precision, value);
      }
      break;
    }
    case CFormatArg::kReal:
      written = std::snprintf(buffer, sizeof buffer, pattern, conversion.width, precision, arg.GetReal());
      break;
    case CFormatArg::kText: {
      const char* text = arg.GetText() != nullptr ? arg.GetText() : "(null)";
      const size_t length = std::strlen(text);
      const size_t shown = precision >= 0 && static_cast<size_t>(precision) < length ? precision : length;
      const size_t pad = static_cast<size_t>(conversion.width) > shown ? conversion.width - shown : 0;
      const bool left = std::strchr(conversion.flags, '-') != nullptr;
      const std::string padding(pad, ' ');
      if (!left) AppendBounded(out, padding.data(), padding.size(), maxOutput);
      AppendBounded(out, text, shown, maxOutput);
      if (left) AppendBounded(out, padding.data(), padding.size(), maxOutput);
      return;
    }
  }
  if (written < 0) return;
  const size_t length = static_cast<size_t>(written) < sizeof buffer ? static_cast<size_t>(written) : sizeof buffer - 1;
  AppendBounded(out, buffer, length, maxOutput);
}

const char* CheckArgument(const SConversion& conversion, const CFormatArg* arg) {
  if (arg == nullptr) return "too few values";
  switch (KindOf(conversion.letter)) {
    case kNeedsInteger:
      return arg->GetKind() == CFormatArg::kInteger ? nullptr : "the value is not an integer";
    case kNeedsReal:
      return arg->GetKind() == CFormatArg::kReal ? nullptr : "the value is not a real number";
    case kNeedsText:
      return arg->GetKind() == CFormatArg::kText ? nullptr : "the value is not a text";
    case kUnknownLetter:
      break;
  }
  return "an unknown conversion";
}

}  // namespace

bool CheckedFormat(std::string* out, const char* format, const CFormatArg* args, size_t argCount, size_t maxOutput) {
  if (out == nullptr) return false;
  out->clear();
  if (format == nullptr) return true;

  std::string result;
  const char* p = format;
  size_t next = 0;
  int conversionIndex = 0;
  const char* refusal = nullptr;
  while (*p != '\0' && refusal == nullptr) {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      AppendBounded(&result, p, std::strlen(p), maxOutput);
      break;
    }
    AppendBounded(&result, p, static_cast<size_t>(percent - p), maxOutput);
    p = percent + 1;
    if (*p == '%') {
      AppendBounded(&result, "%", 1, maxOutput);
      ++p;
      continue;
    }
    ++conversionIndex;
    SConversion conversion;
    refusal = ParseConversion(&p, &conversion);
    if (refusal == nullptr) refusal = CheckArgument(conversion, next < argCount ? &args[next] : nullptr);
    if (refusal == nullptr) FormatOne(&result, conversion, args[next++], maxOutput);
  }

  if (refusal != nullptr) {
    const size_t length = std::strlen(format);
    AppendBounded(out, format, length, maxOutput);
    const size_t logged = CutLength(format, length, kLoggedFormatBytes);
    GameLog("Warning: the text \"%.*s\" was left unformatted: %s (conversion %d)", static_cast<int>(logged), format,
            refusal, conversionIndex);
    return false;
  }
  out->swap(result);
  return true;
}
