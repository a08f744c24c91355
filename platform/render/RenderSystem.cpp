/*
 * Once a frame, turns the registered mesh renderers into draws for the back end: sphere impostors,
 * instanced draws, batches merged per parent and material, or single meshes. Render fixes the
 * order: gather items and count mesh uses, sort them by those counts, draw, add the shadows
 * collected on the way, then prune the caches. The stages talk through the scratch lists in
 * Caches, so each relies on the one before it having run in the same frame. Prepare borrows the
 * same lists to merge batches ahead of the first draw. Merged and per-mesh geometry outlives the
 * frame and is rebuilt when a comparison with its source fails.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ShadowProjection.h"

namespace engine {

namespace {

// Same object, even if an address was reused after the first one died.
template <class T>
bool SameOwner(const std::weak_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Neither pointer ordering before the other means both share one control block. The weak
    // pointer keeps that block allocated after the object dies, so a new object cannot take over
    // its identity, and an empty weak pointer never equals a live mesh.
    return !a.owner_before(b) && !b.owner_before(a);
}

// Maps a node's mesh into its parent's space. Scale is applied to a vertex first, then rotation,
// then translation, so the offset is neither scaled nor turned by the node itself.
Mat4 LocalMatrix(const Node& node) {
    Mat4 m = glm::translate(Mat4(1.0f), node.LocalPosition());
    m *= glm::mat4_cast(node.LocalRotation());
    return glm::scale(m, node.LocalScale());
}

// Empties geometry for a rebuild, keeping its version rising (AppendMesh raises it) and its
// GPU copy for reuse.
void ResetGeometry(Geometry& g) {
    // Clearing a vector keeps its capacity, so a rebuild of similar size needs no new allocation.
    g.vertices.clear();
    g.indices.clear();
}

// Positional initialisation: the values must stay in the order in which SurfaceParams declares its
// fields.
SurfaceParams SurfaceOf(const Material& m) {
    return {m.shading, m.color, m.specular, m.shininess, m.receivesShadows};
}

// Half the widest extent of a node's mesh in world units (the radius of a ball), from its world
// matrix's axes.
float WorldRadius(const Mat4& world, const Mesh& mesh) {
    // The length of each of the first three columns is the scale along that axis, parents
    // included, whatever the rotation. Bounds of 1 x 1 x 1 under a scale of (1, 3, 1) give sizes
    // 1, 3, 1 and a radius of 1.5.
    const Vec3 size = mesh.GetBounds().Size() *
                      Vec3(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2])));
    return 0.5f * std::max({size.x, size.y, size.z});
}

}  // namespace

// Two kinds of state live here: geometry kept across frames (meshes, batches) and scratch lists
// that are refilled for each frame. Raw pointers in the scratch part hold nothing alive and are
// meant to be followed only during the pass that gathered them.
struct RenderSystem::Caches {
    // The map key is a bare address, so the entry also remembers the owner and version it was
    // built from. The weak pointer lets a mesh die while its geometry is still cached.
    struct CachedMesh {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t meshVersion = 0;
        Geometry geometry;
        std::uint64_t lastUsed = 0;
    };

    // One frame's draw items, gathered before submission.
    struct Item {
        MeshRenderer* renderer;
        Node* node;
        // Points at the mesh filter's own shared pointer, which avoids touching the reference
        // count for each item. The filter must keep its mesh unchanged until the items have been
        // used.
        const std::shared_ptr<Mesh>* mesh;
        Material* material;
    };

    // A snapshot of what was baked into the batch for one renderer. Matches compares it with the
    // present state; the renderer pointer is compared and not followed.
    struct Member {
        const MeshRenderer* renderer = nullptr;
        std::weak_ptr<Mesh> mesh;
        std::uint64_t meshVersion = 0;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };

    // The meshes of one parent group merged in the parent's space.
    struct Batch {
        std::vector<Member> members;
        Geometry geometry;
        std::uint64_t lastUsed = 0;
        Ref<Node> waitingFor;  // merged by Prepare and not drawn yet: kept while this parent lives

        // True when the batch was built from exactly these items as they stand now.
        bool Matches(const std::vector<Item>& items, const std::vector<std::size_t>& group) const;
        void Rebuild(const std::vector<Item>& items, const std::vector<std::size_t>& group);
    };

    // What one instanced draw shares: everything of a material but its colour.
    struct SurfaceKey {
        ShadingKind shading;
        float specular;
        float shininess;
        bool receivesShadows;
        explicit SurfaceKey(const Material& m)
            : shading(m.shading), specular(m.specular), shininess(m.shininess), receivesShadows(m.receivesShadows) {}
        // Gives the ordering std::map needs. Two materials that differ only in colour compare
        // equal here and so share one draw.
        auto operator<=>(const SurfaceKey&) const = default;
        SurfaceParams Surface() const { return {shading, Rgba{}, specular, shininess, receivesShadows}; }
    };
    struct InstanceKey {
        const Mesh* mesh;
        SurfaceKey surface;
        auto operator<=>(const InstanceKey&) const = default;
    };
    // A shape shadow to draw once everything opaque is drawn; the geometry lives in the caches.
    struct ShapeShadow {
        // Points into the meshes or batches map. Elements of an unordered_map stay in place when
        // others are added, so the pointer holds until DropUnusedCaches erases entries, which
        // happens after the shadows are drawn.
        const Geometry* geometry;
        Mat4 world;
        Mat4 flatten;
        float strength;
    };
    using GroupKey = std::pair<const Node*, const Material*>;
    struct GroupKeyHash {
        std::size_t operator()(const GroupKey& k) const {
            // The multiplication makes the hash depend on which pointer comes first. Collisions do
            // no harm, as the map still compares the full pair.
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };

    // The geometry of one mesh in its own space, rebuilt when the mesh changed.
    const Geometry& GeometryOf(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame);

    std::unordered_map<const Mesh*, CachedMesh> meshes;
    std::unordered_map<GroupKey, Batch, GroupKeyHash> batches;

    // Scratch buffers reused every frame.
    std::vector<Item> items;
    // Number of this frame's items that use each mesh; two or more lead to an instanced draw.
    std::unordered_map<const Mesh*, int> meshUses;
    std::unordered_map<GroupKey, std::vector<std::size_t>, GroupKeyHash> groups;
    // Keys of the groups that have members in this pass, in the order first met. It gives a stable
    // draw order and spares a walk over the empty groups kept for reuse.
    std::vector<GroupKey> groupOrder;
    struct InstancedGroup {
        const std::shared_ptr<Mesh>* mesh = nullptr;  // valid during the frame it was gathered in
        std::vector<InstanceData> instances;
    };
    std::map<InstanceKey, InstancedGroup> instanced;
    // Sphere impostors need no mesh: one draw per surface, whatever mesh gave each its bounds.
    std::map<SurfaceKey, std::vector<SphereInstance>> impostors;
    std::vector<ShapeShadow> shapeShadows;
    std::vector<InstanceData> blobShadows;
    // The plane the last blob fell on: the balls of a maze share their parent, so one plane a frame.
    const Node* blobParent = nullptr;
    float blobPlaneZ = 0.0f;
    // Valid only while blobParent is set, and only for that parent together with blobPlaneZ.
    ShadowPlane blobPlane;
};

const Geometry& RenderSystem::Caches::GeometryOf(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame) {
    // A mesh seen for the first time gets an empty entry here, whose empty weak pointer fails the
    // owner test below and so triggers the build.
    auto& entry = meshes[mesh.get()];
    // The version alone is not enough: a different mesh at a reused address could carry the same
    // number.
    if (!SameOwner(entry.mesh, mesh) || entry.meshVersion != mesh->Version() || entry.geometry.indices.empty()) {
        ResetGeometry(entry.geometry);
        AppendMesh(entry.geometry, *mesh, Mat4(1.0f));
        entry.mesh = mesh;
        entry.meshVersion = mesh->Version();
    }
    // The stamp keeps the entry through this frame's DropUnusedCaches.
    entry.lastUsed = frame;
    return entry.geometry;
}

bool RenderSystem::Caches::Batch::Matches(const std::vector<Item>& items,
                                          const std::vector<std::size_t>& group) const {
    // Members are compared position by position, so the same renderers in another order count as a
    // change. With the list X, A, B, unregistering X moves B to the front, and a batch built as A,
    // B is rebuilt as B, A.
    if (members.size() != group.size()) return false;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const Item& item = items[group[k]];
        const Member& m = members[k];
        // Transforms are compared exactly and only in local space. Moving the parent therefore
        // costs no rebuild, since its world matrix is applied when the batch is drawn.
        const bool same = m.renderer == item.renderer && SameOwner(m.mesh, *item.mesh) &&
                          m.meshVersion == (*item.mesh)->Version() && m.position == item.node->LocalPosition() &&
                          m.rotation == item.node->LocalRotation() && m.scale == item.node->LocalScale();
        if (!same) return false;
    }
    return true;
}

void RenderSystem::Caches::Batch::Rebuild(const std::vector<Item>& items, const std::vector<std::size_t>& group) {
    members.clear();
    ResetGeometry(geometry);
    // One allocation each for the merged buffers, sized from the members' meshes.
    std::size_t vertexCount = 0, indexCount = 0;
    for (std::size_t index : group) {
        vertexCount += (*items[index].mesh)->Vertices().size();
        indexCount += (*items[index].mesh)->Triangles().size();
    }
    members.reserve(group.size());
    geometry.vertices.reserve(vertexCount);
    geometry.indices.reserve(indexCount);
    for (std::size_t index : group) {
        const Item& item = items[index];
        const Mesh& mesh = **item.mesh;
        // The snapshot is taken in the same step as the merge, so Matches later compares against
        // exactly what the vertices contain.
        members.push_back({item.renderer, *item.mesh, mesh.Version(), item.node->LocalPosition(),
                           item.node->LocalRotation(), item.node->LocalScale()});
        AppendMesh(geometry, mesh, LocalMatrix(*item.node));
    }
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      caches_(std::make_unique<Caches>()) {}

RenderSystem::~RenderSystem() {
    // Renderers may outlive the system. Register and Unregister go by system_, so a pointer left
    // behind would lead them to a destroyed object.
    for (MeshRenderer* r : renderers_) r->system_ = nullptr;
    caches_.reset();  // geometry (and the GPU copies in it) before the back end
    backend_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::MakeHeadless() {
    return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
}

RenderSystem* RenderSystem::Of(Engine& engine) { return engine.GetSystem<RenderSystem>(); }

bool RenderSystem::Initialise(std::string& error) { return backend_->Initialise(error); }

void RenderSystem::OnGraphicsReset(Engine& /*engine*/) {
    // A failure is logged and the system carries on. The CPU-side geometry in the caches stays as
    // it is.
    if (std::string error; !backend_->Initialise(error)) {
        Log::Error("[RenderSystem] The 3D pass cannot be drawn in the new GL context: " + error);
    }
}

