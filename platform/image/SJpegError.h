#pragma once
// libjpeg reports fatal errors through a callback that must not return; it
// jumps back to the function that set the jump point, with the message kept.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

struct SJpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];

  static void OnError(j_common_ptr info) {
    SJpegError* error = reinterpret_cast<SJpegError*>(info->err);
    info->err->format_message(info, error->message);
    longjmp(error->jump, 1);
  }
};

}  // namespace platform
