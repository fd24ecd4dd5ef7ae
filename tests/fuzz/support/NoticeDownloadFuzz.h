#pragma once
// The download-gift claim's reply as the download tab takes it: read by the
// claim request as the frame's dispatch does (no player record: nothing is
// applied), then the reward box's look of its gift record. Whatever the
// reply: a box kind of the five, a picture only with a shown gift and one
// of the icon folder's plain names, the text valid UTF-8 within a bound; no
// gift record shows nothing.
#include <string>

#include "CleanText.h"
#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "screens/rewards/notice/CDownloadGiftLook.h"

inline void FuzzNoticeDownload(const std::string& replyText) {
  constexpr size_t kDownFuzzTextBytes = 512;
  CGameHttp_Player_lvlDownGift* claim = CGameHttp_Player_lvlDownGift::GetSharedInstance();
  if (!fuzz::DeliverReplyText(claim, replyText)) return;
  const SDownloadGiftLook look = CDownloadGiftLook::OfGiftRecord(claim->GetGiftInfo());
  const int kind = look.boxKind;
  fuzz::FuzzCheck(kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == SDownloadGiftLook::kBoxNone,
                  "a reward box kind out of range");
  fuzz::FuzzCheck(look.shown == (kind != SDownloadGiftLook::kBoxNone), "a shown gift without a kind");
  fuzz::FuzzCheck(look.shown || (look.picture.empty() && look.text.empty()), "an unshown gift with a look");
  if (claim->GetGiftInfo() == nullptr) fuzz::FuzzCheck(!look.shown, "a gift shown without a gift record");
  fuzz::FuzzCheck(look.picture.find('/') == std::string::npos, "a picture with a path");
  fuzz::FuzzCheck(look.text.size() <= kDownFuzzTextBytes, "a gift text past its bound");
  fuzz::FuzzCheck(fuzz::IsCleanUtf8(look.text), "a gift text not UTF-8");
}
