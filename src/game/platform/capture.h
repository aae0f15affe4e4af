#pragma once
// Screenshots of the desktop build: "capture/Screenshot" with a five-digit number and ".png" in
// the player's data folder. The number counts on from `counter` to the first file that does not
// exist yet, so pictures of earlier runs keep theirs.
//
// Requests the picture of the current frame (the frame loop saves it at the frame's end and
// logs where it went, or why it could not); counter moves past the number used. A problem with
// the folder is logged and nothing is taken.
void SaveCaptureScreenshot(int& counter);
