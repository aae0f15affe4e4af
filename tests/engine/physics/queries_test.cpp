// Raycasts and overlap queries: layer masks, triggers, compound children, terrain, meshes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/mesh/mesh_filter.h"
#include "support/physics_scenes.h"

using namespace eng;
using eng::test::step;

namespace {

// Builds small scenes of boxes, bodies, terrain and meshes, casts rays or a sphere into them and
// checks which colliders are reported, where and in what order. No test here advances the scene,
// so each query must itself pick up whatever was created, moved or removed since the last one. A
// layer mask picks the candidates collider by collider, and triggers are left out unless an
// overlap asks for them. The mask 528 used throughout means layers 4 and 9.
class Queries : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_physics(); }
  void TearDown() override { PhysicsSettings::global().reset(); }
  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }
  Scene scene;
};

TEST(LayerMasks, TheGamesMasksAreTheseLayers) {
  // Bit n stands for layer n: 16 + 512 = 528, and adding layers 0 and 10 gives 1 + 1024 more,
  // 1553.
  EXPECT_EQ(layer_mask({4, 9}), 528u);
  EXPECT_EQ(layer_mask({0, 4, 9, 10}), 1553u);
  EXPECT_EQ(layer_mask({4, 9, 10}), 1552u);
  EXPECT_EQ(layer_bit(31), 0x80000000u);
  // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so layers out of range must yield
  // an empty mask instead.
  EXPECT_EQ(layer_bit(32), 0u);
  EXPECT_EQ(layer_bit(-1), 0u);
}

// Slabs stacked from the top: layer 11, 2, 0, 10, 4, 9. A ray straight down meets the highest
// slab whose layer is in the mask.
struct MaskCase {
  uint32_t mask;
  int expected_layer;  // -1: nothing
};

class RayMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, StopAtTheFirstColliderOnAMaskedLayer) {
  const int layers[] = {11, 2, 0, 10, 4, 9};
  float y = 70;
  for (int layer : layers) {
    test::static_box(scene, {0, y, 0}, {10, 1, 10}, layer);
    y -= 10;
  }
  RaycastHit hit;
  bool got = world().raycast({0, 100, 0}, Vec3::down(), 1000, GetParam().mask, hit);
  if (GetParam().expected_layer < 0) {
    EXPECT_FALSE(got);
    // After a miss there is no collider or object in the hit to look at.
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.game_object->layer(), GetParam().expected_layer);
  EXPECT_EQ(hit.collider->game_object().layer(), GetParam().expected_layer);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

// Each expected layer is the first masked one in stacking order, not the lowest number. 1552 holds
// layers 4, 9 and 10, and the slab on 10 lies above the other two.
INSTANTIATE_TEST_SUITE_P(GameMasks, RayMasks,
                         ::testing::Values(MaskCase{528, 4}, MaskCase{1553, 0}, MaskCase{1552, 10},
                                           MaskCase{layer_mask({9}), 9}, MaskCase{kAllLayers, 11},
                                           MaskCase{layer_mask({5}), -1}, MaskCase{0, -1}));

TEST_F(Queries, HitReportsPointDistanceAndWhatWasMet) {
  test::ground(scene, 2.0f);
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 10 m and not 5: it is measured
  // in metres, whatever the length of the direction.
  ASSERT_TRUE(world().raycast({3, 12, -4}, {0, -2, 0}, 100, 528, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_EQ(hit.game_object->name, "Ground");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &hit.game_object->transform());
  EXPECT_FALSE(world().raycast({3, 12, -4}, {0, -1, 0}, 9.9f, 528));  // too short
  // A zero direction cannot be normalised and counts as a miss.
  EXPECT_FALSE(world().raycast({3, 12, -4}, Vec3::zero(), 100, 528));
  EXPECT_FALSE(world().raycast({3, 12, -4}, {0, 1, 0}, 100, 528));
}

TEST_F(Queries, TriggersAreNeverHitAndDoNotHideWhatIsBehind) {
  test::ground(scene);
  test::static_box(scene, {0, 5, 0}, {20, 2, 20}, 9, "Volume").set_is_trigger(true);
  // A body's own trigger child as well.
  Rigidbody& rb = test::box_body(scene, {0, 20, 0}, {1, 1, 1}, 1);
  rb.set_use_gravity(false);
  GameObject& sense = scene.create_object("Sense", &rb.transform());
  sense.set_layer(9);
  auto* sphere = sense.add_component<SphereCollider>();
  sphere->set_radius(3);
  sphere->set_is_trigger(true);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 30, 0.3f}, Vec3::down(), 100, 528, hit));
  EXPECT_EQ(hit.game_object->name, "Ground");
  // The ray also crosses the volume and the sphere, yet neither adds an entry, even with all
  // layers in the mask.
  std::vector<RaycastHit> all = world().raycast_all({0, 30, 0.3f}, Vec3::down(), 100, kAllLayers);
  ASSERT_EQ(all.size(), 2u);  // the body's box and the ground
  EXPECT_EQ(all[0].rigidbody, &rb);
  EXPECT_EQ(all[1].game_object->name, "Ground");
}