RenderSystem::CacheCounts RenderSystem::GetCacheCounts() const {
    const Caches& c = *caches_;
    return {c.meshes.size(), c.batches.size(), c.meshUses.size(), c.groups.size(), c.instanced.size() + c.impostors.size()};
}

void RenderSystem::Register(MeshRenderer& renderer) {
    if (renderer.system_ == this) return;
    // A renderer belongs to one system at a time. Leaving the old one first matters because slot_
    // can index only one list.
    if (renderer.system_) renderer.system_->Unregister(renderer);
    renderer.system_ = this;
    // The size before the push is the index the renderer is about to get. Unregister uses it to
    // find the entry without a search.
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(MeshRenderer& renderer) {
    if (renderer.system_ != this) return;
    const std::size_t slot = renderer.slot_;
    if (slot < renderers_.size() && renderers_[slot] == &renderer) {
        // Swap-remove: clearing a level of thousands of pieces stays linear. The 3D pass is opaque
        // and depth-tested, so the order of the list does not change the picture.
        renderers_[slot] = renderers_.back();
        // With four renderers, removing slot 1 moves the one from slot 3 there, and its slot_ must
        // follow or its own removal would miss. When the last one is removed it is assigned to
        // itself and then popped.
        renderers_[slot]->slot_ = slot;
        renderers_.pop_back();
    }
    renderer.system_ = nullptr;
}

void RenderSystem::RegisterCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::UnregisterCamera(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::RegisterLight(Light& light) {
    // A light is listed once, in order of registration. The order matters, because SetUpFrame
    // takes the first light that is active and enabled.
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void RenderSystem::UnregisterLight(Light& light) { std::erase(lights_, &light); }

Camera* RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->isMain && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void RenderSystem::Render(Engine& engine) {
    // Must come before any drawing: cache entries are stamped with this number, and those with an
    // older one are dropped at the end of the frame.
    ++frame_;
    stats_ = {};
    const Camera* camera = Camera::Main(engine.GetScene());
    const FrameSetup setup = SetUpFrame(engine.Screen(), camera);
    lightDirection_ = setup.lightDirection;
    // Without an enabled light the colour stays zero and this is false, which switches off both
    // kinds of shadow for the frame.
    lightOn_ = setup.lightColor != Vec3(0.0f) && glm::length(setup.lightDirection) > 0.0f;
    backend_->BeginFrame(setup);
    // The caches are not pruned on this path, so batches and meshes survive frames without a
    // camera.
    if (!camera) {  // nothing to look through: the frame is only cleared
        backend_->EndFrame();
        stats_ = backend_->Stats();
        return;
    }
    DrawSky();
    GatherItems();
    // Needs the complete mesh counts from GatherItems: whether an item is instanced depends on
    // items that come later in the list.
    SortItems();
    DrawParentGroups();
    DrawInstancedGroups();
    DrawShadows();
    backend_->EndFrame();
    DropUnusedCaches();
    TakeBackendStats();
}

FrameSetup RenderSystem::SetUpFrame(const ScreenSize& screen, const Camera* camera) const {
    FrameSetup setup;
    setup.viewportWidth = screen.width;
    setup.viewportHeight = screen.height;
    setup.ambientColor = Vec3(settings_.ambientColor.r, settings_.ambientColor.g, settings_.ambientColor.b);
    // Without a camera only the viewport and ambient light are filled in; the view, clear colour
    // and light keep their defaults.
    if (!camera) return setup;
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
    setup.view = camera->ViewMatrix();
    setup.projection = camera->ProjectionMatrix(aspect);
    setup.cameraPosition = camera->GetNode()->WorldPosition();
    setup.clearColor = camera->clearColor;
    for (const Light* light : lights_) {
        if (!light->IsActiveAndEnabled()) continue;
        setup.lightDirection = light->Direction();
        // The product is not clamped here: colour (1, 0.5, 0) at intensity 2 becomes (2, 1, 0).
        setup.lightColor = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        break;
    }
    return setup;
}

void RenderSystem::DrawSky() {
    if (const Material* sky = settings_.skyMaterial.get(); sky && sky->shading == ShadingKind::SkyGradient) {
        backend_->DrawSky({sky->skyTop, sky->skyBottom, sky->GetFloat("_Rotation", 0.0f)});
    }
}

// The scratch maps keep their entries from frame to frame (counts and lists are emptied, not the
// maps), so a steady frame allocates nothing; entries unused for a frame are pruned only when they
// outnumber the used ones (DropUnusedCaches).
void RenderSystem::GatherItems() {
    Caches& c = *caches_;
    c.items.clear();
    for (auto& entry : c.meshUses) entry.second = 0;
    for (MeshRenderer* r : renderers_) {
        if (!r->material || r->IsDestroying()) continue;
        Node* node = r->GetNode();
        const MeshFilter* filter = node->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->Triangles().empty()) continue;
        c.items.push_back({r, node, &filter->mesh, r->material.get()});
        // Counted only after every skip test, so the counts and the item list agree.
        ++c.meshUses[filter->mesh.get()];
    }
}

void RenderSystem::GatherSubtree(Node& node, bool isRoot) {
    Caches& c = *caches_;
    // The root's own active flag is ignored, so a subtree can be prepared while its root is still
    // switched off. Inactive nodes below it are skipped with everything under them.
    if (node.IsDestroying() || (!isRoot && !node.ActiveSelf())) return;
    for (const std::unique_ptr<Component>& component : node.Components()) {
        auto* r = dynamic_cast<MeshRenderer*>(component.get());
        // This walk reads components straight from the nodes and not from the registered list, so
        // it has to test for enabled itself.
        if (!r || !r->Enabled() || !r->material || r->IsDestroying()) continue;
        const MeshFilter* filter = node.GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->Triangles().empty()) continue;
        c.items.push_back({r, &node, &filter->mesh, r->material.get()});
        ++c.meshUses[filter->mesh.get()];
    }
    for (Node* child : node.Children()) GatherSubtree(*child, false);
}

// Groups the subtree's renderers as SortItems will once they are drawn, and merges every group
// that will be drawn as a batch. The frame's scratch lists are borrowed: Render refills them.
void RenderSystem::Prepare(Node& root) {
    Caches& c = *caches_;
    c.items.clear();
    for (auto& entry : c.meshUses) entry.second = 0;
    for (auto& entry : c.groups) entry.second.clear();
    c.groupOrder.clear();
    GatherSubtree(root, true);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const Caches::Item& item = c.items[i];
        // The counts cover this subtree only, not the rest of the scene.
        if (c.meshUses[item.mesh->get()] >= 2) continue;  // drawn instanced
        const Caches::GroupKey key{item.node->Parent(), item.material};
        std::vector<std::size_t>& members = c.groups[key];
        if (members.empty()) c.groupOrder.push_back(key);
        members.push_back(i);
    }
    for (const Caches::GroupKey& key : c.groupOrder) {
        const std::vector<std::size_t>& members = c.groups[key];
        // The same condition as in DrawParentGroups: a lone member or a group without a parent is
        // drawn piece by piece and needs no merged geometry.
        if (members.size() < 2 || key.first == nullptr) continue;
        Caches::Batch& batch = c.batches[key];
        batch.Rebuild(c.items, members);
        // A new batch has never been stamped with a frame, so without this mark DropUnusedCaches
        // would erase it in the first frame that does not draw it.
        batch.waitingFor = Ref<Node>(const_cast<Node*>(key.first));
    }
    // The items hold raw pointers to nodes and renderers that may be gone by the next frame.
    c.items.clear();
}

