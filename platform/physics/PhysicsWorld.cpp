#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HullShrink.h"
#include "platform/physics/InsertionOrderedMap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {

// Collision groups: static geometry meets only moving bodies; triggers see dynamic and kinematic
// bodies; kinematic bodies push dynamic ones.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kDynamicGroup | kKinematicGroup;

constexpr float kDegToRad = 0.017453292519943295f;

// A hull shrinks by at most this fraction of its centre's distance to its nearest face, so thin
// pieces keep their shape (the rest of the margin is dropped).
constexpr float kHullShrinkClamp = 0.25f;

// What a Bullet object stands for (its user index); the user pointer is the owner record.
enum OwnerKind : int { kOwnerGroup = 1, kOwnerBody = 2, kOwnerTrigger = 3 };

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

btTransform PoseOf(const Node& node) {
    return btTransform(ToBt(node.WorldRotation()), ToBt(node.WorldPosition()));
}

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Damping per second as Bullet applies it (v *= (1 - d)^dt) from a drag coefficient that slows
// a body like v' = -drag * v.
float DampingFromDrag(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }

}  // namespace

struct PhysicsWorld::Impl {
    struct Group;
    struct Body;

    enum class Role { None, Static, Trigger, Body };

    // One collider's physics state, kept from its first registration until it is destroyed.
    struct Part {
        Collider* collider = nullptr;
        std::uint32_t id = 0;
        bool registered = false;
        bool roleDirty = false;
        std::size_t dirtySlot = 0;   // index in dirtyParts while roleDirty
        std::size_t memberSlot = 0;  // index in group->members while in a group
        Role role = Role::None;
        Group* group = nullptr;
        Body* body = nullptr;

        std::unique_ptr<btCollisionShape> shape;  // none: collides with nothing (empty mesh)
        Vec3 offset{0.0f};                        // shape centre in the node's axes, scaled
        // What the shape was built from.
        std::array<float, 6> params{};
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        Vec3 builtScale{0.0f};
        bool built = false;
        bool builtAsTrigger = false;

        Vec3 scale{1.0f};
        std::uint64_t scaleVersion = 0;
        std::uint64_t poseVersion = 0;
        Vec3 seenLocalPos{0.0f};
        Quat seenLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
        int childIndex = -1;

        std::unique_ptr<btCollisionObject> triggerObject;
        bool triggerInWorld = false;
        bool warnedConcave = false;
    };

    // Static colliders sharing a parent node, merged into one compound object.
    struct Group {
        Node* anchor = nullptr;  // nullptr: the scene root
        Ref<Node> anchorRef;
        std::unique_ptr<btCompoundShape> compound;
        btCollisionObject object;
        std::vector<Part*> members;  // a leaving member's slot is emptied, compacted before the rebuild
        std::size_t holes = 0;
        bool rebuild = true;
        bool inWorld = false;
        std::uint64_t seenVersion = 0;
    };

    struct Body {
        RigidBody* rigidBody = nullptr;
        bool registered = false;
        bool rebuild = true;
        std::unique_ptr<btRigidBody> rb;
        std::unique_ptr<btCompoundShape> compound;
        btEmptyShape empty;
        std::vector<Part*> parts;
        bool inWorld = false;
        bool kinematicApplied = false;
        float massApplied = -1.0f, dragApplied = -1.0f, angularDragApplied = -1.0f;
        std::uint64_t writtenVersion = 0;
    };

    explicit Impl(const PhysicsSettings& s) : settings(s) {
        world.setGravity(ToBt(settings.gravity));
        world.getSolverInfo().m_numIterations = settings.solverIterations;
    }

    ~Impl() {
        for (Group& g : groups) {
            if (g.inWorld) world.removeCollisionObject(&g.object);
        }
        for (Body& b : bodies) {
            if (b.inWorld) world.removeRigidBody(b.rb.get());
            b.rigidBody->world_ = nullptr;
        }
        for (Part& p : parts) {
            if (p.triggerInWorld) world.removeCollisionObject(p.triggerObject.get());
            p.collider->world_ = nullptr;
        }
    }

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // In registration order, which is the order Bullet receives and updates their objects in.
    InsertionOrderedMap<Collider, Part> parts;
    InsertionOrderedMap<RigidBody, Body> bodies;
    InsertionOrderedMap<Node, Group> groups;  // by anchor; nullptr is the scene root
    std::vector<Part*> dirtyParts;
    bool structureDirty = false;
    std::uint32_t nextId = 1;

