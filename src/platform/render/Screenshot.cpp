// Saving the renderer's last frame as a PNG file.
#include "platform/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace fry {

bool Screenshot(Renderer& renderer, const std::string& pngPath) {
    Image image;
    if (!renderer.ReadPixels(image) || image.Empty()) {
        Log::Error("Screenshot not taken: the renderer has no frame to read");
        return false;
    }
    // Image rows already run top to bottom, as PNG wants them.
    if (!stbi_write_png(pngPath.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screenshot could not be written to " + pngPath);
        return false;
    }
    return true;
}

}  // namespace fry
