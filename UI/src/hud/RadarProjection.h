#pragma once
// Where an object shows on the radar disc: its offset from the local
// player, turned so the view direction is +Z, scaled so the range S (world
// units) reaches the disc radius R (screen points), the view direction at
// the top (screen y grows downward). Farther objects sit on the rim in their
// true direction.

// False (nothing written) when R or S is not positive or not finite: the
// radar then has no scale and shows no tags.
bool ProjectRadarOffset(float localX, float localZ, float radius, float range, float* x, float* y);
// Logs, once in the process, that the radar's scale is unusable.
void ReportRadarScaleOnce(float radius, float range);
