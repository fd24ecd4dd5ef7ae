#pragma once
// Ways out of the screens after a battle. Each changes the scene first and
// leaves the battle afterwards, so nothing is drawn of a battle being torn
// down. Main thread only.

// Fade of every scene change out of the report screens, in seconds.
constexpr float kReportSceneFade = 0.5f;

// After a campaign battle (mode 101, or 302): the campaign lobby in place
// of the whole stack (the battle's scene under the report included, which
// going back from the lobby would otherwise show), then the battle left. Any other mode changes
// nothing and leaves the battle running.
void ReturnToLobbyAfterReport(int mode);
