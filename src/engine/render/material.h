#pragma once
// How a surface is drawn: a shader, blending, a render queue and named properties ("_Color",
// "_TintColor", textures such as "_MainTex" and "_BumpMap" with their offsets and scales, and
// floats). Renderers hold materials through shared pointers: many objects share one material
// until one asks for its own copy (MeshRenderer::material()), so fading one ship leaves the
// others alone. Headless.
//
// Shaders: "lit" (vertex colours lit by the sun and the ambient light, the default), "unlit",
// "particle" (unlit, textured, for sprites, trails and billboards). The sea and the terrain
// have their own renderers. Every shader multiplies the vertex colour by "_Color", by
// "_TintColor" and by the global colour "GlobalColor"; textured ones by "_MainTex" too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/render/texture.h"

namespace eng {

enum class BlendMode : int { Opaque = 0, Alpha = 1, Additive = 2 };

inline constexpr int kRenderQueueGeometry = 2000;
inline constexpr int kRenderQueueTransparent = 3000;
// Queues from this one on are drawn after the sky, back to front.
inline constexpr int kRenderQueueFirstTransparent = 2500;

class Material {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}
  // A new material with another shader that takes every property of `from`.
  Material(std::string shader, const Material& from);

  const std::string& shader() const { return shader_; }
  void set_shader(std::string shader) { shader_ = std::move(shader); ++version_; }
  BlendMode blend() const { return blend_; }
  void set_blend(BlendMode b) { blend_ = b; ++version_; }
  // An explicit queue, or (when none was set) 2000 for opaque and 3000 for blended materials.
  int render_queue() const;
  void set_render_queue(int queue) { queue_ = queue; ++version_; }  // -1: from the blend mode
  bool transparent() const { return render_queue() >= kRenderQueueFirstTransparent; }
  bool vertex_colors() const { return vertex_colors_; }
  void set_vertex_colors(bool on) { vertex_colors_ = on; ++version_; }
  bool two_sided() const { return two_sided_; }
  void set_two_sided(bool on) { two_sided_ = on; ++version_; }

  // Named properties. Colours that were never set read as white, floats as 0, offsets as zero,
  // scales as one, textures as null.
  void set_color(std::string_view name, Color c);
  Color get_color(std::string_view name) const;
  bool has_color(std::string_view name) const;
  void set_float(std::string_view name, float v);
  float get_float(std::string_view name) const;
  void set_texture(std::string_view name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> get_texture(std::string_view name) const;
  void set_texture_offset(std::string_view name, Vec2 offset);
  Vec2 get_texture_offset(std::string_view name) const;
  void set_texture_scale(std::string_view name, Vec2 scale);
  Vec2 get_texture_scale(std::string_view name) const;

  // "_Color" and "_MainTex", the ones most code touches.
  Color color() const { return get_color("_Color"); }
  void set_color(Color c) { set_color("_Color", c); }
  std::shared_ptr<Texture> main_texture() const { return get_texture("_MainTex"); }
  void set_main_texture(std::shared_ptr<Texture> t) { set_texture("_MainTex", std::move(t)); }
  Vec2 main_texture_offset() const { return get_texture_offset("_MainTex"); }
  void set_main_texture_offset(Vec2 o) { set_texture_offset("_MainTex", o); }

  // Bumps on every change, so the renderer can cache what it derives from a material.
  uint64_t version() const { return version_; }
  std::string name;

 private:
  struct ColorProp { std::string name; Color value; };
  struct FloatProp { std::string name; float value; };
  struct TextureProp { std::string name; std::shared_ptr<Texture> texture; Vec2 offset; Vec2 scale{1, 1}; };
  TextureProp* texture_prop(std::string_view name, bool create);
  const TextureProp* texture_prop(std::string_view name) const;

  std::string shader_ = "lit";
  BlendMode blend_ = BlendMode::Opaque;
  int queue_ = -1;
  bool vertex_colors_ = true;
  bool two_sided_ = false;
  std::vector<ColorProp> colors_;
  std::vector<FloatProp> floats_;
  std::vector<TextureProp> textures_;
  uint64_t version_ = 1;

  friend struct MaterialDesc;
};

// A material as content describes it: {"shader": "particle", "blend": "additive",
// "texture": "puff", "color": "#FFC080"}. Identical descriptions share one material.
struct MaterialDesc {
  std::string shader = "lit";
  std::string blend = "opaque";   // opaque, alpha, additive
  int render_queue = -1;
  Color color = Color::white();
  Color tint_color = Color::white();
  std::string texture;             // built-in texture name or picture file
  Vec2 texture_offset;
  Vec2 texture_scale{1, 1};
  bool vertex_colors = true;
  bool two_sided = false;
  float glossiness = 0;            // "_Glossiness": sun highlights on lit surfaces, 0..1

  static void declare_fields(Fields<MaterialDesc>& f);
  static MaterialDesc of(const Material& m);
};

// Builds a material; null with a reason for an unknown blend mode or a missing texture.
std::shared_ptr<Material> make_material(const MaterialDesc& desc, std::string* error = nullptr);
std::shared_ptr<Material> shared_material(const MaterialDesc& desc, std::string* error = nullptr);
// Materials registered by name, so content can say "materials": ["trail"].
void register_material(const std::string& name, std::shared_ptr<Material> material);
std::shared_ptr<Material> find_material(const std::string& name);

// Content reads a material as a description object or a registered name; copies of an object
// share their materials.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static constexpr const char* name() { return "material"; }
  static void read(std::shared_ptr<Material>& v, const Json& j, LoadContext& ctx);
  static void write(const std::shared_ptr<Material>& v, Json& j);
  static void copy(std::shared_ptr<Material>& d, const std::shared_ptr<Material>& s, CloneContext&) { d = s; }
};

}  // namespace eng
