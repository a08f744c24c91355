#include "platform/render/Mesh.h"


namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        bounds_.min = bounds_.max = vertices_.front();
        for (const Vec3& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v);
            bounds_.max = glm::max(bounds_.max, v);
        }
    }
    ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // The world is left-handed (x right, y up, z away from the viewer), so a triangle that runs
        // clockwise seen from its front has the front normal (b - a) x (c - a).
        const Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (Vec3& n : sums) {
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : Vec3(0.0f);
    }
    normals_ = std::move(sums);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    bounds_ = {};
    ++version_;
}

}  // namespace engine