// Each item takes the first route that fits: impostor, then instanced, then parent group. Say one
// mesh has three users, two alike except in colour and one with another shininess: its count of 3
// sends all to instancing, as one draw of two instances and one draw of a single instance.
void RenderSystem::SortItems() {
    Caches& c = *caches_;
    for (auto& entry : c.groups) entry.second.clear();
    c.groupOrder.clear();
    for (auto& [key, group] : c.instanced) group.instances.clear();
    for (auto& [key, spheres] : c.impostors) spheres.clear();
    c.shapeShadows.clear();
    c.blobShadows.clear();
    // The parent may have moved since the last frame, so the remembered plane has to be worked out
    // again.
    c.blobParent = nullptr;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const Caches::Item& item = c.items[i];
        const Mesh* mesh = item.mesh->get();
        // Done before the routes split, so every route can cast a blob. Shape shadows are added in
        // DrawParentGroups alone.
        if (item.material->castShadow == ShadowKind::Blob) AddBlobShadow(*item.node, *mesh, *item.material);
        const Material& m = *item.material;
        if (m.sphereImpostor) {
            const Mat4& world = item.node->WorldMatrix();
            // The centre of the bounds is transformed, not the node's origin, so a mesh modelled
            // off its origin still lands in the right place. The 1 in w lets the translation
            // apply.
            const Vec3 centre(world * Vec4(mesh->GetBounds().Center(), 1.0f));
            c.impostors[Caches::SurfaceKey(m)].push_back({centre, WorldRadius(world, *mesh), m.color});
            continue;
        }
        if (c.meshUses[mesh] >= 2) {
            Caches::InstancedGroup& group = c.instanced[{mesh, Caches::SurfaceKey(m)}];
            group.mesh = item.mesh;
            group.instances.push_back({item.node->WorldMatrix(), m.color});
            continue;
        }
        // Members must share the very same material object, not just equal values, because the
        // whole group is drawn with one surface and one world matrix.
        const Caches::GroupKey key{item.node->Parent(), item.material};
        std::vector<std::size_t>& members = c.groups[key];
        if (members.empty()) c.groupOrder.push_back(key);
        members.push_back(i);
    }
}

