#pragma once
// Registers the camera subsystem's component types (CameraControl).
#include "engine/core/type_registry.h"

void register_camera_components(eng::TypeRegistry& registry);
