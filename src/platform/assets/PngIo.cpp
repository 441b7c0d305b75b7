// Reading and writing PNG files as RGBA images, over stb_image and stb_image_write.
#include "platform/assets/PngIo.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace fry {

bool ReadPngSize(std::string_view bytes, int& width, int& height, std::string& error) {
    // stb_image reads many formats; assets are PNG only, so a JPEG renamed .png is a content mistake.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) {
        error = "not a PNG file";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &w, &h, &channels)) {
        error = std::string("broken PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide) {
        error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range (at most " +
                std::to_string(kMaxPngSide) + " a side)";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool DecodePng(std::string_view bytes, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!ReadPngSize(bytes, w, h, error)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("broken PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

std::optional<Image> LoadPng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Could not open PNG file " + file);
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Could not read PNG file " + file);
        return std::nullopt;
    }
    Image image;
    std::string error;
    if (!DecodePng(bytes, image, error)) {
        Log::Error("PNG file " + file + ": " + error);
        return std::nullopt;
    }
    return image;
}

bool SavePng(const std::string& file, const Image& image) {
    const size_t expected = image.Empty() ? 0 : static_cast<size_t>(image.width) * image.height * 4;
    if (image.Empty() || image.rgba.size() != expected) {
        Log::Error("Not writing PNG file " + file +
                   ": the image is empty or its pixel data has the wrong size");
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Could not write PNG file " + file);
        return false;
    }
    return true;
}

}  // namespace fry
