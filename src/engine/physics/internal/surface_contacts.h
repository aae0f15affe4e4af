#pragma once
// Contacts of boxes and convex hulls against terrains and triangle meshes. Internal to the
// physics module.
//
// Bullet meets a convex against each triangle with one closest-point query and so reports one
// point per triangle per step: the deepest. Terrain triangles are large (tens of metres), so a
// flat body landing on a corner or an edge gets a single point, turns about it, and its other
// end sinks freely until it is deeper still; a thin body (a wing, a float, a plank) that gets
// past half its thickness is then pushed out the wrong way and falls through.
//
// Here Bullet's own convex-versus-triangles pass runs first, then every corner of the body's
// lower half that lies over a triangle and below its plane - or ahead of it but arriving within
// the step - gets a point of its own. A flat body thus gets its whole footprint the step it
// lands, and the solver's speculative handling of points still ahead stops a fast body at the
// surface instead of a step beyond it.
#include "internal/bullet_math.h"

namespace eng::detail {

// Whether `shape` gets footprint contacts against terrains and triangle meshes.
bool has_footprint_contacts(const btCollisionShape& shape);

// Extra room the collision configuration must give each collision algorithm.
int surface_algorithm_size();

// Makes `dispatcher` use the footprint contacts for boxes and convex hulls against terrains
// and triangle meshes.
void register_surface_algorithms(btCollisionDispatcher& dispatcher);

}  // namespace eng::detail
