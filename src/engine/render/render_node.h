#pragma once
// Marks the components the renderer looks for. Each frame it gathers them in one pass over the
// scene (in creation order, so what is drawn never depends on hashing), then sorts them by kind.
#include <cstdint>

namespace eng {

class RenderNode {
 public:
  enum class Kind : uint8_t { Camera, Light, Mesh, Instanced, Sea, Terrain, Particles, Trail, Billboard };
  Kind render_kind() const { return kind_; }

 protected:
  explicit RenderNode(Kind kind) : kind_(kind) {}
  ~RenderNode() = default;
  RenderNode(const RenderNode&) = default;
  RenderNode& operator=(const RenderNode&) = default;

 private:
  Kind kind_;
};

}  // namespace eng
