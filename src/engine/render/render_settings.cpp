/*
 * Stores one RenderSettings per scene inside a scene system, declares the fields content may set,
 * and computes how much fog leaves visible at a distance.
 */
#include "engine/render/render_settings.h"

#include <cmath>

namespace eng {
namespace {

class RenderEnvironment : public SceneSystem {
 public:
  explicit RenderEnvironment(Scene&) {}
  RenderSettings settings;
};


}  // namespace

float FogSettings::visibility(float d) const {
  if (!enabled) return 1.0f;
  d = std::max(d, 0.0f);
  switch (mode) {
    case FogMode::Linear:
      // With start 500 and end 2000, a distance of 1250 gives 0.5. When end is not beyond start, a
      // hard edge at end replaces the ramp and avoids dividing by zero.
      return end > start ? mathf::clamp01((end - d) / (end - start)) : (d < end ? 1.0f : 0.0f);
    case FogMode::Exponential:
      return std::exp(-density * d);
    default: {
      // Squaring keeps near things clearer: at density 0.0005, 1000 m leaves about 0.78 and 2000 m
      // about 0.37.
      float e = density * d;
      return std::exp(-e * e);
    }
  }
}

void FogSettings::declare_fields(Fields<FogSettings>& f) {
  f.add("enabled", &FogSettings::enabled);
  f.property("mode", &FogSettings::mode_number, &FogSettings::set_mode_number).range(1, 3).doc("1 linear, 2 exponential, 3 exponential squared");
  f.add("color", &FogSettings::color);
  f.add("density", &FogSettings::density).range(0, 10);
  f.add("start", &FogSettings::start).units("m");
  f.add("end", &FogSettings::end).units("m");
}

void SkySettings::declare_fields(Fields<SkySettings>& f) {
  f.property("mode", &SkySettings::mode_number, &SkySettings::set_mode_number).range(0, 1).doc("0 gradient, 1 cube map");
  f.add("colors", &SkySettings::colors);
  f.add("horizon_fog", &SkySettings::horizon_fog);
  f.add("sun_size", &SkySettings::sun_size).range(0, 10);
}

void RenderSettings::declare_fields(Fields<RenderSettings>& f) {
  f.add("fog", &RenderSettings::fog);
  f.add("ambient_light", &RenderSettings::ambient_light);
  f.add("sky", &RenderSettings::sky);
}

// The reference points into the scene's own system, so do not keep it beyond the scene.
RenderSettings& render_settings(Scene& scene) { return scene.system<RenderEnvironment>().settings; }

}  // namespace eng
