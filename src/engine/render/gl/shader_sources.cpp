/*
 * Supplies the GLSL text for lit meshes, terrain, sea, sky and sun as string literals that callers
 * must not free. Programs are assembled from a header, defines, the shared frame block and one
 * stage's source. Most lighting and fog is worked out per vertex: the vertex stage passes on the
 * share of surface colour kept and a fog colour already multiplied by the rest, and the fragment
 * stage only computes colour * share + fog. The cube sky is the exception and blends its haze per
 * pixel.
 */
#include "engine/render/gl/shader_sources.h"

namespace eng::gl {

// Kept apart from the common block because #version must come before everything else, while the
// common text tests VERTEX_STAGE and so must follow the defines.
const char* shader_header() { return "#version 330 core\n"; }

// Members must keep the order and types of FrameBlock in context.h, as the data is copied by
// layout and not by name. The fog map sampler exists only in the vertex stage; a fragment shader
// that needs it has to declare its own.
const char* shader_common() {
  // The fog mode is a number held in a float, so it is compared against halves. Linear fog from 50
  // to 250 keeps (250 - 100) / 200 = 0.75 of a surface at distance 100. With density 0.01 both
  // exponential modes keep about 0.37 there, but exp2 keeps more nearer by and less beyond. The
  // 1e-4 floor turns equal start and end into a hard step instead of a division by zero.
  return R"GLSL(
layout(std140) uniform Frame {
  mat4 u_view_proj;
  vec4 u_camera_pos;      // xyz; w: game time in seconds
  vec4 u_camera_right;
  vec4 u_camera_up;
  vec4 u_camera_forward;
  vec4 u_sun_dir;         // toward the sun
  vec4 u_sun_color;       // colour times intensity
  vec4 u_ambient;
  vec4 u_fog_color;
  vec4 u_fog;             // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
  vec4 u_global_color;
  vec4 u_sky_zenith;
  vec4 u_sky_horizon;
  vec4 u_sky_ground;
  vec4 u_sky_sun;         // rgb; a: sun size
  vec4 u_flags;           // x: fog map bound, y: sky cube bound, z: horizon fog, w: sky is a cube
};
#ifdef VERTEX_STAGE
uniform samplerCube u_fog_map;
// The share of a surface's own colour left after fog at a distance.
float fog_keep(float d) {
  if (u_fog.x < 0.5) return 1.0;
  if (u_fog.x < 1.5) return clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
  if (u_fog.x < 2.5) return exp(-u_fog.y * d);
  float e = u_fog.y * d;
  return exp(-e * e);
}
vec3 fog_color_toward(vec3 dir) {
  if (u_flags.x > 0.5) return textureLod(u_fog_map, dir, 0.0).rgb;
  return u_fog_color.rgb;
}
#endif
)GLSL";
}

// An instance is turned about the y axis, scaled, moved and only then passed through u_model. With
// cos 0 and sin 1 the point (1, 0, 0) turns to (0, 0, -1). The normal is only turned, which is
// enough because the scale is uniform.
const char* lit_vertex() {
  // Sunlight wraps slightly past the edge: a face at right angles to the sun still gets 0.15, and
  // light ends at a dot product near -0.18. Ambient runs from 1.0 on upward faces to 0.4 on
  // downward ones. Glossiness 0.5 gives a highlight exponent of 36, and the step() removes
  // highlights from faces turned away from the sun. A vertex colour weight of 0 replaces a_color
  // with white.
  return R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
#ifdef INSTANCED
layout(location = 4) in vec4 i_position_scale;
layout(location = 5) in vec2 i_yaw;   // cos, sin
layout(location = 6) in vec4 i_color;
#endif
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec4 u_color;      // material colour times tint
uniform vec4 u_uv;         // offset xy, scale zw
uniform vec4 u_material;   // x: glossiness, y: fog colour weight (0 for additive blending), z: vertex colours
out vec4 v_color;
out vec4 v_fog;            // rgb: fog colour already weighted, a: share of the surface kept
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
  vec3 p = a_position;
  vec3 n = a_normal;
  vec4 c = mix(vec4(1.0), a_color, u_material.z) * u_color * u_global_color;
#ifdef INSTANCED
  p = vec3(i_yaw.x * p.x + i_yaw.y * p.z, p.y, -i_yaw.y * p.x + i_yaw.x * p.z) * i_position_scale.w + i_position_scale.xyz;
  n = vec3(i_yaw.x * n.x + i_yaw.y * n.z, n.y, -i_yaw.y * n.x + i_yaw.x * n.z);
  c *= i_color;
#endif
  vec3 world = (u_model * vec4(p, 1.0)).xyz;
  vec3 to_eye = u_camera_pos.xyz - world;
  float dist = length(to_eye);
  vec3 view = to_eye / max(dist, 1e-4);
#ifdef UNLIT
  v_color = c;
#else
  vec3 nrm = normalize(u_normal_matrix * n);
  float ndl = max(dot(nrm, u_sun_dir.xyz) * 0.85 + 0.15, 0.0);
  vec3 light = u_ambient.rgb * (0.7 + 0.3 * nrm.y) + u_sun_color.rgb * ndl;
  vec3 shine = vec3(0.0);
  if (u_material.x > 0.0) {
    vec3 h = normalize(u_sun_dir.xyz + view);
    shine = u_sun_color.rgb * (pow(max(dot(nrm, h), 0.0), 6.0 + 60.0 * u_material.x) * u_material.x * step(0.0, dot(nrm, u_sun_dir.xyz)));
  }
  v_color = vec4(c.rgb * light + shine, c.a);
#endif
  float keep = fog_keep(dist);
  v_fog = vec4(fog_color_toward(-view) * ((1.0 - keep) * u_material.y), keep);
#ifdef TEXTURED
  v_uv = a_uv * u_uv.zw + u_uv.xy;
#endif
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)GLSL";
}

