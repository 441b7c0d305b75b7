// Reading and writing PNG files as RGBA images, for sprites, screenshots and tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace fry {

// Pictures larger than this a side are refused: no asset of the game needs one, and a damaged header must
// not make us allocate gigabytes.
inline constexpr int kMaxPngSide = 8192;

// Reads the size from PNG bytes' header without decoding the pixels; false with a reason, as DecodePng gives
// it, for bytes that are not a PNG, a header that is broken or a size out of range.
bool ReadPngSize(std::string_view bytes, int& width, int& height, std::string& error);
// Decodes PNG bytes to RGBA; false with a reason for anything that is not a whole, sane PNG.
bool DecodePng(std::string_view bytes, Image& out, std::string& error);
// Reads and decodes a file; logs an error and gives nothing when it is missing or not a PNG.
std::optional<Image> LoadPng(const std::string& file);
// Writes an RGBA image; logs an error and returns false when the image is empty or the file cannot be
// written.
bool SavePng(const std::string& file, const Image& image);

}  // namespace fry
