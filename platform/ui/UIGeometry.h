#pragma once
// The placement math of UI rectangles as plain functions.
//
// Frames: a rectangle's local frame has its origin at its pivot (canvas units before its own
// scale and rotation). Its parent frame is the parent rectangle's local frame, or the canvas
// frame (origin bottom-left) for a top-level rectangle. An overlay canvas maps to the screen by
// its scale factor alone (screen pixels, origin bottom-left, y up); a canvas with a camera is
// placed in the world by its node and projected through that camera.
// Nodes without a UIRect between two rectangles are passed through: they neither move nor size
// what lies under them.

#include <array>

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace engine {

class Camera;
class Canvas;
class Node;

// A 2D affine map in homogeneous form (column-major, like glm: m * vec3(x, y, 1)).
using UIMatrix = glm::mat3;

class UIGeometry {
public:
    // Local -> parent frame of `rect`, for a parent area `parentArea` (in the parent's frame):
    // translation to the pivot's place (anchors + anchored position), then the node's local
    // rotation (projected onto the canvas plane) and its local x/y scale.
    static UIMatrix LocalToParent(const UIRect& rect, const UIRectArea& parentArea);
    // The node's local scale and rotation as a 2D linear map (the part of LocalToParent that
    // does not depend on layout).
    static UIMatrix NodeScaleRotation(const Node& node);
    // Local -> canvas frame, composed up the chain of rectangles from the current layout.
    static UIMatrix LocalToCanvas(const UIRect& rect);
    // The canvas frame's own area (origin bottom-left).
    static UIRectArea CanvasArea(Vec2 canvasSize) { return {0.0f, 0.0f, canvasSize.x, canvasSize.y}; }

    // The nearest canvas at or above the node, or nullptr.
    static Canvas* CanvasOf(const Node& node);
    // The root canvas (the top-most one) at or above the node, or nullptr.
    static Canvas* RootCanvasOf(const Node& node);

    // Canvas frame -> world for a canvas with a camera: its centre at the node's origin.
    static Mat4 CanvasToWorld(const Canvas& canvas, Vec2 canvasSize);

    // Converts a screen point (pixels, origin bottom-left) to `rect`'s local frame. camera is
    // nullptr for a screen-overlay canvas; otherwise the canvas is taken as placed in the world
    // and the point is cast through the camera onto the rectangle's plane. False (out unchanged)
    // when the rectangle is degenerate (a zero scale), the ray misses its plane or the rectangle
    // lies behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& out);
    // The same for a rectangle already laid out: its local -> canvas map and its canvas.
    static bool ScreenToLocal(const UIMatrix& localToCanvas, const Canvas* canvas, Vec2 canvasSize,
                              float scaleFactor, const Camera* camera, Vec2 screenPoint, Vec2& out);

    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    static std::array<Vec2, 4> CanvasCorners(const UIRect& rect);
    // Corners in screen pixels (origin bottom-left), same order; through the canvas's camera
    // when it has one.
    static std::array<Vec2, 4> ScreenCorners(const UIRect& rect);

    static bool Contains(const UIRectArea& area, Vec2 localPoint) {
        return localPoint.x >= area.x && localPoint.x <= area.x + area.width && localPoint.y >= area.y &&
               localPoint.y <= area.y + area.height;
    }
    static Vec2 Apply(const UIMatrix& m, Vec2 p) {
        const glm::vec3 r = m * glm::vec3(p, 1.0f);
        return {r.x, r.y};
    }
};

}  // namespace engine
