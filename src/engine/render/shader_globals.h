#pragma once
// Values every shader sees, kept for the whole run (a menu sets them at its start and they
// stay until something changes them): "GlobalColor" tints every surface; "CubeMap" is the sky
// seen in reflections (the sea) and "FogMap" gives the fog its colour by view direction.
// Headless.
#include <memory>
#include <string_view>

#include "engine/math/vec.h"

namespace eng {

class Texture;

void set_global_color(std::string_view name, Color c);
Color global_color(std::string_view name, Color fallback = Color::white());
void set_global_float(std::string_view name, float v);
float global_float(std::string_view name, float fallback = 0.0f);
void set_global_texture(std::string_view name, std::shared_ptr<Texture> texture);
std::shared_ptr<Texture> global_texture(std::string_view name);
// Forgets every global value (tests; a fresh start).
void clear_shader_globals();

}  // namespace eng
