#pragma once
// The addresses both sides accept from outside data and settings: printable
// ASCII without spaces, at most kMaxBytes, and for an http address the
// scheme http or https (any case) followed by a host.
#include <cstddef>
#include <string>

class CHttpAddress {
 public:
  static constexpr size_t kMaxBytes = 1023;

  static bool IsPlain(const std::string& text);
  static bool IsHttp(const std::string& text);
};