void RenderSystem::DrawParentGroups() {
    Caches& c = *caches_;
    for (const Caches::GroupKey& key : c.groupOrder) {
        const std::vector<std::size_t>& members = c.groups[key];
        const Material& material = *c.items[members.front()].material;
        if (members.size() == 1 || key.first == nullptr) {
            // Alone, or at the scene root (nothing to share a space with): drawn one by one.
            for (std::size_t index : members) {
                const Caches::Item& item = c.items[index];
                const Geometry& geometry = c.GeometryOf(*item.mesh, frame_);
                backend_->DrawGeometry(geometry, item.node->WorldMatrix(), SurfaceOf(material));
                AddShapeShadow(geometry, item.node->WorldMatrix(), item.node->Parent(), material);
            }
            continue;
        }
        // A batch that does not exist yet is created empty. It then fails Matches on the member
        // count and is built below.
        Caches::Batch& batch = c.batches[key];
        batch.lastUsed = frame_;
        // Once drawn, the batch lives by its frame stamp like any other and is dropped in the
        // first drawn frame that does not use it.
        batch.waitingFor.Reset();
        if (!batch.Matches(c.items, members)) {
            batch.Rebuild(c.items, members);
            ++stats_.batchRebuilds;
        }
        // The vertices are already in the parent's space, so only the parent's matrix is applied.
        // A child at local x = 2 under an unrotated, unscaled parent at x = 10 ends up at 12.
        backend_->DrawGeometry(batch.geometry, key.first->WorldMatrix(), SurfaceOf(material));
        AddShapeShadow(batch.geometry, key.first->WorldMatrix(), key.first, material);
        ++stats_.batches;
    }
}

