#pragma once
// The vertex colours of an object's mesh, for effects that fade them step by step (ripples,
// glows): taken once from the mesh the object starts with, written back as a new mesh each time
// they change (meshes are shared and immutable; the renderer drops the old copies).
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/mesh/mesh_filter.h"

// The colours of the object's mesh (white where the mesh has none); empty without a mesh.
std::vector<eng::Color> TakeVertexColours(eng::GameObject& go);
// Gives the object its mesh with these colours (the count must match the mesh's vertices).
void SetVertexColours(eng::GameObject& go, const std::vector<eng::Color>& colours);
