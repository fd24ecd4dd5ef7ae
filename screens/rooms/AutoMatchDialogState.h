#pragma once
// Whether the auto-match dialog is on screen: the dialog marks its opening
// and closing, the room flow closes it after an entry error it showed over
// it. Main thread.

void SetAutoMatchDialogOpen(bool open);
bool IsAutoMatchDialogOpen();
