/*
 * Draws the wire as two square tubes that meet at a movable middle point. Each frame the middle is
 * taken from the Cable's hook position while it is engaged and from the rest offset otherwise, and
 * both tubes are built anew when that point has changed.
 */
#include "game/scenery/cable_view.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/mesh/mesh_filter.h"
#include "game/combat/targets/cable.h"

using eng::Vec3;

namespace {

// A square tube from a to b, `half` thick each way, appended to `mesh` (faces outward).
void AddLength(eng::MeshData& mesh, Vec3 a, Vec3 b, float half, eng::Color color) {
  const Vec3 up{0, half, 0};
  // The side is level and square to the length, while up stays on the y axis, so a sloping length
  // is slightly sheared.
  const Vec3 side = Vec3::cross(b - a, Vec3::up()).normalized() * half;
  const Vec3 ring[4] = {up + side, up - side, -up - side, -up + side};
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  for (const Vec3& r : ring) mesh.positions.push_back(a + r);
  for (const Vec3& r : ring) mesh.positions.push_back(b + r);
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t n = (k + 1) % 4;
    // Two triangles per face, from ring a to ring b. The last face wraps round: k = 3 gives n = 0
    // and, with base 0, the corners 3, 7, 4 and 3, 4, 0.
    const uint32_t quad[6] = {base + k, base + 4 + k, base + 4 + n, base + k, base + 4 + n, base + n};
    mesh.indices.insert(mesh.indices.end(), quad, quad + 6);
  }
  // Colours only the vertices just added; those of an earlier length keep theirs.
  mesh.colors.resize(mesh.positions.size(), color);
}

}  // namespace

void CableView::declare_fields(eng::Fields<CableView>& f) {
  f.add("span", &CableView::span).range(0.1, 1000).units("m");
  f.add("thickness", &CableView::thickness).range(0.001, 10).units("m");
  f.add("color", &CableView::color);
  f.add("offset", &CableView::offset).units("m").doc("where the wire lies at rest, in its object's axes");
}

void CableView::awake() { cable_ = get_component<Cable>(); }

void CableView::start() {
  middle_ = offset;
  Build();
}

void CableView::Build() {
  auto* filter = get_component<eng::MeshFilter>();
  if (!filter) return;
  auto mesh = std::make_shared<eng::MeshData>();
  const Vec3 left = offset + Vec3{-0.5f * span, 0, 0}, right = offset + Vec3{0.5f * span, 0, 0};
  AddLength(*mesh, left, middle_, 0.5f * thickness, color);
  AddLength(*mesh, middle_, right, 0.5f * thickness, color);
  mesh->recalculate_normals();
  filter->set_mesh(std::move(mesh));
  built_ = true;
}

void CableView::update() {
  const Cable* c = cable_.get();
  const Vec3 now = c && c->Engaged() ? c->HookInWire() : offset;
  // Without a mesh filter built_ stays false, so the build is tried again each frame until one is
  // there.
  if (built_ && now == middle_) return;
  middle_ = now;
  Build();
}
