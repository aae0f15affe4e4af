/*
 * Stores a material's named properties in lists searched by name, and turns materials into
 * descriptions and back. make_material() builds one from a description, shared_material() puts a
 * cache keyed by the description's JSON in front of it, and a separate registry maps names to
 * materials. The field codec ties these together: reading takes null, a registered name or a
 * description; writing prefers the name and falls back to the description.
 */
#include "engine/render/material.h"

#include <map>

namespace eng {

// Copies everything, then swaps the shader; the version count starts again at 1.
Material::Material(std::string shader, const Material& from) : Material(from) {
  shader_ = std::move(shader);
  version_ = 1;
  name = from.name;
}

int Material::render_queue() const {
  // A negative queue means derive it from the blend mode: -1 with Alpha gives 3000, while an
  // explicit 0 stays 0.
  if (queue_ >= 0) return queue_;
  return blend_ == BlendMode::Opaque ? kRenderQueueGeometry : kRenderQueueTransparent;
}

void Material::set_color(std::string_view n, Color c) {
  // Bumped before the search because both ways out, overwriting and appending, count as a change,
  // even when the value is the same.
  ++version_;
  for (ColorProp& p : colors_)
    if (p.name == n) {
      p.value = c;
      return;
    }
  colors_.push_back({std::string(n), c});
}

Color Material::get_color(std::string_view n) const {
  for (const ColorProp& p : colors_)
    if (p.name == n) return p.value;
  return Color::white();
}

bool Material::has_color(std::string_view n) const {
  for (const ColorProp& p : colors_)
    if (p.name == n) return true;
  return false;
}

void Material::set_float(std::string_view n, float v) {
  ++version_;
  for (FloatProp& p : floats_)
    if (p.name == n) {
      p.value = v;
      return;
    }
  floats_.push_back({std::string(n), v});
}

float Material::get_float(std::string_view n) const {
  for (const FloatProp& p : floats_)
    if (p.name == n) return p.value;
  return 0.0f;
}

// The pointer goes into textures_, so a later call that appends can leave it dangling; the setters
// use it at once. A created entry has a null texture, zero offset and scale one, so an offset may
// be set before its texture.
Material::TextureProp* Material::texture_prop(std::string_view n, bool create) {
  for (TextureProp& p : textures_)
    if (p.name == n) return &p;
  if (!create) return nullptr;
  textures_.push_back({std::string(n), nullptr, {}, {1, 1}});
  return &textures_.back();
}

const Material::TextureProp* Material::texture_prop(std::string_view n) const {
  for (const TextureProp& p : textures_)
    if (p.name == n) return &p;
  return nullptr;
}

void Material::set_texture(std::string_view n, std::shared_ptr<Texture> t) {
  ++version_;
  texture_prop(n, true)->texture = std::move(t);
}

std::shared_ptr<Texture> Material::get_texture(std::string_view n) const {
  const TextureProp* p = texture_prop(n);
  return p ? p->texture : nullptr;
}

void Material::set_texture_offset(std::string_view n, Vec2 o) {
  ++version_;
  texture_prop(n, true)->offset = o;
}

Vec2 Material::get_texture_offset(std::string_view n) const {
  const TextureProp* p = texture_prop(n);
  return p ? p->offset : Vec2{};
}

void Material::set_texture_scale(std::string_view n, Vec2 s) {
  ++version_;
  texture_prop(n, true)->scale = s;
}

Vec2 Material::get_texture_scale(std::string_view n) const {
  const TextureProp* p = texture_prop(n);
  return p ? p->scale : Vec2{1, 1};
}

// ---- descriptions ----

void MaterialDesc::declare_fields(Fields<MaterialDesc>& f) {
  f.add("shader", &MaterialDesc::shader).doc("lit, unlit or particle");
  f.add("blend", &MaterialDesc::blend).doc("opaque, alpha or additive");
  f.add("render_queue", &MaterialDesc::render_queue).range(-1, 5000);
  f.add("color", &MaterialDesc::color);
  f.add("tint_color", &MaterialDesc::tint_color);
  f.add("texture", &MaterialDesc::texture).doc("built-in texture name or picture file");
  f.add("texture_offset", &MaterialDesc::texture_offset);
  f.add("texture_scale", &MaterialDesc::texture_scale);
  f.add("vertex_colors", &MaterialDesc::vertex_colors);
  f.add("two_sided", &MaterialDesc::two_sided);
  f.add("glossiness", &MaterialDesc::glossiness).range(0, 1);
}

namespace {
const char* blend_name(BlendMode b) {
  switch (b) {
    case BlendMode::Alpha: return "alpha";
    case BlendMode::Additive: return "additive";
    default: return "opaque";
  }
}
}  // namespace

MaterialDesc MaterialDesc::of(const Material& m) {
  MaterialDesc d;
  d.shader = m.shader();
  d.blend = blend_name(m.blend());
  // Takes the raw field, not render_queue(), so -1 survives and a rebuilt material still follows
  // its blend mode.
  d.render_queue = m.queue_;
  d.color = m.get_color("_Color");
  d.tint_color = m.get_color("_TintColor");
  // Only the name is kept; make_material() looks the texture up again by it.
  if (auto t = m.main_texture()) d.texture = t->name;
  d.texture_offset = m.main_texture_offset();
  d.texture_scale = m.get_texture_scale("_MainTex");
  d.vertex_colors = m.vertex_colors();
  d.two_sided = m.two_sided();
  d.glossiness = m.get_float("_Glossiness");
  return d;
}

std::shared_ptr<Material> make_material(const MaterialDesc& d, std::string* error) {
  auto m = std::make_shared<Material>(d.shader);
  if (d.blend == "opaque") m->set_blend(BlendMode::Opaque);
  else if (d.blend == "alpha") m->set_blend(BlendMode::Alpha);
  else if (d.blend == "additive") m->set_blend(BlendMode::Additive);
  else {
    if (error) *error = "unknown blend mode \"" + d.blend + "\" (opaque, alpha or additive)";
    return nullptr;
  }
  if (d.shader != "lit" && d.shader != "unlit" && d.shader != "particle" && d.shader != "sea" && d.shader != "terrain") {
    if (error) *error = "unknown shader \"" + d.shader + "\" (lit, unlit, particle, sea or terrain)";
    return nullptr;
  }
  m->set_render_queue(d.render_queue);
  m->set_color("_Color", d.color);
  m->set_color("_TintColor", d.tint_color);
  if (!d.texture.empty()) {
    auto t = find_texture(d.texture, error);
    if (!t) return nullptr;
    m->set_main_texture(t);
  }
  m->set_main_texture_offset(d.texture_offset);
  m->set_texture_scale("_MainTex", d.texture_scale);
  m->set_vertex_colors(d.vertex_colors);
  m->set_two_sided(d.two_sided);
  // An unset float reads as 0, so zero needs no entry.
  if (d.glossiness != 0) m->set_float("_Glossiness", d.glossiness);
  return m;
}

// Equal descriptions get the same material while someone still holds it. The cache has only weak
// pointers, so once the last owner lets go, the next call builds a new one.
std::shared_ptr<Material> shared_material(const MaterialDesc& desc, std::string* error) {
  static std::map<std::string, std::weak_ptr<Material>> cache;
  Json j;
  fields_of<MaterialDesc>().write_object(&desc, j);
  std::string key = j.dump();
  // Indexing inserts an empty entry when the key is new, which is why a failed build below erases
  // it.
  if (auto alive = cache[key].lock()) return alive;
  auto m = make_material(desc, error);
  if (!m) {
    cache.erase(key);
    return nullptr;
  }
  cache[key] = m;
  return m;
}

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& named_materials() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> m;
  return m;
}
}  // namespace