    std::unordered_set<std::uint64_t> insidePairs;  // (trigger id << 32) | other id

    // Scratch of BuildHull, kept to spare an allocation per piece.
    std::vector<Vec3> scaledPoints;
    ShrunkHull shrunkHull;

    // ---- registration ---------------------------------------------------------------------------

    Part& PartOf(Collider& c) {
        return parts.FindOrAdd(&c, [&] {
            auto p = std::make_unique<Part>();
            p->collider = &c;
            p->id = nextId++;
            return p;
        });
    }

    Body& BodyOf(RigidBody& r) {
        return bodies.FindOrAdd(&r, [&] {
            auto b = std::make_unique<Body>();
            b->rigidBody = &r;
            return b;
        });
    }

    Body* FindBody(const RigidBody& r) const {
        return bodies.Find(&r);
    }

    void MarkRole(Part& p) {
        if (!p.roleDirty) {
            p.roleDirty = true;
            p.dirtySlot = dirtyParts.size();
            dirtyParts.push_back(&p);
        }
        structureDirty = true;
    }

    void MarkNodeColliders(Node& node) {
        for (Collider* c : node.GetComponents<Collider>()) {
            if (Part* p = parts.Find(c)) MarkRole(*p);
        }
    }

    // ---- shapes ---------------------------------------------------------------------------------

    // Reads the collider's fields; true when the shape must be rebuilt.
    bool ReadShapeInputs(Part& p, std::array<float, 6>& params, const Mesh*& mesh, std::uint64_t& meshVersion) {
        params.fill(0.0f);
        mesh = nullptr;
        meshVersion = 0;
        switch (p.collider->GetKind()) {
            case Collider::Kind::Sphere: {
                auto* s = static_cast<SphereCollider*>(p.collider);
                params = {s->radius, s->center.x, s->center.y, s->center.z, 0.0f, 0.0f};
                break;
            }
            case Collider::Kind::Box: {
                auto* b = static_cast<BoxCollider*>(p.collider);
                params = {b->size.x, b->size.y, b->size.z, b->center.x, b->center.y, b->center.z};
                break;
            }
            case Collider::Kind::Mesh: {
                auto* m = static_cast<MeshCollider*>(p.collider);
                mesh = m->mesh.get();
                meshVersion = mesh ? mesh->Version() : 0;
                if (!m->convex && !p.warnedConcave) {
                    p.warnedConcave = true;
                    Log::Warning("[PhysicsWorld] MeshCollider on \"" + p.collider->GetNode()->Name() +
                                 "\" is not convex; its convex hull is used.");
                }
                break;
            }
        }
        return !p.built || params != p.params || mesh != p.mesh || meshVersion != p.meshVersion ||
               p.scale != p.builtScale;
    }

    void BuildShape(Part& p) {
        p.shape.reset();
        p.offset = Vec3(0.0f);
        const Vec3 scale = p.scale;
        switch (p.collider->GetKind()) {
            case Collider::Kind::Sphere: {
                auto* s = static_cast<SphereCollider*>(p.collider);
                p.shape = std::make_unique<btSphereShape>(std::fabs(s->radius) * MaxAbs(scale));
                p.offset = s->center * scale;
                break;
            }
            case Collider::Kind::Box: {
                auto* b = static_cast<BoxCollider*>(p.collider);
                const Vec3 half = glm::abs(b->size * scale) * 0.5f;
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                // The box keeps its outer size; a thin box needs a margin smaller than its half-depth.
                const float thinnest = std::min({half.x, half.y, half.z});
                box->setMargin(std::min(box->getMargin(), std::max(thinnest * 0.5f, 0.0f)));
                p.shape = std::move(box);
                p.offset = b->center * scale;
                break;
            }
            case Collider::Kind::Mesh: {
                auto* m = static_cast<MeshCollider*>(p.collider);
                if (!m->mesh || m->mesh->Vertices().size() < 4) break;
                p.shape = BuildHull(m->mesh->Vertices(), scale);
                break;
            }
        }
    }