// With a kept share of 0.75 the result is 0.75 of the surface plus the fog term, which already
// carries its 0.25. Additive materials get a zero fog term, so they fade to black and add nothing.
// Alpha is left unfogged.
const char* lit_fragment() {
  return R"GLSL(
in vec4 v_color;
in vec4 v_fog;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_main_tex;
#endif
out vec4 o_color;
void main() {
  vec4 c = v_color;
#ifdef TEXTURED
  c *= texture(u_main_tex, v_uv);
#endif
  o_color = vec4(c.rgb * v_fog.a + v_fog.rgb, c.a);
}
)GLSL";
}

// The lighting formula matches the lit meshes, so both look alike under one sun, but a_normal is
// not normalised here and must arrive with unit length. Texture coordinates come from world x and
// z, which lets the pattern run on across chunk borders. Grain fades with the square: full at the
// eye, a quarter at half of u_detail.z and none from there on out, so that distance must not be
// zero.
const char* terrain_vertex() {
  return R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_grain;   // shares of the ground texture's channels
uniform vec4 u_origin;     // the terrain object's position
uniform vec4 u_tint;
uniform vec4 u_detail;     // x: repeats per metre, y: strength, z: fade distance
out vec3 v_color;
out vec4 v_fog;
out vec4 v_detail;         // xy: texture coordinates, z: grain strength here, w: height above the sea
out vec4 v_grain;
void main() {
  vec3 world = a_position + u_origin.xyz;
  float ndl = max(dot(a_normal, u_sun_dir.xyz) * 0.85 + 0.15, 0.0);
  vec3 light = u_ambient.rgb * (0.7 + 0.3 * a_normal.y) + u_sun_color.rgb * ndl;
  v_color = a_color.rgb * u_tint.rgb * u_global_color.rgb * light;
  vec3 to_eye = u_camera_pos.xyz - world;
  float dist = length(to_eye);
  float keep = fog_keep(dist);
  v_fog = vec4(fog_color_toward(-to_eye / max(dist, 1e-4)) * (1.0 - keep), keep);
  float fade = clamp(1.0 - dist / u_detail.z, 0.0, 1.0);
  v_detail = vec4(world.xz * u_detail.x, u_detail.y * fade * fade, a_position.y);
  v_grain = a_grain;
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)GLSL";
}

// Texture values are centred on 0.5 so that grain brightens and darkens equally. Pure grass with a
// sample of 0.75 and strength 0.2 gives 0.25 * 2 * 0.2, or 10% brighter. The mottle reads the same
// texture about 21 times larger and does not fade, so far land keeps some variation of up to 17.5%
// either way.
const char* terrain_fragment() {
  // Under SHORE, sand is fully wet up to 0.4 of u_shore.x and dry at u_shore.x, weighted by the
  // sand share so rock and grass stay unchanged. The foam's reach swings between 0.3 and 1.0 of
  // u_shore.y. It is computed inside the wet band's test, so foam set higher than u_shore.x would
  // be cut off.
  return R"GLSL(
in vec3 v_color;
in vec4 v_fog;
in vec4 v_detail;
in vec4 v_grain;
uniform sampler2D u_main_tex;   // grains: r grass, g rock, b sand, a ploughed field
uniform vec4 u_shore;           // x: wet sand up to, y: foam up to (metres above the sea), z: wave time
uniform vec4 u_wet;             // rgb: wet sand's colour over dry sand's
out vec4 o_color;
// How much of the far land's broad mottle shows, and its texture coordinates' scale.
const float kMottle = 0.35;
const float kMottleScale = 0.047;
void main() {
  vec4 g = texture(u_main_tex, v_detail.xy) - 0.5;
  float grain = dot(g, v_grain) * 2.0 * v_detail.z;
  float mottle = (texture(u_main_tex, v_detail.xy * kMottleScale).r - 0.5) * kMottle;
  vec3 c = v_color * (1.0 + grain + mottle);
  // The shore: sand the waves wet, and foam that washes up and down over it. Only chunks that
  // reach down into the band are drawn with it; the rest skip its cost.
#ifdef SHORE
  float h = v_detail.w;
  if (h < u_shore.x) {
    float wet = 1.0 - smoothstep(u_shore.x * 0.4, u_shore.x, h);
    c = mix(c, c * u_wet.rgb, wet * v_grain.b);
    float reach = u_shore.y * (0.65 + 0.35 * sin(u_shore.z + v_detail.x * 0.9 + v_detail.y * 0.6));
    float foam = (1.0 - smoothstep(reach * 0.5, reach, h)) * smoothstep(-0.2, 0.15, g.b + g.r);
    c = mix(c, vec3(0.92, 0.95, 0.97) * (u_ambient.rgb + u_sun_color.rgb * max(u_sun_dir.y, 0.0)), foam * 0.85);
  }
#endif
  o_color = vec4(c * v_fog.a + v_fog.rgb, 1.0);
}
)GLSL";
}