// A material that already has a name keeps it when registered under a second one. Registering a
// used name replaces the entry.
void register_material(const std::string& name, std::shared_ptr<Material> material) {
  if (material && material->name.empty()) material->name = name;
  named_materials()[name] = std::move(material);
}

std::shared_ptr<Material> find_material(const std::string& name) {
  auto it = named_materials().find(name);
  return it == named_materials().end() ? nullptr : it->second;
}

// v changes only on null, a known name or a description that builds; otherwise it keeps its value.
void FieldCodec<std::shared_ptr<Material>>::read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (j.is_string()) {
    auto m = find_material(j.get<std::string>());
    if (!m) ctx.error("no material named \"" + j.get<std::string>() + "\"");
    else v = m;
    return;
  }
  MaterialDesc d;
  // Earlier fields may have left errors in the list, so the count is compared: 2 before and 3
  // after means this description failed.
  size_t before = ctx.errors.size();
  FieldCodec<MaterialDesc>::read(d, j, ctx);
  if (ctx.errors.size() != before) return;
  std::string error;
  auto m = shared_material(d, &error);
  if (!m) ctx.error(error);
  else v = m;
}

void FieldCodec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& v, Json& j) {
  if (!v) {
    j = nullptr;
    return;
  }
  // The name is written only if the registry still maps it to this very material; otherwise
  // reading it back would give another one or an error.
  if (!v->name.empty() && find_material(v->name) == v) {
    j = v->name;
    return;
  }
  FieldCodec<MaterialDesc>::write(MaterialDesc::of(*v), j);
}

}  // namespace eng
