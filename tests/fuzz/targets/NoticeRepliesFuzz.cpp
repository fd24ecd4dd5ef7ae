// The news dialog's tabs' replies as the tabs take them: the same JSON fed
// to the requests of every tab built so far (as the frame's dispatch
// delivers them; no player record, so nothing is applied), then checked
// against what each tab's own rules promise of it.
#include <string>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#include "NoticeVipFuzz.h"
#if __has_include("NoticeBoardFuzz.h")
#include "NoticeBoardFuzz.h"
#define ZORVO_NOTICE_BOARD_FUZZ 1
#endif
#if __has_include("NoticeSignFuzz.h")
#include "NoticeSignFuzz.h"
#define ZORVO_NOTICE_SIGN_FUZZ 1
#endif
#if __has_include("NoticeDownloadFuzz.h")
#include "NoticeDownloadFuzz.h"
#define ZORVO_NOTICE_DOWNLOAD_FUZZ 1
#endif
#if __has_include("NoticeOnlineFuzz.h")
#include "NoticeOnlineFuzz.h"
#define ZORVO_NOTICE_ONLINE_FUZZ 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  SetRecordTables(&fuzz::ContentTables());
  const std::string text(reinterpret_cast<const char*>(data), size);
#ifdef ZORVO_NOTICE_BOARD_FUZZ
  FuzzNoticeBoard(text);
#endif
#ifdef ZORVO_NOTICE_SIGN_FUZZ
  FuzzNoticeSign(text);
#endif
#ifdef ZORVO_NOTICE_DOWNLOAD_FUZZ
  FuzzNoticeDownload(text);
#endif
#ifdef ZORVO_NOTICE_ONLINE_FUZZ
  FuzzNoticeOnline(text);
#endif
  FuzzNoticeVip(text);
  return 0;
}