    // The convex hull of the points, shrunk by the margin so that hull plus margin is the mesh.
    // Box-like hulls (every corner on three faces, as wall pieces are) shrink exactly by moving
    // their face planes; anything else goes through Bullet's general hull computation.
    std::unique_ptr<btCollisionShape> BuildHull(const std::vector<Vec3>& vertices, const Vec3& scale) {
        scaledPoints.clear();
        for (const Vec3& v : vertices) scaledPoints.push_back(v * scale);
        if (ShrinkSimpleHull(scaledPoints, settings.hullMargin, kHullShrinkClamp, shrunkHull)) {
            return MakeHullShape(shrunkHull.corners, shrunkHull.margin);
        }
        btConvexHullComputer hull;
        const int count = static_cast<int>(scaledPoints.size());
        const float* coords = &scaledPoints[0].x;
        btScalar shrunk = hull.compute(coords, sizeof(Vec3), count, settings.hullMargin, kHullShrinkClamp);
        if (shrunk < 0.0f || hull.vertices.size() < 4) {
            // A flat or degenerate point set: keep its points as they are with a hairline margin.
            hull.compute(coords, sizeof(Vec3), count, 0.0f, 0.0f);
            shrunk = 0.0f;
        }
        if (hull.vertices.size() == 0) return nullptr;
        shrunkHull.corners.clear();
        for (int i = 0; i < hull.vertices.size(); ++i) shrunkHull.corners.push_back(FromBt(hull.vertices[i]));
        return MakeHullShape(shrunkHull.corners, shrunk);
    }

    static std::unique_ptr<btCollisionShape> MakeHullShape(const std::vector<Vec3>& points, btScalar margin) {
        std::array<btVector3, 64> local;
        std::vector<btVector3> heap;
        btVector3* out = local.data();
        if (points.size() > local.size()) {
            heap.resize(points.size());
            out = heap.data();
        }
        for (std::size_t i = 0; i < points.size(); ++i) out[i] = ToBt(points[i]);
        auto shape = std::make_unique<btConvexHullShape>(&out[0].x(), static_cast<int>(points.size()), sizeof(btVector3));
        shape->setMargin(std::max<btScalar>(margin, 0.001f));
        shape->recalcLocalAabb();  // the cached bounds include the margin
        return shape;
    }

    // Bullet must not hold a shape while it is replaced: its owner leaves the world until rebuilt.
    void LeaveWorldBeforeShapeChange(Part& p) {
        if (p.group && p.group->inWorld) {
            world.removeCollisionObject(&p.group->object);
            p.group->inWorld = false;
        }
        if (p.body && p.body->inWorld) {
            RigidBody& r = *p.body->rigidBody;
            r.velocity_ = FromBt(p.body->rb->getLinearVelocity());
            r.angularVelocity_ = FromBt(p.body->rb->getAngularVelocity()) / kDegToRad;
            world.removeRigidBody(p.body->rb.get());
            p.body->inWorld = false;
        }
        if (p.triggerInWorld) {
            world.removeCollisionObject(p.triggerObject.get());
            p.triggerInWorld = false;
        }
    }

    void ShapeChanged(Part& p) {
        if (p.group) {
            p.group->rebuild = true;
            structureDirty = true;
        }
        if (p.body) {
            p.body->rebuild = true;
            structureDirty = true;
        }
        if (p.role == Role::Trigger) MarkRole(p);
    }

    // Refreshes scales and shapes from the colliders' fields and notices changes of role.
    void SyncShapes() {
        for (Part& p : parts) {
            if (!p.registered) continue;
            Node& node = *p.collider->GetNode();
            const std::uint64_t version = node.TransformVersion();
            if (version != p.scaleVersion) {
                p.scaleVersion = version;
                p.scale = node.LossyScale();
                if (p.role == Role::Static && p.group->anchor != node.Parent()) MarkRole(p);
            }
            if (p.collider->isTrigger != p.builtAsTrigger) MarkRole(p);
            std::array<float, 6> params;
            const Mesh* mesh;
            std::uint64_t meshVersion;
            if (ReadShapeInputs(p, params, mesh, meshVersion)) {
                p.params = params;
                p.mesh = mesh;
                p.meshVersion = meshVersion;
                p.builtScale = p.scale;
                p.built = true;
                LeaveWorldBeforeShapeChange(p);
                BuildShape(p);
                ShapeChanged(p);
            }
        }
    }

    // ---- roles ----------------------------------------------------------------------------------

