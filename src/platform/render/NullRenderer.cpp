// A renderer that draws nothing.
#include "platform/render/NullRenderer.h"

namespace fry {

void NullRenderer::Render(Scene& /*scene*/, const std::vector<UIDrawList>& /*lists*/, int /*width*/,
                          int /*height*/) {
    ++m_frames;
}

bool NullRenderer::ReadPixels(Image& /*out*/) {
    return false;
}

}  // namespace fry
