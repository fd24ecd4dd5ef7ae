#pragma once
// The cover's next update step downloads the second level-data stage
// without asking once this is called; the cover clears the flag.
void MarkPhaseDataRequested();
