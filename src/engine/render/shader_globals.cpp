/*
 * Stores named colours, numbers and textures in three separate maps, so one name can hold a value
 * of each type. Setters overwrite, and getters return the fallback (null for textures) without
 * adding an entry.
 */
#include "engine/render/shader_globals.h"

#include <map>
#include <string>

#include "engine/render/texture.h"

namespace eng {
namespace {

struct Globals {
  // std::less<> lets find() compare a string_view directly, without building a string.
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

Globals& globals() {
  // Built on first use, so static initialisers elsewhere can call in at any time.
  static Globals g;
  return g;
}

}  // namespace

void set_global_color(std::string_view name, Color c) { globals().colors[std::string(name)] = c; }

Color global_color(std::string_view name, Color fallback) {
  auto it = globals().colors.find(name);
  return it == globals().colors.end() ? fallback : it->second;
}

void set_global_float(std::string_view name, float v) { globals().floats[std::string(name)] = v; }

float global_float(std::string_view name, float fallback) {
  auto it = globals().floats.find(name);
  return it == globals().floats.end() ? fallback : it->second;
}

void set_global_texture(std::string_view name, std::shared_ptr<Texture> texture) {
  globals().textures[std::string(name)] = std::move(texture);
}

std::shared_ptr<Texture> global_texture(std::string_view name) {
  auto it = globals().textures.find(name);
  return it == globals().textures.end() ? nullptr : it->second;
}

// Also drops the references held on textures.
void clear_shader_globals() { globals() = Globals{}; }

}  // namespace eng
