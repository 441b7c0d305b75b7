// What the engine draws each frame with: the 3D scene through its cameras, then the interface.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

namespace fry {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // One whole frame at the given pixel size: every active camera in increasing depth, then the screen
    // lists.
    virtual void Render(Scene& scene, const std::vector<UIDrawList>& lists, int width, int height) = 0;
    // The last frame's pixels (first row at the top); false when there is no frame to give.
    virtual bool ReadPixels(Image& out) = 0;
    // Draw calls the last frame took.
    virtual int DrawCalls() const = 0;
};

}  // namespace fry
