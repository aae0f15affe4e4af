/*
 * Builds, converts and interpolates rotation quaternions, with degrees at the interface and half
 * angles in radians inside. Builders that take directions return identity for a zero one;
 * look_rotation passes its parallel case to from_to_rotation, which uses angle_axis for half
 * turns. Since q and -q are the same rotation, the interpolators flip one operand when the dot
 * product is negative, which gives the shorter path.
 */
#include "engine/math/quat.h"

namespace eng {
namespace {

// Rotation matrix rows of a unit quaternion.
struct Rot3 { float m[3][3]; };

Rot3 to_matrix(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Quaternion from an orthonormal basis given as the columns right, up, forward.
Quat from_basis(Vec3 r, Vec3 u, Vec3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component that cannot be small: s is at least 2 for an orthonormal
  // basis. Identity has trace 3, so s = 4 and w = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which has to become 0 to stay in
  // [0, 360).
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  float hx = x_deg * kDeg2Rad * 0.5f, hy = y_deg * kDeg2Rad * 0.5f, hz = z_deg * kDeg2Rad * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quat Quat::angle_axis(float angle_deg, Vec3 axis) {
  Vec3 n = axis.normalized();
  // The exact comparison works because normalized() returns exact zero for vectors too short to
  // have a direction.
  if (n == Vec3::zero()) return identity();
  float h = angle_deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f == Vec3::zero()) return identity();
  Vec3 r = Vec3::cross(up, f);
  // The length of r shrinks with the sine of the angle between up and f, so a zero up ends here as
  // well.
  if (r.sqr_magnitude() < 1e-12f) {
    // Forward is parallel to up: keep the forward direction exactly.
    return from_to_rotation(Vec3::forward(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u is already unit length.
  Vec3 u = Vec3::cross(f, r);
  return from_basis(r, u, f);
}

Quat Quat::from_to_rotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a == Vec3::zero() || b == Vec3::zero()) return identity();
  float d = Vec3::dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  // Opposite directions leave the cross product without an axis, so one perpendicular to a is
  // chosen. For a along x the first try vanishes and the second gives (0, 0, -1).
  if (d <= -1.0f + 1e-7f) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqr_magnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angle_axis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // s is twice the cosine of the half angle. At 90 degrees d = 0, s is about 1.414 and w about
  // 0.707.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return Quat{c.x / s, c.y / s, c.z / s, s * 0.5f}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerp_unclamped(a, b, mathf::clamp01(t)); }

Quat Quat::slerp_unclamped(Quat a, Quat b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 3.6 degrees of rotation sin(theta) is too small to divide by accurately, and a
  // normalized straight blend is practically the same.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(mathf::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quat Quat::rotate_towards(Quat from, Quat to, float max_degrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; a limit of 120 is capped at 1. A negative
  // limit turns away from the target.
  return slerp_unclamped(from, to, std::min(1.0f, max_degrees / a));
}

float Quat::angle(Quat a, Quat b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Rotations less than about
  // 0.16 degrees apart count as equal, and rotate_towards then returns its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::inverse(Quat q) {
  float n = dot(q, q);
  // Dividing by the squared length also inverts quaternions that are not unit length.
  if (n < 1e-20f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::normalized() const {
  float n = std::sqrt(dot(*this, *this));
  if (n < 1e-20f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::euler_angles() const {
  // R = Ry(b) * Rx(a) * Rz(c); R[1][2] = -sin(a).
  Rot3 r = to_matrix(normalized());
  float sa = mathf::clamp(-r.m[1][2], -1.0f, 1.0f);
  float a = std::asin(sa);
  float b, c;
  if (std::fabs(sa) < 0.99999f) {
    // Both arguments carry the same factor cos(a), which atan2 cancels; near the poles it
    // vanishes, hence the other branch.
    b = std::atan2(r.m[0][2], r.m[2][2]);
    c = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Looking straight up or down: the z and y turns are the same axis; keep z at 0.
    b = std::atan2(-r.m[2][0], r.m[0][0]);
    c = 0.0f;
  }
  return {wrap360(a * kRad2Deg), wrap360(b * kRad2Deg), wrap360(c * kRad2Deg)};
}

void Quat::to_angle_axis(float& angle_deg, Vec3& axis) const {
  Quat q = normalized();
  // Choosing the sign with w >= 0 keeps the reported angle within 0 to 180.
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  angle_deg = 2.0f * std::acos(mathf::clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
  axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace eng
