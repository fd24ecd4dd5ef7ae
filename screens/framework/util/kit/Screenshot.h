#pragma once
// The running scene captured as a JPEG picture for sharing: drawn into a
// render texture of the window's size (three quarters of it on screens of
// more than one pixel per point), written into the download folder and
// copied into the photo album.
#include <string>

// Written when no name is given.
extern const char* const kScreenshotFileName;
// What the sharing screens attach when the picture could not be written.
extern const char* const kScreenshotFallbackName;

// The picture's full path; kScreenshotFallbackName when it was not written;
// "" (nothing taken) without a running scene or download folder, or for a
// name that is not a plain file name. `fileName` null: kScreenshotFileName.
std::string TakeScreenshot(const char* fileName);
// The same into the folder given.
std::string TakeScreenshotInto(const std::string& folder, const char* fileName);
