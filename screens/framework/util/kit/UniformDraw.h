#pragma once
// The default random draw of the screens that let a test give its own: a
// uniform draw in [0, bound) from a source seeded once per process; 0 for a
// bound below 1. Main thread only.
int UniformDraw(int bound);
