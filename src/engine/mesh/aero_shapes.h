#pragma once
// Shapes for aircraft, boats and buildings: wing panels with an aerofoil section, bodies
// lathed from a radius profile, and extruded outlines. Forward is +z, up +y, right +x.
#include <vector>

#include "engine/mesh/mesh_data.h"

namespace eng {

struct WingParams {
  float root_chord = 2.0f;   // metres
  float tip_chord = 1.0f;    // metres
  float span = 5.0f;         // metres from root to tip of one panel
  float sweep = 0.0f;        // degrees the leading edge is swept back
  float dihedral = 0.0f;     // degrees the panel rises toward the tip
  float thickness = 0.12f;   // fraction of the chord
  float camber = 0.02f;      // fraction of the chord (0: symmetric section)
  float incidence = 0.0f;    // degrees nose-up at the root (propeller blades use tens)
  float twist = 0.0f;        // degrees the tip is turned nose-down relative to the root
  int chord_segments = 4;    // points along each surface (at least 2)
  int span_segments = 1;     // sections between root and tip (at least 1)
  bool mirror = false;       // adds the matching panel toward -x
};

// One panel from the root at x = 0 to the tip at x = span (and its mirror image when asked);
// the root's leading edge sits at the origin and the chord runs back along -z.
MeshData make_wing(const WingParams& params, Color color = Color::white());

// One station of a lathed body: at length z, the cross-section radius and the height of its
// centre (fuselages rise toward the tail).
struct LatheStation {
  float z = 0;
  float radius = 0;
  float y = 0;
};

// A body of revolution along z through the stations (in order of z); `ellipse` scales the
// cross-section's width (x) and height (y). A zero radius closes the body to a point;
// otherwise the ends get flat caps.
MeshData make_lathe(const std::vector<LatheStation>& stations, int segments = 12, Vec2 ellipse = {1, 1},
                    Color color = Color::white());

// A closed outline in the xy plane (either winding, convex or not, at least 3 points),
// extruded along z from -depth/2 to depth/2.
MeshData make_extrusion(const std::vector<Vec2>& outline, float depth, Color color = Color::white());

}  // namespace eng