void RenderSystem::DrawInstancedGroups() {
    Caches& c = *caches_;
    for (auto it = c.instanced.begin(); it != c.instanced.end();) {
        Caches::InstancedGroup& group = it->second;
        if (group.instances.empty()) {  // nothing of this kind any more
            // Erasing returns the next entry, so the loop advances either here or at its end,
            // never both. This also removes keys whose mesh address may no longer be valid.
            it = c.instanced.erase(it);
            continue;
        }
        // The surface colour is unused: each instance brings its own.
        backend_->DrawInstanced(c.GeometryOf(*group.mesh, frame_), group.instances, it->first.surface.Surface());
        ++it;
    }
    for (auto it = c.impostors.begin(); it != c.impostors.end();) {
        if (it->second.empty()) {
            it = c.impostors.erase(it);
            continue;
        }
        backend_->DrawSphereImpostors(it->second, it->first.Surface());
        ++it;
    }
}

void RenderSystem::AddShapeShadow(const Geometry& geometry, const Mat4& world, const Node* parent,
                                  const Material& material) {
    // The receiving plane is given in the parent's space, so a node at the scene root casts no
    // shadow.
    if (material.castShadow != ShadowKind::Shape || !parent || !lightOn_) return;
    const ShadowPlane plane = PlaneOfSpace(parent->WorldMatrix(), material.shadowPlaneZ);
    if (!LightReaches(plane, lightDirection_)) return;
    caches_->shapeShadows.push_back({&geometry, world, FlattenOnto(plane, lightDirection_), material.shadowStrength});
}

