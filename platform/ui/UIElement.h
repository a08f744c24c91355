#pragma once
// One visible UI element of a frame, laid out: what the pointer router hit-tests and what the
// batcher turns into quads. Pointers are valid for the frame in which the list was built.

#include "platform/core/Math.h"
#include "platform/ui/UIGeometry.h"

namespace engine {

class Canvas;
class Drawable;
class Node;

struct UIElement {
    Drawable* drawable = nullptr;
    Node* node = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas that draws it
    UIMatrix localToCanvas{1.0f};
    UIRectArea area;                 // in the element's local frame
    Vec2 canvasSize{0.0f};
    float scaleFactor = 1.0f;        // screen pixels per canvas unit
    float alpha = 1.0f;              // product of the alpha groups from the canvas down
    bool blocksRays = true;          // every alpha group on the way blocks pointer rays
    bool interactable = true;        // every alpha group on the way is interactable
};

}  // namespace engine