// The unit ring grid is scaled by the reach and moved to the camera, while the pattern uses world
// coordinates, so waves stay put as the grid follows the camera. The mirrored direction flips x
// and z and takes the absolute y, so it always looks up at the sky.
const char* sea_vertex() {
  // Reflection rises from 0.03 looking straight down to 0.78 at a grazing angle. Glint strength
  // runs from 0.12 to 1.72 times u_sea.z along the sun's path and reaches zero at 60% of the
  // reach. The second pattern layer is turned a quarter, scaled by 0.77 and drifts differently,
  // which hides the repetition.
  return R"GLSL(
layout(location = 0) in vec3 a_position;   // ring grid around the camera
uniform vec4 u_sea;        // x: height, y: pattern repeats per metre, z: glint strength, w: reach
uniform vec4 u_offset;     // xy: pattern offset (the "_BumpMap" offset plus drift), zw: camera xz
uniform vec4 u_water;      // water colour
uniform samplerCube u_sky_cube;
out vec3 v_color;
out vec4 v_fog;
out vec4 v_uv;
out float v_glint;
vec3 sky_toward(vec3 d) {
  if (u_flags.y > 0.5) return textureLod(u_sky_cube, d, 0.0).rgb;
  float e = max(d.y, 0.0);
  return mix(u_sky_horizon.rgb, u_sky_zenith.rgb, pow(e, 0.45));
}
void main() {
  vec3 world = vec3(a_position.x * u_sea.w + u_offset.z, u_sea.x, a_position.z * u_sea.w + u_offset.w);
  vec3 to_eye = u_camera_pos.xyz - world;
  float dist = length(to_eye);
  vec3 view = to_eye / max(dist, 1e-4);
  vec3 refl = vec3(-view.x, abs(view.y), -view.z);
  float fresnel = 0.03 + 0.75 * pow(1.0 - abs(view.y), 5.0);
  vec3 body = u_water.rgb * u_global_color.rgb * (u_ambient.rgb + u_sun_color.rgb * max(u_sun_dir.y, 0.0));
  v_color = mix(body, sky_toward(refl), fresnel);
  // Where the sun's reflection lies the waves glint hardest; a little everywhere else.
  float sun_path = pow(max(dot(refl, u_sun_dir.xyz), 0.0), 24.0);
  v_glint = u_sea.z * (0.12 + 1.6 * sun_path) * clamp(1.0 - dist / (u_sea.w * 0.6), 0.0, 1.0);
  vec2 p = world.xz * u_sea.y;
  v_uv = vec4(p + u_offset.xy, vec2(p.y, -p.x) * 0.77 - u_offset.yx * 1.3);
  float keep = fog_keep(dist);
  v_fog = vec4(fog_color_toward(-view) * (1.0 - keep), keep);
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)GLSL";
}

// Two samples of the wave pattern shade the water between 0.76 and 1.08. Their product drives the
// glint, so both layers must be bright at one spot: it starts at 0.5 * 0.5 = 0.25 and is full from
// 0.6.
const char* sea_fragment() {
  return R"GLSL(
in vec3 v_color;
in vec4 v_fog;
in vec4 v_uv;
in float v_glint;
uniform sampler2D u_detail_tex;   // the wave pattern
out vec4 o_color;
void main() {
  float a = texture(u_detail_tex, v_uv.xy).r;
  float b = texture(u_detail_tex, v_uv.zw).r;
  float crest = a * b;
  vec3 c = v_color * (0.92 + 0.16 * (a + b - 1.0)) + u_sun_color.rgb * (smoothstep(0.25, 0.6, crest) * v_glint);
  o_color = vec4(c * v_fog.a + v_fog.rgb, 1.0);
}
)GLSL";
}

