#pragma once
// The screenshot post, apart from the product texts so that screens, which
// have a label look-up of their own, can share without theirs clashing.

// The screenshot post (default network, or the type 1..3), one share
// recorded; no share-gift request.
void ShareScreenshot();
void ShareScreenshotTo(int networkType);
