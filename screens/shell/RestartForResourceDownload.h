#pragma once
// Fetches the missing level-data stage: marks the request, leaves every
// menu for a new cover alone on the director's stack and has it enter the
// server again, whose update sequence then downloads the stage. Main
// thread only.
void RestartForResourceDownload();
