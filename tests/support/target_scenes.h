#pragma once
// Ships, vehicles, bridge spans and routes built in code for the target tests and benchmarks:
// small, exact stand-ins for the content templates, whose rules the tests can read off. Each
// builder creates its objects in a fixed order, so runs repeat exactly.
#include <vector>

#include "engine/core/scene.h"
#include "game/combat/targets/bridge.h"
#include "game/combat/targets/ground_vehicle.h"
#include "game/combat/targets/route_mesh.h"
#include "game/combat/targets/target_ship.h"

namespace target_test {

// A route through these world points, in order (stored in the route mesh's own axes).
RouteMesh& route(eng::Scene& scene, const std::vector<eng::Vec3>& world_points);

// A 100 m ship floating at `position`, bow along `heading` degrees about the vertical (0 = +z):
// a 1000 t body without gravity (the sea holds it up), its hull a 12 x 10 x 100 box, its drag
// 1.2 (about 20 m/s at a thrust of 0.5), with `thrust` as its addForce.z.
TargetShip& ship(eng::Scene& scene, eng::Vec3 position, float heading = 0, float thrust = 0.5f,
                 RouteMesh* route = nullptr);

// A 6 m truck (a Car) or a 12 m wagon (a Train) standing on the ground at `position` (its box's
// bottom at position.y), nose along `heading`.
Car& car(eng::Scene& scene, eng::Vec3 position, float heading = 0, float speed = 0.5f, RouteMesh* route = nullptr);
Train& train(eng::Scene& scene, eng::Vec3 position, float heading = 0, float speed = 0.5f, RouteMesh* route = nullptr);

// A bridge span 30 m long (along x) whose deck's top is at `position`: a kinematic 200 t body
// with its deck box on the root, an intact model child `Live` and a wreck child `Dead`.
Bridge& span(eng::Scene& scene, eng::Vec3 position);

}  // namespace target_test
