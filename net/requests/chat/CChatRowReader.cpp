/*
 * Turns one named list of a chat reply into messages: each row fills a fresh message, which is
 * appended only once its id and sender are read, so the result can be shorter than the list.
 */
#include "net/requests/chat/CChatRowReader.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

std::vector<SChatMessage> CChatRowReader::Read(const cocos2d::CCDictionary* reply, const char* name) {
  namespace Chat = ApiNames::Chat;
  std::vector<SChatMessage> messages;
  const cocos2d::CCArray* rows = CReplyFieldReader(reply, "chat reply").Array(name);
  CReplyFieldReader::ForEachEntry(rows, name, Chat::kMaxRows, [&messages](const CReplyFieldReader& row) {
    SChatMessage message;
    if (!row.Int32(Chat::kChatId, &message.m_nChatId) || !row.Int64(Chat::kSendUid, &message.m_nSenderUid)) {
      // Either one missing lands here, logged under the chat id; the return drops this row, not
      // the list.
      row.Refuse(Chat::kChatId, "a row needs its id and sender");
      return;
    }
    row.Text(Chat::kSendNickname, kMaxNicknameBytes, &message.m_sNickname);
    row.Text(Chat::kBody, kMaxBodyBytes, &message.m_sBody);
    row.Int32(Chat::kSendTime, &message.m_nSendTime);
    messages.push_back(message);
  });
  return messages;
}
