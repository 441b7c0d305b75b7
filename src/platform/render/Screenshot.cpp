// Saving the renderer's last frame as a PNG file.
#include "platform/render/Screenshot.h"

#include "platform/assets/PngIo.h"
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
    if (!SavePng(pngPath, image)) {
        Log::Error("Screenshot could not be written to " + pngPath);
        return false;
    }
    return true;
}

}  // namespace fry
