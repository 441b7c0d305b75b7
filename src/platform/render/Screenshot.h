// Saving the renderer's last frame as a PNG file.
#pragma once

#include <string>

namespace fry {

class Renderer;

// Writes the last frame upright; false (logged) when the renderer has no picture or the file cannot be
// written.
bool Screenshot(Renderer& renderer, const std::string& pngPath);

}  // namespace fry
