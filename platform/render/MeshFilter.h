#pragma once
// Holds the mesh a node draws (with a MeshRenderer on the same node) or collides with.
// A copied node shares the original's mesh.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
