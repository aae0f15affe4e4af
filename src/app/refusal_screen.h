#pragma once
// The screen a flight that cannot start leaves in the window when the system has no message box:
// the reason in the middle of a dark picture, and the keys that close it.
#include <functional>
#include <string>

namespace eng {
class Scene;
}

namespace app {
// Builds the screen in an empty scene; `close` runs when the player presses Return, Escape or a
// mouse button.
void build_refusal_screen(eng::Scene& scene, const std::string& reason, std::function<void()> close);
}  // namespace app
