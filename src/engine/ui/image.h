#pragma once
// A picture on a canvas: a sprite (or plain colour) tinted by color, drawn simple, nine-sliced,
// or filled (progress bars, reload rings).
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  SpritePtr sprite;  // null draws a plain rectangle of color
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Radial360;
  int fill_origin = 0;
  bool fill_clockwise = true;
  float fill_amount = 1;
  bool preserve_aspect = false;  // fit the sprite's proportions inside the rectangle
  bool fill_center = true;       // sliced: draw the middle
  float pixels_per_unit_multiplier = 1;  // sliced: larger values draw the edges thinner

  void build(UiMesh& mesh, const UiDrawContext& ctx) const override;
  Vec2 preferred_size() const override;
  // Sizes the rectangle to the sprite's own size.
  void set_native_size();
  // The geometry in the image's own space (what build() transforms to the screen).
  void local_geometry(LocalMesh& out) const;

  static void declare_fields(Fields<Image>& f);
};

}  // namespace eng