    // Takes the part out of its owner. The owner leaves Bullet at once (it may hold the part's
    // shape, which can be freed before the next step) and is rebuilt at the next step.
    void Detach(Part& p) {
        if (p.group) {
            if (p.group->inWorld) {
                world.removeCollisionObject(&p.group->object);
                p.group->inWorld = false;
            }
            // Emptied in constant time: a cleared level drops hundreds of members of one group.
            p.group->members[p.memberSlot] = nullptr;
            ++p.group->holes;
            p.group->rebuild = true;
            p.group = nullptr;
            structureDirty = true;
        }
        if (p.body) {
            if (p.body->inWorld) {
                RigidBody& r = *p.body->rigidBody;
                r.velocity_ = FromBt(p.body->rb->getLinearVelocity());
                r.angularVelocity_ = FromBt(p.body->rb->getAngularVelocity()) / kDegToRad;
                world.removeRigidBody(p.body->rb.get());
                p.body->inWorld = false;
            }
            auto& m = p.body->parts;
            m.erase(std::remove(m.begin(), m.end(), &p), m.end());
            p.body->rebuild = true;
            p.body = nullptr;
            structureDirty = true;
        }
        if (p.triggerInWorld) {
            world.removeCollisionObject(p.triggerObject.get());
            p.triggerInWorld = false;
        }
        p.role = Role::None;
        p.childIndex = -1;
    }

    void ResolveRole(Part& p) {
        p.roleDirty = false;
        Node& node = *p.collider->GetNode();
        Role want = Role::None;
        Body* body = nullptr;
        Node* anchor = nullptr;
        if (p.registered) {
            if (p.collider->isTrigger) {
                want = Role::Trigger;
            } else {
                RigidBody* rb = node.GetComponent<RigidBody>();
                Body* b = rb ? FindBody(*rb) : nullptr;
                if (b && b->registered) {
                    want = Role::Body;
                    body = b;
                } else {
                    want = Role::Static;
                    anchor = node.Parent();
                }
            }
        }
        if (want == p.role && body == p.body && (want != Role::Static || p.group->anchor == anchor) &&
            want != Role::Trigger) {
            return;
        }
        Detach(p);
        p.role = want;
        p.builtAsTrigger = p.collider->isTrigger;
        switch (want) {
            case Role::None:
                break;
            case Role::Static: {
                p.group = &groups.FindOrAdd(anchor, [&] {
                    auto g = std::make_unique<Group>();
                    g->anchor = anchor;
                    g->anchorRef = Ref<Node>(anchor);
                    g->object.setUserIndex(kOwnerGroup);
                    g->object.setUserPointer(g.get());
                    return g;
                });
                p.memberSlot = p.group->members.size();
                p.group->members.push_back(&p);
                p.group->rebuild = true;
                break;
            }
            case Role::Body:
                p.body = body;
                body->parts.push_back(&p);
                body->rebuild = true;
                break;
            case Role::Trigger: {
                if (!p.triggerObject) {
                    p.triggerObject = std::make_unique<btCollisionObject>();
                    p.triggerObject->setUserIndex(kOwnerTrigger);
                    p.triggerObject->setUserPointer(&p);
                    p.triggerObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
                }
                if (p.shape) {
                    p.triggerObject->setCollisionShape(p.shape.get());
                    p.triggerObject->setWorldTransform(TriggerPose(p));
                    world.addCollisionObject(p.triggerObject.get(), kTriggerGroup, kTriggerMask);
                    p.triggerInWorld = true;
                }
                p.poseVersion = node.TransformVersion();
                break;
            }
        }
    }

    btTransform TriggerPose(const Part& p) const {
        btTransform t = PoseOf(*p.collider->GetNode());
        t.setOrigin(t * ToBt(p.offset));
        return t;
    }

    // The member's placement inside its group: its local pose with the anchor's scale applied.
    btTransform MemberTransform(Part& p, const Vec3& anchorScale) {
        const Node& node = *p.collider->GetNode();
        p.seenLocalPos = node.LocalPosition();
        p.seenLocalRot = node.LocalRotation();
        const Vec3 origin = anchorScale * p.seenLocalPos + p.seenLocalRot * p.offset;
        return btTransform(ToBt(p.seenLocalRot), ToBt(origin));
    }

    static Vec3 AnchorScale(const Group& g) { return g.anchor ? g.anchor->LossyScale() : Vec3(1.0f); }
    static btTransform AnchorPose(const Group& g) { return g.anchor ? PoseOf(*g.anchor) : btTransform::getIdentity(); }

