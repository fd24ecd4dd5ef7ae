/*
 * Turns JSON bytes into a signed text body and back. Encode joins the base64 of the bytes to a
 * digest of the bytes plus the secret. Decode checks size and shape first, then decodes the
 * base64, then recomputes the digest over the decoded bytes and compares. The base64 alphabet has
 * no underscore, so the separator cannot occur inside the payload. No state is kept between calls,
 * and failures are reported through return values.
 */
#include "net/wire/CWireCodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "net/wire/ApiNames.h"

namespace {

const char kWireBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of the alphabet table: 'a' gives 26 and '0' gives 52. The -1 also covers '=', so padding
// outside the counted end is refused.
int WireBase64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsLowerHexDigest(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string CWireCodec::EncodeBase64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
    text += kWireBase64Alphabet[(v >> 18) & 63];
    text += kWireBase64Alphabet[(v >> 12) & 63];
    text += kWireBase64Alphabet[(v >> 6) & 63];
    text += kWireBase64Alphabet[v & 63];
  }
  // One byte left gives two characters and "=="; two bytes give three characters and "=". For the
  // single byte "M" (0x4D), v is 0x4D0000, the indices are 19 and 16, and the text is "TQ==".
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t(in[i]) << 16;
    if (rest == 2) v |= uint32_t(in[i + 1]) << 8;
    text += kWireBase64Alphabet[(v >> 18) & 63];
    text += kWireBase64Alphabet[(v >> 12) & 63];
    text += rest == 2 ? kWireBase64Alphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

// On false, bytes may still hold groups decoded before the bad one, so use it only on true. Empty
// text succeeds with empty bytes.
bool CWireCodec::DecodeBase64(const std::string& text, std::string& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  if (!text.empty() && text[text.size() - 1] == '=') {
    ++padding;
    // The length is a non-zero multiple of 4 here, so the index size - 2 exists.
    if (text[text.size() - 2] == '=') ++padding;
  }
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t pad = last ? padding : 0;
    int v[4];
    for (size_t k = 0; k < 4; ++k) {
      if (k >= 4 - pad) {
        v[k] = 0;
        continue;
      }
      v[k] = WireBase64Value(static_cast<unsigned char>(text[i + k]));
      if (v[k] < 0) return false;
    }
    const uint32_t word = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    // "TQ==" gives word 0x4D0000 and one byte, 0x4D. "TR==" gives 0x4D1000, whose leftover 0x1000
    // gets it refused below.
    bytes += static_cast<char>((word >> 16) & 0xFF);
    if (pad < 2) bytes += static_cast<char>((word >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(word & 0xFF);
    // Bits below the last whole byte must be zero.
    if ((pad == 1 && (word & 0xFF) != 0) || (pad == 2 && (word & 0xFFFF) != 0)) return false;
  }
  return true;
}

std::string CWireCodec::Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty result signals a failed digest. In Decode it cannot equal a 32-digit digest, so the
  // body is refused as a mismatch.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string text(32, '0');
  for (unsigned int i = 0; i < 16; ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 15];
  }
  return text;
}

bool CWireCodec::ConstantTimeEquals(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp reads a.size() bytes from both buffers, so the sizes must match first. This
  // early return reveals only a length difference.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string CWireCodec::Encode(const std::string& json, const std::string& secret) {
  return EncodeBase64(json) + "_" + Md5Hex(json + secret);
}

CWireCodec::EResult CWireCodec::Decode(const std::string& body, const std::string& secret, std::string& json) {
  json.clear();
  if (body.size() > ApiNames::kMaxBodyBytes) return TOO_LARGE;
  const size_t separator = body.find('_');
  if (separator == std::string::npos) return NO_SEPARATOR;
  if (body.find('_', separator + 1) != std::string::npos) return TOO_MANY_SEPARATORS;
  const std::string digest = body.substr(separator + 1);
  if (!IsLowerHexDigest(digest)) return BAD_DIGEST_FORM;
  // Decoding goes into a local, so unverified bytes never reach json, which stays empty on every
  // failure.
  std::string decoded;
  if (!DecodeBase64(body.substr(0, separator), decoded)) return BAD_BASE64;
  if (!ConstantTimeEquals(Md5Hex(decoded + secret), digest)) return DIGEST_MISMATCH;
  json.swap(decoded);
  return OK;
}

const char* CWireCodec::ResultName(EResult result) {
  switch (result) {
    case OK: return "ok";
    case NO_SEPARATOR: return "no separator";
    case TOO_MANY_SEPARATORS: return "more than one separator";
    case BAD_BASE64: return "bad base64";
    case BAD_DIGEST_FORM: return "digest not 32 lower-case hex digits";
    case DIGEST_MISMATCH: return "signature mismatch";
    case TOO_LARGE: return "body too large";
  }
  return "unknown";
}
