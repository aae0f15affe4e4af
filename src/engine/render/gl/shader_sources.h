#pragma once
// Internal to the renderer: GLSL 3.30 sources. Kept lean for software rasterisers: lighting
// and fog per vertex, one or two texture reads per pixel.
namespace eng::gl {

const char* shader_header();  // version line
const char* shader_common();  // the per-frame block and the fog helpers

const char* lit_vertex();
const char* lit_fragment();
const char* terrain_vertex();
const char* terrain_fragment();
const char* sea_vertex();
const char* sea_fragment();
const char* sky_vertex();
const char* sky_fragment();
const char* sky_cube_vertex();
const char* sky_cube_fragment();
const char* sun_vertex();
const char* sun_fragment();

}  // namespace eng::gl
