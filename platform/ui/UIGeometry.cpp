/*
 * Computes where UI rectangles lie and converts points between the local, canvas, world and screen
 * frames. LocalToParent places one rectangle in its parent's area, and LocalToCanvas multiplies
 * those steps from the outermost rectangle inwards. The corner functions carry a rectangle out to
 * the canvas or the screen, while ScreenToLocal goes the other way, by a plain inverse for an
 * overlay or by a ray through the camera. Nothing is cached here, so each call works from the
 * current nodes and rectangles.
 */
#include "platform/ui/UIGeometry.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// A 2D affine map embedded in 3D (z passes through unchanged).
Mat4 Embed(const UIMatrix& m) {
    Mat4 r(1.0f);
    // The 2D translation sits in the third column of a mat3 but in the fourth of a mat4, so column
    // 2 goes to r[3] and r[2] stays the identity z axis.
    r[0] = Vec4(m[0].x, m[0].y, 0.0f, 0.0f);
    r[1] = Vec4(m[1].x, m[1].y, 0.0f, 0.0f);
    r[3] = Vec4(m[2].x, m[2].y, 0.0f, 1.0f);
    return r;
}

// A zero x or y scale collapses the rectangle to a line or a point and makes the determinant 0;
// inverting such a map would divide by zero.
bool Invertible(const UIMatrix& m) { return std::abs(glm::determinant(m)) > 1e-12f; }

