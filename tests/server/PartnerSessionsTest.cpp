// The stand-in partner platform's sessions in the settings: a list of
// {"partner_uid", "partner_session"}, both texts that are not empty.
#include <gtest/gtest.h>

#include <string>

#include "server/CServerConfig.h"

namespace {

// Each case adds its text to settings that are otherwise complete, so the sessions alone decide
// whether the whole is accepted. One bad entry refuses the settings, and the message must then
// speak of the partner.
TEST(PartnerSessionsTest, SessionsAreReadWholeOrTheSettingsAreRefused) {
  // Left without its closing brace, which the loop adds after the case's own text.
  const std::string head = R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"Z"}])";
  // A number is taken as its text, 77 as "77", but a list in place of a text is refused.
  const struct {
    const char* sessions;
    bool accepted;
    const char* expected;
  } cases[] = {
      {"", true, ""},
      {R"(,"partner_sessions":[])", true, ""},
      {R"(,"partner_sessions":[{"partner_uid":"p1","partner_session":"s1"},{"partner_uid":77,"partner_session":"s2"}])",
       true, "p1=s1 77=s2 "},
      {R"(,"partner_sessions":{"partner_uid":"p1","partner_session":"s1"})", false, ""},
      {R"(,"partner_sessions":[{"partner_uid":"p1"}])", false, ""},
      {R"(,"partner_sessions":[{"partner_uid":"","partner_session":"s1"}])", false, ""},
      {R"(,"partner_sessions":[{"partner_uid":"p1","partner_session":["s1"]}])", false, ""},
      {R"(,"partner_sessions":["p1"])", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sessions);
    CServerConfig config;
    std::string error;
    EXPECT_EQ(config.Parse(head + c.sessions + "}", error), c.accepted) << error;
    if (!c.accepted) {
      EXPECT_NE(error.find("partner"), std::string::npos) << error;
    }
    // Joined in order, so one comparison covers the number of sessions, their order and both
    // fields.
    std::string read;
    for (const CServerConfig::SPartnerSession& session : config.partnerSessions) {
      read += session.partnerUid + "=" + session.session + " ";
    }
    if (c.accepted) {
      EXPECT_EQ(read, c.expected);
    }
  }
}

}  // namespace
