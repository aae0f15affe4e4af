/*
 * Turns an image's settings into triangles. local_geometry takes the rectangle from the
 * RectTransform, picks the sprite or the library's white one, and hands both to the simple, sliced
 * or filled generator. build then moves the resulting vertices to the screen and appends them to
 * the canvas mesh in one packed colour.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace eng {

void Image::declare_fields(Fields<Image>& f) {
  Graphic::declare_fields(f);
  f.add("sprite", &Image::sprite);
  f.add("image_type", &Image::type).range(0, 2).doc("0 simple, 1 sliced, 2 filled");
  f.add("fill_method", &Image::fill_method).range(0, 2).doc("0 horizontal, 1 vertical, 2 radial 360");
  f.add("fill_origin", &Image::fill_origin).range(0, 3)
      .doc("horizontal 0 left 1 right; vertical 0 bottom 1 top; radial 0 bottom 1 right 2 top 3 left");
  f.add("fill_clockwise", &Image::fill_clockwise);
  f.add("fill_amount", &Image::fill_amount).range(0, 1);
  f.add("preserve_aspect", &Image::preserve_aspect);
  f.add("fill_center", &Image::fill_center);
  f.add("pixels_per_unit_multiplier", &Image::pixels_per_unit_multiplier).range(0.01, 100);
}

Vec2 Image::preferred_size() const {
  if (!sprite) return {0, 0};
  // Pixels over pixels per unit: a 200 x 100 sprite at 100 pixels per unit gives 2 x 1.
  return sprite->size / sprite->pixels_per_unit;
}

void Image::set_native_size() {
  RectTransform* rt = rect_transform();
  if (!rt || !sprite) return;
  Vec2 s = preferred_size();
  rt->set_size_with_current_anchors(Axis::Horizontal, s.x);
  rt->set_size_with_current_anchors(Axis::Vertical, s.y);
}

void Image::local_geometry(LocalMesh& out) const {
  // Cleared before the early return, so a reused mesh can't keep another image's triangles.
  out.clear();
  RectTransform* rt = rect_transform();
  if (!rt) return;
  Rect r = rt->rect();
  SpritePtr s = sprite ? sprite : SpriteLibrary::global().white();
  Rect uv = s->uv;
  // The size checks guard the divisions below. A square sprite in a 200 x 100 rectangle has aspect
  // 1, and 2 > 1, so the width shrinks to 100 around the centre.
  if (preserve_aspect && type != ImageType::Sliced && s->size.x > 0 && s->size.y > 0 && r.width > 0 && r.height > 0) {
    float aspect = s->size.x / s->size.y;
    Vec2 c = r.center();
    if (r.width / r.height > aspect) r = {c.x - r.height * aspect * 0.5f, r.y, r.height * aspect, r.height};
    else r = {r.x, c.y - r.width / aspect * 0.5f, r.width, r.width / aspect};
  }
  switch (type) {
    case ImageType::Simple:
      simple_geometry(r, uv, out);
      break;
    case ImageType::Sliced: {
      // The floor of 0.01 also covers values set from code. A 20 pixel border at 100 pixels per
      // unit and multiplier 2 becomes 20 / 200 = 0.1 units.
      float units = s->pixels_per_unit * std::max(pixels_per_unit_multiplier, 0.01f);
      Vec4 b = s->border;
      Vec4 border{b.x / units, b.y / units, b.z / units, b.w / units};
      Vec4 buv{s->size.x > 0 ? b.x / s->size.x : 0, s->size.y > 0 ? b.y / s->size.y : 0,
               s->size.x > 0 ? b.z / s->size.x : 0, s->size.y > 0 ? b.w / s->size.y : 0};
      sliced_geometry(r, uv, border, buv, fill_center, out);
      break;
    }
    case ImageType::Filled:
      fill_geometry(r, uv, fill_method, fill_origin, fill_clockwise, fill_amount, out);
      break;
  }
}

void Image::build(UiMesh& mesh, const UiDrawContext& ctx) const {
  Color c = final_color(ctx);
  if (c.a <= 0) return;
  // One buffer per thread; clearing the vectors keeps their capacity.
  static thread_local LocalMesh local;  // reused: drawing runs every frame
  local_geometry(local);
  // Returns before begin(), so a fill of 0 leaves the canvas mesh untouched.
  if (local.indices.empty()) return;
  SpritePtr s = sprite ? sprite : SpriteLibrary::global().white();
  uint32_t base = mesh.begin(s->texture.get(), false);
  UiMesh::Rgba8 packed = UiMesh::pack(c);
  for (const LocalVertex& v : local.vertices)
    mesh.vertex(ctx.to_screen.transform_point({v.position.x, v.position.y, 0}).xy(), v.uv, packed);
  // Local indices start at 0 for each image, hence base with each triangle.
  for (size_t i = 0; i + 2 < local.indices.size(); i += 3)
    mesh.triangle(base, local.indices[i], local.indices[i + 1], local.indices[i + 2]);
}

}  // namespace eng