TEST_F(Queries, ACompoundChildOnAMaskedLayerLetsTheRayThrough) {
  test::ground(scene);
  GameObject& plane = scene.create_object("Plane");
  plane.transform().set_position({0, 10, 0});
  auto* rb = plane.add_component<Rigidbody>();
  rb->set_use_gravity(false);
  plane.add_component<BoxCollider>()->set_size({4, 1, 4});  // hull on layer 0, outside 528
  GameObject& belly = scene.create_object("Belly", &plane.transform());
  belly.set_layer(9);
  belly.transform().set_local_position({0, -2, 0});
  belly.add_component<BoxCollider>()->set_size({1, 1, 1});
  RaycastHit hit;
  // The belly's top is at 10 - 2 + 0.5 = 8.5, below the hull. The ray has to pass the hull on
  // layer 0 to reach it, so the mask is tested per collider, not once for the whole body.
  ASSERT_TRUE(world().raycast({0, 20, 0}, Vec3::down(), 100, 528, hit));
  EXPECT_EQ(hit.game_object, &belly);
  EXPECT_EQ(hit.rigidbody, rb);
  // The game object is the child that was hit, while the transform is that of the body which owns
  // it.
  EXPECT_EQ(hit.transform, &plane.transform());
  EXPECT_NEAR(hit.point.y, 8.5f, 1e-3f);
  // At x = 1.5 the ray misses the belly, 0.5 m to each side, but still crosses the hull.
  ASSERT_TRUE(world().raycast({1.5f, 20, 0}, Vec3::down(), 100, 528, hit));
  EXPECT_EQ(hit.game_object->name, "Ground");
  ASSERT_TRUE(world().raycast({1.5f, 20, 0}, Vec3::down(), 100, layer_mask({0}), hit));
  EXPECT_EQ(hit.game_object, &plane);
}

TEST_F(Queries, RaysSeeObjectsCreatedMovedOrRemovedInTheSameStep) {
  BoxCollider& box = test::static_box(scene, {0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  box.transform().set_position({0, 3, 0});
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
  // The centre stays at y = 3 and the half height becomes 2, so the top rises to 5.
  box.set_size({2, 4, 2});
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);
  box.game_object().set_layer(4);
  EXPECT_FALSE(world().raycast({0, 10, 0}, Vec3::down(), 100, layer_mask({0})));
  box.set_enabled(false);
  EXPECT_FALSE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers));
  // Enabled again first, so that the miss below comes from the destruction and not from the
  // disabled collider.
  box.set_enabled(true);
  scene.destroy_immediate(&box.game_object());
  EXPECT_FALSE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers));
}

TEST_F(Queries, ARayStartingInsideAColliderDoesNotSeeIt) {
  test::ground(scene);
  test::static_box(scene, {0, 5, 0}, {4, 4, 4}, 9, "Block");
  RaycastHit hit;
  // The ray starts at the block's centre and leaves through its bottom face, which is not
  // reported.
  ASSERT_TRUE(world().raycast({0, 5, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_EQ(hit.game_object->name, "Ground");
}

TEST_F(Queries, RaycastAllIsSortedByDistance) {
  // The boxes are created from the bottom up, so the farthest comes first. Creation order would
  // therefore fail the check below, which expects tops at 12.5, 9.5, 6.5, 3.5 and 0.5.
  for (int i = 0; i < 5; ++i) test::static_box(scene, {0, static_cast<float>(i * 3), 0}, {1, 1, 1});
  std::vector<RaycastHit> all = world().raycast_all({0, 50, 0}, Vec3::down(), 100, kAllLayers);
  ASSERT_EQ(all.size(), 5u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].point.y, 12.5f - 3.0f * static_cast<float>(i), 1e-4f);
}

TEST_F(Queries, OverlapSphereFindsTouchingCollidersOnMaskedLayers) {
  BoxCollider& near_box = test::static_box(scene, {2, 0, 0}, {1, 1, 1}, 9);
  test::static_box(scene, {6, 0, 0}, {1, 1, 1}, 9);                       // too far
  BoxCollider& other_layer = test::static_box(scene, {-2, 0, 0}, {1, 1, 1}, 3);
  BoxCollider& trigger = test::static_box(scene, {0, 2, 0}, {1, 1, 1}, 9);
  trigger.set_is_trigger(true);
  Rigidbody& rb = test::compound_body(scene, {0, -2.4f, 0}, 2, 10);
  rb.set_use_gravity(false);
  // The near box spans x = 1.5 to 2.5, so touching the sphere is enough. The mask drops the box on
  // layer 3 and the body, and the trigger is left out by default.
  auto hits = world().overlap_sphere(Vec3::zero(), 2.0f, 528);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], &near_box);
  hits = world().overlap_sphere(Vec3::zero(), 2.0f, kAllLayers);
  ASSERT_EQ(hits.size(), 3u);  // near box, the other layer and the body's fuselage
  // The checks use fixed positions in the result, which follow the order of creation.
  EXPECT_EQ(hits[0], &near_box);
  EXPECT_EQ(hits[1], &other_layer);
  EXPECT_EQ(hits[2]->attached_rigidbody(), &rb);
  hits = world().overlap_sphere(Vec3::zero(), 2.0f, 528, true);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1], &trigger);
}