    static void Compact(Group& g) {
        auto& m = g.members;
        m.erase(std::remove(m.begin(), m.end(), nullptr), m.end());
        for (std::size_t i = 0; i < m.size(); ++i) m[i]->memberSlot = i;
        g.holes = 0;
    }

    void RebuildGroup(Group& g) {
        g.rebuild = false;
        if (g.inWorld) {
            world.removeCollisionObject(&g.object);
            g.inWorld = false;
        }
        g.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(g.members.size()));
        const Vec3 anchorScale = AnchorScale(g);
        int index = 0;
        for (Part* p : g.members) {
            p->childIndex = -1;
            if (!p->shape) continue;
            g.compound->addChildShape(MemberTransform(*p, anchorScale), p->shape.get());
            p->childIndex = index++;
            p->poseVersion = p->collider->GetNode()->TransformVersion();
        }
        if (index == 0) return;
        const Collider& first = *g.members.front()->collider;
        g.object.setCollisionShape(g.compound.get());
        g.object.setFriction(first.friction);
        g.object.setRestitution(first.bounciness);
        g.object.setWorldTransform(AnchorPose(g));
        g.seenVersion = g.anchor ? g.anchor->TransformVersion() : 0;
        world.addCollisionObject(&g.object, kStaticGroup, kStaticMask);
        g.inWorld = true;
    }

    void ApplyBodyProperties(Body& b) {
        RigidBody& r = *b.rigidBody;
        btRigidBody& rb = *b.rb;
        const bool kinematic = r.IsKinematic();
        const float mass = std::max(r.mass, 1e-4f);
        if (kinematic) {
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                 ~btCollisionObject::CF_STATIC_OBJECT);
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            btVector3 inertia(0, 0, 0);
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            rb.setCollisionFlags(rb.getCollisionFlags() &
                                 ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0.0f);
        }
        rb.updateInertiaTensor();
        rb.setDamping(DampingFromDrag(r.drag), DampingFromDrag(r.angularDrag));
        b.massApplied = r.mass;
        b.dragApplied = r.drag;
        b.angularDragApplied = r.angularDrag;
        b.kinematicApplied = kinematic;
    }

    void RebuildBody(Body& b) {
        b.rebuild = false;
        RigidBody& r = *b.rigidBody;
        if (b.inWorld) {
            r.velocity_ = FromBt(b.rb->getLinearVelocity());
            r.angularVelocity_ = FromBt(b.rb->getAngularVelocity()) / kDegToRad;
            world.removeRigidBody(b.rb.get());
            b.inWorld = false;
        }
        if (!b.registered) return;
        std::vector<Part*> solid;
        for (Part* p : b.parts) {
            if (p->shape) solid.push_back(p);
        }
        if (solid.empty()) return;  // without a collider the body takes part in nothing

        btCollisionShape* shape = nullptr;
        if (solid.size() == 1 && solid.front()->offset == Vec3(0.0f)) {
            shape = solid.front()->shape.get();
            b.compound.reset();
        } else {
            b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
            for (Part* p : solid) {
                b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(p->offset)), p->shape.get());
            }
            shape = b.compound.get();
        }
        if (!b.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
            b.rb = std::make_unique<btRigidBody>(info);
            b.rb->setUserIndex(kOwnerBody);
            b.rb->setUserPointer(&b);
        } else {
            b.rb->setCollisionShape(shape);
        }
        const bool wasKinematic = b.kinematicApplied;
        ApplyBodyProperties(b);
        if (wasKinematic && !b.kinematicApplied) {
            r.velocity_ = Vec3(0.0f);  // a body handed back to physics starts from rest
            r.angularVelocity_ = Vec3(0.0f);
        }
        const Collider& first = *solid.front()->collider;
        b.rb->setFriction(first.friction);
        b.rb->setRestitution(first.bounciness);
        // Fast small spheres sweep instead of jumping through thin walls.
        if (first.GetKind() == Collider::Kind::Sphere) {
            const float radius = static_cast<btSphereShape*>(solid.front()->shape.get())->getRadius();
            b.rb->setCcdMotionThreshold(radius * settings.ccdRadiusFraction);
            b.rb->setCcdSweptSphereRadius(radius * 0.9f);
        } else {
            b.rb->setCcdMotionThreshold(0.0f);
        }
        Node& node = *r.GetNode();
        const btTransform pose = PoseOf(node);
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        b.rb->setLinearVelocity(b.kinematicApplied ? btVector3(0, 0, 0) : ToBt(r.velocity_));
        b.rb->setAngularVelocity(b.kinematicApplied ? btVector3(0, 0, 0) : ToBt(r.angularVelocity_ * kDegToRad));
        b.rb->clearForces();
        if (b.kinematicApplied) {
            world.addRigidBody(b.rb.get(), kKinematicGroup, kKinematicMask);
        } else {
            world.addRigidBody(b.rb.get(), kDynamicGroup, kDynamicMask);
            b.rb->setGravity(world.getGravity());
        }
        b.inWorld = true;
        b.writtenVersion = node.TransformVersion();
    }

    void ResolveStructure() {
        if (!structureDirty) return;
        structureDirty = false;
        // Roles may mark more parts dirty while resolving; take the list by index.
        for (std::size_t i = 0; i < dirtyParts.size(); ++i) {
            Part* p = dirtyParts[i];
            if (p) ResolveRole(*p);
        }
        dirtyParts.clear();
        for (Group& g : groups) {
            if (g.holes > 0) Compact(g);
            // An emptied group is dropped before any rebuild: its anchor node may be gone already.
            if (g.members.empty()) {
                if (g.inWorld) world.removeCollisionObject(&g.object);
                groups.Erase(g.anchor);  // leaves a hole: the loop goes on safely
                continue;
            }
            if (g.rebuild) RebuildGroup(g);
        }
        groups.Compact();
        for (Body& b : bodies) {
            if (b.rebuild) RebuildBody(b);
        }
    }

    // ---- poses ----------------------------------------------------------------------------------

    void WakeSleepersNear(const btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        for (Body& b : bodies) {
            if (!b.inWorld || b.kinematicApplied || b.rb->isActive()) continue;
            btVector3 blo, bhi;
            b.rb->getAabb(blo, bhi);
            if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b.rb->activate(true);
        }
    }

    void PushPoses() {
        for (Group& g : groups) {
            if (!g.inWorld || !g.anchor) continue;
            const std::uint64_t version = g.anchor->TransformVersion();
            if (version == g.seenVersion) continue;
            g.seenVersion = version;
            g.object.setWorldTransform(AnchorPose(g));
            const Vec3 anchorScale = AnchorScale(g);
            bool childMoved = false;
            for (Part* p : g.members) {
                if (p->childIndex < 0) continue;
                const Node& node = *p->collider->GetNode();
                const std::uint64_t v = node.TransformVersion();
                if (v == p->poseVersion) continue;
                p->poseVersion = v;
                if (node.LocalPosition() == p->seenLocalPos && node.LocalRotation() == p->seenLocalRot) continue;
                g.compound->updateChildTransform(p->childIndex, MemberTransform(*p, anchorScale), false);
                childMoved = true;
            }
            if (childMoved) g.compound->recalculateLocalAabb();
            WakeSleepersNear(g.object);
        }
        for (Body& b : bodies) {
            if (!b.inWorld) continue;
            RigidBody& r = *b.rigidBody;
            if (r.mass != b.massApplied || r.drag != b.dragApplied || r.angularDrag != b.angularDragApplied) {
                ApplyBodyProperties(b);
            }
            Node& node = *r.GetNode();
            const std::uint64_t version = node.TransformVersion();
            if (version == b.writtenVersion) continue;
            b.writtenVersion = version;
            const btTransform pose = PoseOf(node);
            b.rb->setWorldTransform(pose);
            b.rb->setInterpolationWorldTransform(pose);
            if (!b.kinematicApplied) b.rb->activate(true);
        }
        for (Part& p : parts) {
            if (!p.triggerInWorld) continue;
            const std::uint64_t version = p.collider->GetNode()->TransformVersion();
            if (version == p.poseVersion) continue;
            p.poseVersion = version;
            p.triggerObject->setWorldTransform(TriggerPose(p));
        }
    }

    void WriteBack() {
        for (Body& b : bodies) {
            if (!b.inWorld || b.kinematicApplied || !b.rb->isActive()) continue;
            Node& node = *b.rigidBody->GetNode();
            const btTransform& t = b.rb->getWorldTransform();
            node.SetWorldPosition(FromBt(t.getOrigin()));
            node.SetWorldRotation(glm::normalize(FromBt(t.getRotation())));
            b.writtenVersion = node.TransformVersion();
        }
    }

    // ---- triggers -------------------------------------------------------------------------------

    // The collider of a body that touched something, from a contact's child index.
    static Part* BodyPartFor(Body& b, int childIndex) {
        std::vector<Part*> solid;
        for (Part* p : b.parts) {
            if (p->shape) solid.push_back(p);
        }
        if (solid.empty()) return nullptr;
        if (b.compound && childIndex >= 0 && childIndex < static_cast<int>(solid.size())) return solid[childIndex];
        return solid.front();
    }

    struct Entry {
        Ref<Node> triggerNode;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    std::vector<Entry> CollectTriggerEntries() {
        std::unordered_set<std::uint64_t> now;
        std::vector<Entry> entries;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            bool aIsTrigger = a->getUserIndex() == kOwnerTrigger;
            bool bIsTrigger = b->getUserIndex() == kOwnerTrigger;
            if (aIsTrigger == bIsTrigger) continue;
            const btCollisionObject* other = aIsTrigger ? b : a;
            if (other->getUserIndex() != kOwnerBody) continue;
            int touching = -2;
            for (int k = 0; k < m->getNumContacts() && touching == -2; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() <= 0.0f) touching = aIsTrigger ? pt.m_index1 : pt.m_index0;
            }
            if (touching == -2) continue;  // near, not overlapping
            Part* trigger = static_cast<Part*>((aIsTrigger ? a : b)->getUserPointer());
            Part* part = BodyPartFor(*static_cast<Body*>(other->getUserPointer()), touching);
            if (!part) continue;
            const std::uint64_t key = (static_cast<std::uint64_t>(trigger->id) << 32) | part->id;
            if (!now.insert(key).second) continue;
            if (insidePairs.count(key) == 0) {
                entries.push_back({Ref<Node>(trigger->collider->GetNode()), Ref<Collider>(trigger->collider),
                                   Ref<Collider>(part->collider)});
            }
        }
        insidePairs = std::move(now);
        return entries;
    }

    void DropPairsOf(const Part& p) {
        for (auto it = insidePairs.begin(); it != insidePairs.end();) {
            const std::uint32_t t = static_cast<std::uint32_t>(*it >> 32);
            const std::uint32_t o = static_cast<std::uint32_t>(*it & 0xffffffffu);
            it = (t == p.id || o == p.id) ? insidePairs.erase(it) : std::next(it);
        }
    }
};

