#pragma once
// The signed body both sides send: base64 of the JSON bytes, "_", and the
// lower-case hex MD5 of the JSON bytes followed by the signing secret.
#include <string>

class CWireCodec {
 public:
  // Why a body was refused (for logs: never holds the body or the secret).
  enum EResult { OK = 0, NO_SEPARATOR, TOO_MANY_SEPARATORS, BAD_BASE64, BAD_DIGEST_FORM, DIGEST_MISMATCH, TOO_LARGE };

  // The body for `json` signed with `secret`.
  static std::string Encode(const std::string& json, const std::string& secret);
  // Splits, decodes and verifies `body`; `json` holds the decoded bytes only
  // on OK. Bodies past the wire limit are refused before any work.
  static EResult Decode(const std::string& body, const std::string& secret, std::string& json);
  static const char* ResultName(EResult result);

  // Standard alphabet, "=" padding, no line breaks.
  static std::string EncodeBase64(const std::string& bytes);
  // Strict: length a multiple of 4, padding only at the end, no other
  // characters, unused bits zero (so every text has one decoding).
  static bool DecodeBase64(const std::string& text, std::string& bytes);
  // 32 lower-case hex digits.
  static std::string Md5Hex(const std::string& bytes);
  // Compares equal-length texts in time independent of where they differ.
  static bool ConstantTimeEquals(const std::string& a, const std::string& b);
};
