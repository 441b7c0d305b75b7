// A renderer that draws nothing: headless runs and tests that only need frames counted.
#pragma once

#include "platform/render/Renderer.h"

namespace fry {

class NullRenderer : public Renderer {
public:
    void Render(Scene& scene, const std::vector<UIDrawList>& lists, int width, int height) override;
    bool ReadPixels(Image& out) override;
    int DrawCalls() const override { return 0; }
    int Frames() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace fry