Vec2 ScreenSizeOf(const Component& c) {
    const ScreenSize& s = c.GetEngine().Screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace

UIMatrix UIGeometry::NodeScaleRotation(const Node& node) {
    const Quat& q = node.LocalRotation();
    const Vec3& s = node.LocalScale();
    // Both axes are rotated in 3D and then lose their z, which foreshortens a tilted rectangle:
    // turned 60 degrees about y, a unit x axis keeps a length of 0.5.
    const Vec3 xAxis = q * Vec3(s.x, 0.0f, 0.0f);
    const Vec3 yAxis = q * Vec3(0.0f, s.y, 0.0f);
    UIMatrix m(1.0f);
    m[0] = glm::vec3(xAxis.x, xAxis.y, 0.0f);
    m[1] = glm::vec3(yAxis.x, yAxis.y, 0.0f);
    return m;
}

UIMatrix UIGeometry::LocalToParent(const UIRect& rect, const UIRectArea& parentArea) {
    const Vec2 parentMin{parentArea.x, parentArea.y};
    const Vec2 parentSize{parentArea.width, parentArea.height};
    // The reference point lies between the two anchors at the pivot's fraction. With a parent from
    // 0 to 800, anchors 0.25 and 0.75 and pivot 0.5, x is 800 * (0.25 + 0.5 * 0.5) = 400.
    const Vec2 anchorRef =
        parentMin + parentSize * (rect.anchorMin + (rect.anchorMax - rect.anchorMin) * rect.pivot);
    const Vec2 pivotAt = anchorRef + rect.anchoredPosition;
    UIMatrix m = rect.GetNode() ? NodeScaleRotation(*rect.GetNode()) : UIMatrix(1.0f);
    // The local origin is the pivot, so the translation column is the pivot's place itself, and
    // scale and rotation turn about it.
    m[2] = glm::vec3(pivotAt, 1.0f);
    return m;
}

UIMatrix UIGeometry::LocalToCanvas(const UIRect& rect) {
    std::vector<const UIRect*> chain;
    // The chain starts with the rectangle itself, so it is not empty and back() is the outermost
    // rectangle, whose parent size stands for the canvas size.
    for (const UIRect* r = &rect; r; r = r->ParentRect()) chain.push_back(r);
    const Vec2 canvasSize = chain.back()->ParentSize();
    UIRectArea parentArea = CanvasArea(canvasSize);
    UIMatrix m(1.0f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The same two steps in the same order as in UIElementList::Visit; change both together,
        // or elements are drawn in one place and measured in another.
        m = m * LocalToParent(**it, parentArea);
        parentArea = (*it)->AreaFor({parentArea.width, parentArea.height});
    }
    return m;
}

Canvas* UIGeometry::CanvasOf(const Node& node) { return node.GetComponentInParent<Canvas>(); }

Canvas* UIGeometry::RootCanvasOf(const Node& node) {
    Canvas* found = nullptr;
    // The walk goes on to the top of the tree and overwrites the result at each canvas, so the
    // last one found is the outermost.
    for (const Node* n = &node; n; n = n->Parent()) {
        if (Canvas* c = n->GetComponent<Canvas>()) found = c;
    }
    return found;
}

Mat4 UIGeometry::CanvasToWorld(const Canvas& canvas, Vec2 canvasSize) {
    // Moves the canvas centre to the origin before the node's matrix applies: on an 800 by 600
    // canvas, (400, 300) lands on the node's position.
    const Mat4 centre = glm::translate(Mat4(1.0f), Vec3(-0.5f * canvasSize.x, -0.5f * canvasSize.y, 0.0f));
    return canvas.GetNode() ? canvas.GetNode()->WorldMatrix() * centre : centre;
}

bool UIGeometry::ScreenToLocal(const UIMatrix& localToCanvas, const Canvas* canvas, Vec2 canvasSize,
                               float scaleFactor, const Camera* camera, Vec2 screenPoint, Vec2& out) {
    if (!camera) {
        if (!Invertible(localToCanvas) || scaleFactor <= 0.0f) return false;
        // Pixels become canvas units first: at a scale factor of 1.5, screen x 960 is canvas x
        // 640.
        out = Apply(glm::inverse(localToCanvas), screenPoint / scaleFactor);
        return true;
    }
    // Cast the point through the camera onto the rectangle's plane in the world.
    const Mat4 world = (canvas ? CanvasToWorld(*canvas, canvasSize) : Mat4(1.0f)) * Embed(localToCanvas);
    const Vec2 screen = ScreenSizeOf(*camera);
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
    const Mat4 inverseViewProjection =
        glm::inverse(camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix());
    // Maps pixels to the range -1 to 1: x 1440 on a screen 1920 wide gives 0.75 * 2 - 1 = 0.5.
    const Vec2 ndc = screenPoint / screen * 2.0f - 1.0f;
    // The same screen position is unprojected at both ends of the clip depth range. The two
    // points, once divided by w, span the ray.
    Vec4 nearPoint = inverseViewProjection * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverseViewProjection * Vec4(ndc, 1.0f, 1.0f);
    if (std::abs(nearPoint.w) < 1e-12f || std::abs(farPoint.w) < 1e-12f) return false;
    const Vec3 origin = Vec3(nearPoint) / nearPoint.w;
    const Vec3 direction = Vec3(farPoint) / farPoint.w - origin;
    const Vec3 planePoint = Vec3(world[3]);
    // The normal is not normalised, because its length appears in both the numerator and the
    // denominator of t and cancels out.
    const Vec3 normal = glm::cross(Vec3(world[0]), Vec3(world[1]));
    const float denominator = glm::dot(normal, direction);
    if (std::abs(denominator) < 1e-12f) return false;
    const float t = glm::dot(normal, planePoint - origin) / denominator;
    // t is 0 at the near point and 1 at the far point. Negative values are refused, but there is
    // no upper bound, so a plane beyond the far point can still be hit.
    if (t < 0.0f) return false;
    const Vec3 hit = origin + direction * t;
    if (std::abs(glm::determinant(world)) < 1e-12f) return false;
    const Vec4 local = glm::inverse(world) * Vec4(hit, 1.0f);
    out = {local.x, local.y};
    return true;
}

bool UIGeometry::ScreenPointToLocalPointInRectangle(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                                                    Vec2& out) {
    const Node* node = rect.GetNode();
    if (!node) return false;
    const Canvas* canvas = RootCanvasOf(*node);
    // Without a canvas the screen itself serves as one, at a scale of 1, so canvas units equal
    // pixels.
    const Vec2 canvasSize = canvas ? canvas->CurrentSize() : ScreenSizeOf(rect);
    const float scale = canvas ? canvas->CurrentScaleFactor() : 1.0f;
    return ScreenToLocal(LocalToCanvas(rect), canvas, canvasSize, scale, camera, screenPoint, out);
}

std::array<Vec2, 4> UIGeometry::CanvasCorners(const UIRect& rect) {
    const UIRectArea a = rect.Rect();
    const UIMatrix m = LocalToCanvas(rect);
    return {Apply(m, {a.x, a.y}), Apply(m, {a.x, a.y + a.height}), Apply(m, {a.x + a.width, a.y + a.height}),
            Apply(m, {a.x + a.width, a.y})};
}

std::array<Vec2, 4> UIGeometry::ScreenCorners(const UIRect& rect) {
    std::array<Vec2, 4> corners = CanvasCorners(rect);
    const Canvas* canvas = rect.GetNode() ? RootCanvasOf(*rect.GetNode()) : nullptr;
    if (!canvas) return corners;
    if (canvas->camera) {
        // The corners are in the canvas frame, so they must go through the world before the camera
        // can project them.
        const Mat4 world = CanvasToWorld(*canvas, canvas->CurrentSize());
        for (Vec2& c : corners) {
            const Vec3 s = canvas->camera->WorldToScreenPoint(Vec3(world * Vec4(c, 0.0f, 1.0f)));
            c = {s.x, s.y};
        }
        return corners;
    }
    const float scale = canvas->CurrentScaleFactor();
    for (Vec2& c : corners) c *= scale;
    return corners;
}

}  // namespace engine