void RenderSystem::AddBlobShadow(const Node& node, const Mesh& mesh, const Material& material) {
    Caches& c = *caches_;
    const Node* parent = node.Parent();
    if (!parent || !lightOn_) return;
    // Only the parent and the plane height are compared. If parents alternate, the plane is
    // recomputed each time, which costs work but gives the same result.
    if (parent != c.blobParent || material.shadowPlaneZ != c.blobPlaneZ) {
        c.blobParent = parent;
        c.blobPlaneZ = material.shadowPlaneZ;
        c.blobPlane = PlaneOfSpace(parent->WorldMatrix(), material.shadowPlaneZ);
    }
    const Mat4& world = node.WorldMatrix();
    const std::optional<BlobShadow> blob =
        BlobUnder(c.blobPlane, lightDirection_, Vec3(world[3]), WorldRadius(world, mesh), material.shadowStrength);
    // The colour is black and the darkness travels in alpha, as DrawBlobShadows expects. An empty
    // result means this node casts no blob.
    if (blob) c.blobShadows.push_back({blob->world, Rgba(0.0f, 0.0f, 0.0f, blob->darkness)});
}

void RenderSystem::DrawShadows() {
    Caches& c = *caches_;
    for (const Caches::ShapeShadow& shadow : c.shapeShadows) {
        backend_->DrawShadow(*shadow.geometry, shadow.world, shadow.flatten, shadow.strength);
    }
    if (!c.blobShadows.empty()) backend_->DrawBlobShadows(c.blobShadows);
}