// ---- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings_)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Install(Engine& engine, PhysicsSettings settings) {
    if (PhysicsWorld* existing = Of(engine)) return *existing;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>(settings));
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    settings_.gravity = gravity;
    impl_->settings.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (Impl::Body& b : impl_->bodies) {
        if (b.inWorld && !b.kinematicApplied) {
            b.rb->setGravity(ToBt(gravity));
            b.rb->activate(true);
        }
    }
}

void PhysicsWorld::FixedStep(Engine& engine, float stepSeconds) {
    Impl& w = *impl_;
    // Close the holes left by destroyed colliders and bodies while nothing is iterating them.
    w.parts.Compact();
    w.bodies.Compact();
    w.SyncShapes();
    w.ResolveStructure();
    w.PushPoses();
    w.world.stepSimulation(stepSeconds, 0, stepSeconds);
    w.WriteBack();
    std::vector<Impl::Entry> entries = w.CollectTriggerEntries();
    Scene& scene = engine.GetScene();
    for (Impl::Entry& e : entries) {
        Node* node = e.triggerNode.Get();
        Collider* trigger = e.trigger.Get();
        Collider* other = e.other.Get();
        // An earlier call-out of this step may have switched either side off.
        if (!node || !trigger || !other || !trigger->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
        scene.DeliverTriggerEnter(*node, *other);
    }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    const Vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int childIndex = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return f;
        }
    } cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on hull faces
    cb.m_collisionFilterGroup = kDynamicGroup;
    cb.m_collisionFilterMask = kDynamicGroup | kStaticGroup | kKinematicGroup;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;

    hit = {};
    const btCollisionObject* object = cb.m_collisionObject;
    if (object->getUserIndex() == kOwnerGroup) {
        auto* g = static_cast<Impl::Group*>(object->getUserPointer());
        for (Impl::Part* p : g->members) {
            if (p && p->childIndex == cb.childIndex) hit.collider = p->collider;
        }
    } else if (object->getUserIndex() == kOwnerBody) {
        if (Impl::Part* p = Impl::BodyPartFor(*static_cast<Impl::Body*>(object->getUserPointer()), cb.childIndex)) {
            hit.collider = p->collider;
        }
    }
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

