/*
 * Keeps one pending path, with the empty string meaning that nothing is asked for.
 */
#include "engine/render/screenshot.h"

namespace eng {
namespace {
std::string g_request;
}

void request_screenshot(std::string path) { g_request = std::move(path); }
bool screenshot_requested() { return !g_request.empty(); }

std::string take_screenshot_request() {
  std::string p = std::move(g_request);
  // A moved-from string may hold anything, so it is cleared explicitly.
  g_request.clear();
  return p;
}

}  // namespace eng
