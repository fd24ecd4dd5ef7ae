/*
 * Checks the signed body format in both directions: Base64 of the JSON, one underscore, then a
 * 32-digit lower-case digest that depends on the JSON and the secret. ShellSignedBody supplies a
 * separately built body, so the encoder and decoder are not merely compared with each other. The
 * refusal test derives damaged bodies from a valid one and expects a distinct result code for each
 * kind of damage. The last test feeds the Base64 decoder alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "support/ShellSigner.h"

namespace {

const std::string kSecret = "k3Y-9q!z0Lm2";

// Gives 311 bytes, 9 before the letters, 300 letters and 2 after, which Base64 turns into 416
// characters.
std::string LongJson() {
  std::string json = "{\"list\":\"";
  for (int i = 0; i < 300; ++i) json += static_cast<char>('a' + i % 26);
  return json + "\"}";
}

TEST(WireCodecTest, BodiesEqualCoreutilsBothWays) {
  ASSERT_EQ(kSecret.size(), ApiNames::kSecretLength);
  // Lengths 0, 1 and 2 modulo 3 (no, two and one "="), non-ASCII bytes, and a
  // text long enough that a line-breaking encoder would break it.
  const std::string cases[] = {"{}", "{\"a\":\"1\"}", "{\"ab\":\"1\"}", "{\"name\":\"\xE5\xB0\x8F\xE6\x98\x8E\"}",
                               std::string("{\"z\":\"\\u0000\xff\"}"), LongJson(), ""};
  for (const std::string& json : cases) {
    SCOPED_TRACE(json);
    const std::string theirs = ShellSignedBody(json, kSecret);
    EXPECT_EQ(CWireCodec::Encode(json, kSecret), theirs);
    // With this start value the last case, an empty JSON text, proves that Decode replaces the
    // output.
    std::string decoded = "stale";
    ASSERT_EQ(CWireCodec::Decode(theirs, kSecret, decoded), CWireCodec::OK);
    EXPECT_EQ(decoded, json);
  }
}

TEST(WireCodecTest, RefusesMalformedOrForgedBodies) {
  const std::string json = "{\"uid\":\"42\",\"code\":\"0\"}";
  const std::string body = CWireCodec::Encode(json, kSecret);
  const size_t separator = body.find('_');
  const std::string encoded = body.substr(0, separator);
  const std::string digest = body.substr(separator + 1);
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // A digest of decimal digits alone has no upper-case form, and the upper-case row would then
  // hold a valid body.
  ASSERT_NE(upper, digest);
  std::string flipped = json;
  // Index 8 is the 4 of the uid; the flip makes it 5, so the text is still good JSON and only the
  // digest can tell.
  flipped[8] ^= 1;

  const struct {
    const char* name;
    std::string body;
    CWireCodec::EResult expected;
  } cases[] = {
      {"no separator", encoded + digest, CWireCodec::NO_SEPARATOR},
      {"two separators", encoded + "_" + digest + "_", CWireCodec::TOO_MANY_SEPARATORS},
      {"separator inside", encoded.substr(0, 4) + "_" + encoded.substr(4) + "_" + digest, CWireCodec::TOO_MANY_SEPARATORS},
      {"bad base64 character", "*" + encoded.substr(1) + "_" + digest, CWireCodec::BAD_BASE64},
      {"base64 not a multiple of 4", encoded.substr(1) + "_" + digest, CWireCodec::BAD_BASE64},
      {"padding in the middle", "AA==" + encoded + "_" + digest, CWireCodec::BAD_BASE64},
      {"line break", encoded.substr(0, 4) + "\n" + encoded.substr(4) + "_" + digest, CWireCodec::BAD_BASE64},
      {"digest upper-case", encoded + "_" + upper, CWireCodec::BAD_DIGEST_FORM},
      {"digest 31 digits", encoded + "_" + digest.substr(1), CWireCodec::BAD_DIGEST_FORM},
      {"digest 33 digits", encoded + "_" + digest + "0", CWireCodec::BAD_DIGEST_FORM},
      {"flipped byte in J", CWireCodec::EncodeBase64(flipped) + "_" + digest, CWireCodec::DIGEST_MISMATCH},
      {"other secret", CWireCodec::Encode(json, "000000000000"), CWireCodec::DIGEST_MISMATCH},
      {"empty", "", CWireCodec::NO_SEPARATOR},
      {"too large", std::string(ApiNames::kMaxBodyBytes + 1, 'A'), CWireCodec::TOO_LARGE},
  };
  // The oversized row has no underscore yet must give TOO_LARGE, so the size is checked before the
  // separators.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "stale";
    EXPECT_EQ(CWireCodec::Decode(c.body, kSecret, out), c.expected);
    EXPECT_TRUE(out.empty());
  }
}

TEST(WireCodecTest, Base64HasOneDecodingPerText) {
  std::string bytes;
  // Unused low bits set: another text for the same bytes, refused.
  EXPECT_TRUE(CWireCodec::DecodeBase64("QQ==", bytes));
  EXPECT_EQ(bytes, "A");
  // Q is 16 and R is 17, so QQ== leaves four zero bits after the byte 0x41 while QR== leaves 0001.
  // In QUJ= the J is 9, whose last two bits are 01.
  EXPECT_FALSE(CWireCodec::DecodeBase64("QR==", bytes));
  EXPECT_FALSE(CWireCodec::DecodeBase64("QUJ=", bytes));
  EXPECT_FALSE(CWireCodec::DecodeBase64("QU=D", bytes));
  // One character carries 6 bits, too few for a byte.
  EXPECT_FALSE(CWireCodec::DecodeBase64("Q===", bytes));
  EXPECT_TRUE(CWireCodec::DecodeBase64("", bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