TEST_F(Queries, TerrainIsHitWhereItsHeightFieldSaysAndKeepsItsCentring) {
  // A tilted plane: exact for Bullet's triangles and for the field's own interpolation.
  auto height = [](float x, float z) { return 3.0f + 0.1f * x - 0.05f * z; };
  GameObject& t = test::terrain(scene, {100, 5, -50}, 33, 320, height);
  const Terrain& terrain = *t.get_component<Terrain>();
  // The terrain is centred on its object and 320 m wide, so x runs from -60 to 260 and z from -210
  // to 110. The last two points lie near opposite corners, where a wrong centring would show.
  for (Vec3 p : {Vec3{100, 0, -50}, Vec3{20, 0, 10}, Vec3{250, 0, -190}, Vec3{-55, 0, 100}}) {
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({p.x, 500, p.z}, Vec3::down(), 1000, 528, hit)) << p.x << " " << p.z;
    EXPECT_NEAR(hit.point.y, terrain.world_height_at(p.x, p.z), 1e-3f);
    // The height function takes coordinates relative to the centre. At (20, 10) these are (-80,
    // 60): 3 - 8 - 3 = -8, plus the object's 5 gives -3.
    EXPECT_NEAR(hit.point.y, 5 + height(p.x - 100, p.z + 50), 1e-3f);
    // The plane's normal is (-0.1, 1, 0.05) divided by its length, the root of 1 + 0.01 + 0.0025.
    EXPECT_NEAR(hit.normal.x, -0.1f / std::sqrt(1.0125f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.05f / std::sqrt(1.0125f), 1e-3f);
  }
  EXPECT_FALSE(world().raycast({300, 500, 0}, Vec3::down(), 1000, 528));  // past the edge
}

std::shared_ptr<MeshData> cube_mesh(float half) {
  auto m = std::make_shared<MeshData>();
  // The three low bits of i choose the sign of x, y and z: corner 5 is (+, -, +). The index list
  // relies on this numbering.
  for (int i = 0; i < 8; ++i)
    m->positions.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
  // Two triangles per side, all wound the same way as seen from outside. A flipped one would show
  // a ray its back.
  const uint32_t faces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                            2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  m->indices.assign(std::begin(faces), std::end(faces));
  return m;
}

TEST_F(Queries, MeshCollidersUseTheirMeshFilterAndFollowNewMeshes) {
  GameObject& go = scene.create_object("Rock");
  go.transform().set_local_scale({2, 2, 2});
  auto* filter = go.add_component<MeshFilter>();
  filter->set_mesh(cube_mesh(1));
  auto* mesh = go.add_component<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  // Only the filter is touched. The collider must notice the new mesh by itself: half size 2 times
  // scale 2 puts the top at 4.
  filter->set_mesh(cube_mesh(2));
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
  mesh->set_convex(true);
  ASSERT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 4.0f, 0.05f);  // the hull's margin
  EXPECT_EQ(hit.collider, mesh);
}

TEST_F(Queries, AMeshColliderWithoutAMeshIsLeftOutNotFatal) {
  GameObject& go = scene.create_object("Empty");
  go.add_component<MeshCollider>();
  EXPECT_FALSE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers));
  // The collider was skipped, not discarded: once a filter supplies a mesh, the next ray finds it.
  auto* filter = go.add_component<MeshFilter>();
  filter->set_mesh(cube_mesh(1));
  EXPECT_TRUE(world().raycast({0, 10, 0}, Vec3::down(), 100, kAllLayers));
}

}  // namespace
