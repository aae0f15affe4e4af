#pragma once
// Small shared pieces of the head-up display: which camera projects, how big the flight panel
// is, and showing or hiding an object only when that changes something.
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/ui/image.h"

namespace eng {
class Camera;
class Scene;
}  // namespace eng

namespace hud {

// The view the markers are placed for: the scene's main camera (null in a scene without one).
eng::Camera* ViewCamera(const eng::Scene& scene);

// The flight panel's size in its own units; viewport offsets times this are panel positions
// (1280 x 720 without a panel).
eng::Vec2 PanelSize(const eng::GameObject* panel);

// Where new screen markers go: the panel's "Markers" child when it has one (so markers draw
// under the buttons), else the panel itself; null without a panel.
eng::Transform* MarkerParent(eng::GameObject* panel);

void SetShown(eng::GameObject* go, bool shown);
eng::GameObject* Child(const eng::GameObject& go, size_t index);
eng::Image* ChildImage(const eng::GameObject& go, size_t index);

// A sprite of a list, or null when the content gave fewer.
eng::SpritePtr SpriteAt(const std::vector<eng::SpritePtr>& sprites, size_t index);

// The world velocity of an object's rigid body, zero without one.
eng::Vec3 VelocityOf(const eng::GameObject& go);

}  // namespace hud
