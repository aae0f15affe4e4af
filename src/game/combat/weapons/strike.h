#pragma once
// What the secondary weapons share: finding the target a burst or a contact touched, the
// effects they leave, and the action view that follows the player's own bomb or torpedo.
#include "engine/core/fields.h"
#include "engine/math/vec.h"

namespace eng {
class Collider;
class GameObject;
class Scene;
class Transform;
}  // namespace eng
class Target;

// The Target a weapon touched through `collider`: the one on the collider's object, or, when
// that has none, the one on its parent (one level up only: hull colliders sit on the target's
// own object or on a direct child of it). Null when neither has one.
Target* TargetOfContact(const eng::Collider& collider);

// Spawns an effect template at `at`, unrotated, and removes it `seconds` later (never when 0);
// null without a template.
eng::GameObject* SpawnEffect(eng::Scene& scene, const eng::GameObject* effect, eng::Vec3 at, float seconds = 0);

// A bomb or torpedo the player released: the action view turns to it for 8 seconds. Nothing
// for anyone else's, or without a flight record or camera.
void FollowDrop(const Target* releasedBy, eng::Transform& weapon);