PhysicsWorld::Counts PhysicsWorld::GetCounts() const {
    Counts c;
    c.worldObjects = impl_->world.getNumCollisionObjects();
    for (const Impl::Group& g : impl_->groups) c.staticGroups += g.inWorld ? 1 : 0;
    for (const Impl::Body& b : impl_->bodies) c.bodies += b.inWorld ? 1 : 0;
    for (const Impl::Part& p : impl_->parts) c.triggers += p.triggerInWorld ? 1 : 0;
    return c;
}

void PhysicsWorld::Register(Collider& collider) {
    collider.world_ = this;
    Impl::Part& p = impl_->PartOf(collider);
    p.registered = true;
    impl_->MarkRole(p);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Impl::Part* found = impl_->parts.Find(&collider);
    if (!found) return;
    Impl::Part& p = *found;
    p.registered = false;
    // Leave the world now: a collider switched off inside a call-out must touch nothing more.
    impl_->Detach(p);
    impl_->DropPairsOf(p);
    impl_->MarkRole(p);
}

void PhysicsWorld::Forget(Collider& collider) {
    Impl::Part* found = impl_->parts.Find(&collider);
    if (!found) return;
    Impl::Part& p = *found;
    impl_->Detach(p);
    impl_->DropPairsOf(p);
    if (p.roleDirty) impl_->dirtyParts[p.dirtySlot] = nullptr;
    // Groups and bodies that held it rebuild at the next step, before Bullet sees them again.
    impl_->parts.Erase(&collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::Register(RigidBody& body) {
    body.world_ = this;
    Impl::Body& b = impl_->BodyOf(body);
    b.registered = true;
    b.rebuild = true;
    impl_->structureDirty = true;
    impl_->MarkNodeColliders(*body.GetNode());
}

void PhysicsWorld::Unregister(RigidBody& body) {
    Impl::Body* b = impl_->FindBody(body);
    if (!b) return;
    b->registered = false;
    if (b->inWorld) {
        impl_->world.removeRigidBody(b->rb.get());
        b->inWorld = false;
    }
    // Out of the world it forgets its motion: when it comes back it starts from rest.
    body.velocity_ = Vec3(0.0f);
    body.angularVelocity_ = Vec3(0.0f);
    b->rebuild = true;
    impl_->structureDirty = true;
    impl_->MarkNodeColliders(*body.GetNode());
}

void PhysicsWorld::Forget(RigidBody& body) {
    Impl::Body* found = impl_->bodies.Find(&body);
    if (!found) return;
    Impl::Body& b = *found;
    if (b.inWorld) impl_->world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    for (Impl::Part* p : std::vector<Impl::Part*>(b.parts)) {
        impl_->Detach(*p);
        impl_->MarkRole(*p);
    }
    impl_->bodies.Erase(&body);
    body.world_ = nullptr;
}

void PhysicsWorld::OnKinematicChanged(RigidBody& body) {
    Impl::Body* b = impl_->FindBody(body);
    if (!b) return;
    b->rebuild = true;
    impl_->structureDirty = true;
}

Vec3 PhysicsWorld::VelocityOf(const RigidBody& body, bool angular) const {
    const Impl::Body* b = impl_->FindBody(body);
    if (!b || !b->inWorld) return angular ? body.angularVelocity_ : body.velocity_;
    return angular ? FromBt(b->rb->getAngularVelocity()) / kDegToRad : FromBt(b->rb->getLinearVelocity());
}

void PhysicsWorld::SetVelocityOf(RigidBody& body, const Vec3& value, bool angular) {
    Impl::Body* b = impl_->FindBody(body);
    if (!b || !b->inWorld || b->kinematicApplied) return;
    if (angular) {
        b->rb->setAngularVelocity(ToBt(value * kDegToRad));
    } else {
        b->rb->setLinearVelocity(ToBt(value));
    }
    b->rb->activate(true);
}

}  // namespace engine
