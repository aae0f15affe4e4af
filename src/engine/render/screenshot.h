#pragma once
// Screenshots on request: game code asks for one, the window takes it from the finished frame
// (with the interface drawn over it) just before showing the frame.
#include <string>

namespace eng {

// Asks for the current frame to be saved as a PNG at path (a later request in the same frame wins).
void request_screenshot(std::string path);
bool screenshot_requested();
// The path asked for, clearing the request; empty when none.
std::string take_screenshot_request();

}  // namespace eng
