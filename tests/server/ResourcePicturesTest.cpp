// The server as the resource host: the loading and more-games pictures and
// the arena bots' portraits from the content folder under their own paths,
// and nothing else there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "server/support/ServerFixture.h"

namespace resource_pictures_test {

// Asks the fixture's running server for picture paths with plain GET requests and compares each
// answer with the file in the content folder. One table holds both kinds of case: a row with a
// file name expects status 200 and exactly that file's bytes, a row with null expects 404.
std::string ContentFile(const std::string& name) {
  std::ifstream in(std::string(ZORVO_SERVER_CONTENT) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using ResourcePicturesTest = ServerFixture;

// The refused rows try a number without a picture, a picture under another path's name, a wrong
// extension, a missing or negative number, and encoded zero bytes, slashes and dots that would
// lead out of the folder.
TEST_F(ResourcePicturesTest, HandsOutTheNumberedPicturesOfEachPathAndRefusesEverythingElse) {
  struct {
    const char* path;
    const char* file;  // null: refused
  } const cases[] = {
      {"/down/moregame/moregame0.jpg", "moregame0.jpg"},
      {"/down/moregame/moregame1.jpg", "moregame1.jpg"},
      {"/down/moregame/moregame2.jpg", "moregame2.jpg"},
      {"/down/loadingshow/loadingshow0.jpg", "loadingshow0.jpg"},
      {"/down/moregame/moregame9.jpg", nullptr},
      {"/down/moregame/loadingshow0.jpg", nullptr},
      {"/down/loadingshow/moregame0.jpg", nullptr},
      {"/down/moregame/moregame.jpg", nullptr},
      {"/down/moregame/moregame0.png", nullptr},
      {"/down/moregame/moregame0.jpg%00", nullptr},
      {"/down/moregame/..%2Fserver.json", nullptr},
      {"/down/moregame/%2E%2E/server.json", nullptr},
      {"/down/moregame/", nullptr},
      {"/down/moregame/moregame-1.jpg", nullptr},
      {"/down/portrait/portrait1.png", "portrait1.png"},
      {"/down/portrait/portrait9.png", nullptr},
      {"/down/portrait/portrait1.jpg", nullptr},
      {"/down/portrait/moregame0.jpg", nullptr},
      {"/down/portrait/..%2Fportrait1.png", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const CServerClient::SRaw reply = Client().Send(c.path, "", "GET");
    if (c.file == nullptr) {
      EXPECT_EQ(reply.status, 404);
      continue;
    }
    const std::string served = ContentFile(c.file);
    // An unreadable file would come back empty and could match an empty reply, so the comparison
    // needs a real picture first.
    ASSERT_GT(served.size(), 100u);
    EXPECT_EQ(reply.status, 200);
    // EXPECT_TRUE instead of EXPECT_EQ keeps the picture's bytes out of the failure message, which
    // gives the two sizes.
    EXPECT_TRUE(reply.body == served) << reply.body.size() << " bytes, the file has " << served.size();
  }
}

}  // namespace resource_pictures_test
