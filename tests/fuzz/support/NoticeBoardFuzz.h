#pragma once
// The news board's part of the notice replies: the text read by the news
// list and detail requests as the frame's dispatch does, then what the
// board takes from them. Whatever the reply: items within their text
// arrays and valid UTF-8, a picture name either
// empty or a plain ".png" name (never a path), and every link type either
// one of the board's or none.
#include <cstring>
#include <string>

#include "CleanText.h"
#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"
#include "net/requests/news/CGameHttp_Msg_NewsList.h"
#include "screens/rewards/notice/BoardRules.h"

inline void CheckNoticeBoardText(const char* text, size_t capacity) {
  const size_t length = strnlen(text, capacity);
  fuzz::FuzzCheck(length < capacity, "a news text not terminated in its array");
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(std::string(text, length)), "a news text not UTF-8");
}

inline void CheckNoticeBoardPicture(const char* name) {
  const std::string picture = PlainNewsPicture(name);
  if (picture.empty()) return;
  fuzz::FuzzCheck(picture.find('/') == std::string::npos && picture.find("..") == std::string::npos,
                  "a picture name that is a path");
  fuzz::FuzzCheck(picture.size() >= 4 && picture.compare(picture.size() - 4, 4, ".png") == 0,
                  "a picture that is no .png");
}

inline void FuzzNoticeBoard(const std::string& replyText) {
  CGameHttp_Msg_NewsList* list = CGameHttp_Msg_NewsList::GetSharedInstance();
  CGameHttp_Msg_NewsContent* detail = CGameHttp_Msg_NewsContent::GetSharedInstance();
  if (!fuzz::DeliverReplyText(list, replyText) || !fuzz::DeliverReplyText(detail, replyText)) return;
  // Ids below 0 stay in the list; the board refuses them as it takes it.
  for (const SNewsItem& item : list->GetItems()) {
    CheckNoticeBoardText(item.m_szSubject, sizeof item.m_szSubject);
    CheckNoticeBoardText(item.m_szBody, sizeof item.m_szBody);
    CheckNoticeBoardPicture(item.m_szPicture);
  }
  CheckNoticeBoardText(detail->GetBody(), sizeof SNewsItem().m_szBody);
  CheckNoticeBoardText(detail->GetPicture(), sizeof SNewsItem().m_szPicture);
  CheckNoticeBoardPicture(detail->GetPicture());
  const SBoardLink* link = FindBoardLink(detail->GetLinkType());
  fuzz::FuzzCheck(link == nullptr || (detail->GetLinkType() >= 2 && detail->GetLinkType() <= 10),
                  "a link outside the board's table");
}