// Writing w as depth puts the dome at depth 1, so over a cleared buffer it shows only if the depth
// comparison accepts equal values. Below the horizon the ground colour is complete at d.y = -0.2.
// A larger sun size lowers the exponent and widens the glow. The haze is pure fog below -0.02 and
// gone above 0.16.
const char* sky_vertex() {
  return R"GLSL(
// A dome of directions around the camera, coloured per vertex: the gradient, the broad glow
// round the sun and the haze at the horizon change slowly enough to interpolate.
layout(location = 0) in vec3 a_dir;
out vec3 v_color;
void main() {
  vec3 d = a_dir;
  vec3 c = d.y >= 0.0 ? mix(u_sky_horizon.rgb, u_sky_zenith.rgb, pow(d.y, 0.45))
                      : mix(u_sky_horizon.rgb, u_sky_ground.rgb, min(-d.y * 5.0, 1.0));
  float s = max(dot(d, u_sun_dir.xyz), 0.0);
  c += u_sky_sun.rgb * (0.35 * pow(s, 8.0 / max(u_sky_sun.a, 0.01)));
  if (u_flags.z > 0.5 && u_fog.x > 0.5) {
    // A haze band at the horizon in the fog's colour, so far terrain and sky meet softly.
    c = mix(fog_color_toward(d), c, smoothstep(-0.02, 0.16, d.y));
  }
  v_color = c;
  vec4 p = u_view_proj * vec4(u_camera_pos.xyz + d * 100.0, 1.0);
  gl_Position = p.xyww;  // on the far plane: only where nothing else was drawn
}
)GLSL";
}

const char* sky_fragment() {
  return R"GLSL(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)GLSL";
}

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a single triangle that covers the
// whole screen without vertex data. The direction is left unnormalised so it interpolates
// linearly: with u_frustum (2, 1) the middle of the right edge looks along forward + 2 * right.
const char* sky_cube_vertex() {
  return R"GLSL(
uniform vec4 u_frustum;    // x: tan(half fov) * aspect, y: tan(half fov)
out vec3 v_dir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_dir = u_camera_forward.xyz + p.x * u_frustum.x * u_camera_right.xyz + p.y * u_frustum.y * u_camera_up.xyz;
  gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";
}

// Uses the same haze band as the sky dome, -0.02 to 0.16, so change both together. Normalising
// matters here because d.y is compared with those limits.
const char* sky_cube_fragment() {
  return R"GLSL(
in vec3 v_dir;
uniform samplerCube u_sky_cube;
uniform samplerCube u_fog_map;
out vec4 o_color;
void main() {
  vec3 d = normalize(v_dir);
  vec3 c = texture(u_sky_cube, d).rgb;
  if (u_flags.z > 0.5 && u_fog.x > 0.5) {
    vec3 f = u_flags.x > 0.5 ? textureLod(u_fog_map, d, 0.0).rgb : u_fog_color.rgb;
    c = mix(f, c, smoothstep(-0.02, 0.16, d.y));
  }
  o_color = vec4(c, 1.0);
}
)GLSL";
}

// Vertex ids 0 to 3 run in triangle strip order. When the sun is almost overhead or underfoot, the
// cross product with the up axis nearly vanishes, so a fixed x axis replaces it. Size 1 gives a
// half-width of 0.09 at distance 1, about 5 degrees.
const char* sun_vertex() {
  return R"GLSL(
// The sun's disc: a small square around its direction, on the far plane.
out vec2 v_uv;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vec3 d = u_sun_dir.xyz;
  vec3 side = normalize(abs(d.y) < 0.99 ? cross(vec3(0.0, 1.0, 0.0), d) : vec3(1.0, 0.0, 0.0));
  vec3 up = cross(d, side);
  float r = 0.09 * max(u_sky_sun.a, 0.01);
  vec3 p = d + (corner.x * side + corner.y * up) * r;
  v_uv = corner;
  vec4 c = u_view_proj * vec4(u_camera_pos.xyz + p * 100.0, 1.0);
  gl_Position = c.xyww;
}
)GLSL";
}

// Brightness is 3.25 times the sun colour at the centre. At distance 1 from it disc has dropped to
// about 0.001, so the square's outline adds almost nothing.
const char* sun_fragment() {
  return R"GLSL(
in vec2 v_uv;
out vec4 o_color;
void main() {
  float r2 = dot(v_uv, v_uv);
  float disc = exp(-r2 * 7.0);
  o_color = vec4(u_sky_sun.rgb * (3.0 * disc * disc + 0.25 * disc), 1.0);
}
)GLSL";
}

}  // namespace eng::gl
