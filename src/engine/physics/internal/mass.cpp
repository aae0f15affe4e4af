/*
 * Turns a body's parts into one centre of mass, three principal moments and the rotation they are
 * measured in. The centre is settled first because each part's inertia is then shifted to it; the
 * summed tensor is diagonalized last. Centre and inertia can be overridden separately, so a given
 * centre still affects computed inertia.
 */
#include "internal/mass.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

MassProperties compute_mass_properties(const std::vector<MassPart>& parts, float mass, const MassOverrides& o) {
  MassProperties out;
  out.frame.rotation = Quat::identity();
  float total_volume = 0.0f;
  for (const MassPart& p : parts) total_volume += std::max(p.volume, 0.0f);
  auto weight = [&](const MassPart& p) {
    // Mass is shared by volume, so volumes 1 and 3 weigh 0.25 and 0.75; if no part has volume, all
    // weigh the same.
    return total_volume > 0.0f ? std::max(p.volume, 0.0f) / total_volume : 1.0f / static_cast<float>(parts.size());
  };
  auto part_center = [](const MassPart& p) { return p.frame.position + p.frame.rotation * p.center; };

  Vec3 com;
  if (o.automatic_center) {
    for (const MassPart& p : parts) com += part_center(p) * weight(p);
  } else {
    com = o.center;
  }
  out.frame.position = com;

  if (!o.automatic_inertia) {
    // The frame keeps its identity rotation here, so given moments lie along the object's axes.
    out.inertia = o.inertia;
    return out;
  }
  if (parts.empty()) {
    float i = mass / 6.0f;  // a 1 m cube
    out.inertia = {i, i, i};
    return out;
  }
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const MassPart& p : parts) {
    float m = mass * weight(p);
    btMatrix3x3 r(to_bt(p.frame.rotation));
    btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(to_bt(p.unit_inertia * m));
    tensor += r * local * r.transpose();
    btVector3 d = to_bt(part_center(p) - com);
    // Parallel axis: m (|d|^2 E - d d^T).
    btScalar d2 = d.length2();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) tensor[i][j] += m * ((i == j ? d2 : 0.0f) - d[i] * d[j]);
  }
  btMatrix3x3 axes = btMatrix3x3::getIdentity();
  tensor.diagonalize(axes, btScalar(1e-5), 20);
  btQuaternion q;
  axes.getRotation(q);
  out.frame.rotation = from_bt(q).normalized();
  float floor = std::max(mass * 1e-6f, 1e-9f);
  out.inertia = {std::max(tensor[0][0], floor), std::max(tensor[1][1], floor), std::max(tensor[2][2], floor)};
  return out;
}

}  // namespace eng::detail