void RenderSystem::DropUnusedCaches() {
    Caches& c = *caches_;
    const std::uint64_t frame = frame_;
    std::erase_if(c.batches, [frame](const auto& entry) {
        // The waitingFor test spares prepared batches that have not been drawn, for as long as
        // their parent lives.
        return entry.second.lastUsed != frame && !entry.second.waitingFor;
    });
    std::erase_if(c.meshes, [frame](const auto& entry) { return entry.second.lastUsed != frame; });
    // Zero counts are left alone until they clearly dominate: with 100 items, pruning starts above
    // 264 entries. Old keys are addresses that are never followed, and a new mesh at the same
    // address simply reuses the entry.
    if (c.meshUses.size() > 2 * c.items.size() + 64) {
        std::erase_if(c.meshUses, [](const auto& entry) { return entry.second == 0; });
    }
    if (c.groups.size() > 2 * c.groupOrder.size() + 64) {
        std::erase_if(c.groups, [](const auto& entry) { return entry.second.empty(); });
    }
}

void RenderSystem::TakeBackendStats() {
    // Merging happens on this side, so these two counts are saved before the back end's figures
    // replace the whole struct and are then put back.
    const int batches = stats_.batches;
    const int rebuilds = stats_.batchRebuilds;
    stats_ = backend_->Stats();
    stats_.batches = batches;
    stats_.batchRebuilds = rebuilds;
}

}  // namespace engine
