// Reading PNG files as RGBA images over stb_image, and writing them a row at a time through zlib.
#include "platform/assets/PngIo.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace fry {

// Checks and decodes PNG bytes into RGBA images, and encodes images back to PNG files. Reading
// runs from LoadPng through DecodePng to ReadPngSize, which vets the signature, length and
// dimensions before any pixels are decoded; the first two report faults through an error string
// and LoadPng logs them. Writing starts in SavePng, which hands an open file to a PngStream; that
// filters each row, feeds it to zlib and emits the compressed bytes as chunks whenever its buffer
// fills.
bool ReadPngSize(std::string_view bytes, int& width, int& height, std::string& error) {
    // stb_image reads many formats; assets are PNG only, so a JPEG renamed .png is a content mistake.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) {
        error = "not a PNG file";
        return false;
    }
    // stb_image takes the length as an int, so this must come before the casts here and in
    // DecodePng.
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

// Leaves `out` untouched on failure, since its fields are set only once stb_image has returned
// pixels.
bool DecodePng(std::string_view bytes, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!ReadPngSize(bytes, w, h, error)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("broken PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // Widened to size_t before multiplying, so the byte count is not computed in int. The pixels
    // are copied because stb_image's buffer has to go back through stbi_image_free.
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
    // Reaching the end of the file does not set badbit, so this catches only real read errors. An
    // empty file gets past it and is refused by DecodePng for its missing signature.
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

namespace {

// A PNG written as it is compressed: a few rows and zlib's window in memory, never a filtered copy of the
// whole picture (10 MB at 1080x2340).
class PngStream {
public:
    // The file is borrowed: SavePng opens and closes it.
    explicit PngStream(std::FILE* out) : m_out(out) {}
    ~PngStream() {
        if (m_started) deflateEnd(&m_zip);
    }
    // zlib's state belongs to one z_stream, and a copy would make deflateEnd run twice on it.
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Good for one picture per object, as the zlib stream is started here and ended only by the
    // destructor. Expects rgba to hold width * height * 4 bytes, which SavePng checks beforehand.
    // False means a write or zlib step failed and the file is incomplete.
    bool Write(const Image& image) {
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (std::fwrite(kSignature, 1, sizeof kSignature, m_out) != sizeof kSignature) return false;
        unsigned char header[13] = {};
        Put32(header, static_cast<uint32_t>(image.width));
        Put32(header + 4, static_cast<uint32_t>(image.height));
        header[8] = 8;  // bits a channel
        header[9] = 6;  // RGBA; compression, filter and interlace methods 0
        if (!Chunk("IHDR", header, sizeof header)) return false;

        // Level 6 (zlib's default) is where size stops paying for time on a screen's flat colours.
        if (deflateInit(&m_zip, 6) != Z_OK) return false;
        m_started = true;
        const size_t row = static_cast<size_t>(image.width) * 4;
        // PNG filters treat the row above the first one as all zeros.
        std::vector<uint8_t> previous(row, 0);
        // One byte more than the row, for the filter type that precedes the pixels.
        for (auto& f : m_filtered)
            f.assign(row + 1, 0);
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* line = image.rgba.data() + static_cast<size_t>(y) * row;
            const std::vector<uint8_t>& best = Filter(line, previous.data(), row);
            if (!Deflate(best.data(), best.size(), Z_NO_FLUSH)) return false;
            // The next row is predicted from these raw bytes, not the filtered ones, because a
            // decoder has the restored row to work from.
            previous.assign(line, line + row);
        }
        // Makes zlib give up what it still holds; the last partly filled buffer is then written by
        // Flush, ahead of IEND.
        if (!Deflate(nullptr, 0, Z_FINISH)) return false;
        return Flush() && Chunk("IEND", nullptr, 0);
    }

private:
    // Big-endian, as PNG stores its integers: 1080 becomes 00 00 04 38.
    static void Put32(unsigned char* p, uint32_t v) {
        p[0] = static_cast<unsigned char>(v >> 24);
        p[1] = static_cast<unsigned char>(v >> 16);
        p[2] = static_cast<unsigned char>(v >> 8);
        p[3] = static_cast<unsigned char>(v);
    }

    bool Chunk(const char* type, const unsigned char* data, size_t size) {
        unsigned char head[8];
        Put32(head, static_cast<uint32_t>(size));
        std::copy(type, type + 4, head + 4);
        // The checksum covers the type and the data but not the length. With no data the second
        // call is skipped, because crc32 given a null pointer returns its starting value and would
        // lose the type's checksum.
        uLong crc = crc32(0L, head + 4, 4);
        if (size) crc = crc32(crc, data, static_cast<uInt>(size));
        unsigned char tail[4];
        Put32(tail, static_cast<uint32_t>(crc));
        return std::fwrite(head, 1, 8, m_out) == 8 && (!size || std::fwrite(data, 1, size, m_out) == size) &&
               std::fwrite(tail, 1, 4, m_out) == 4;
    }

    // The row under each of the five filters, the one whose bytes (as signed) sum smallest kept: the usual
    // guess at which compresses best.
    const std::vector<uint8_t>& Filter(const uint8_t* line, const uint8_t* up, size_t row) {
        // The result refers to a member buffer that the next call overwrites, so Write compresses
        // it before moving to the next row.
        size_t bestIndex = 0;
        unsigned long bestSum = ~0ul;
        for (size_t type = 0; type < m_filtered.size(); ++type) {
            uint8_t* out = m_filtered[type].data();
            out[0] = static_cast<uint8_t>(type);
            unsigned long sum = 0;
            for (size_t i = 0; i < row; ++i) {
                // The same channel in the pixel to the left (a), above (b) and above left (c);
                // four bytes make a pixel, and neighbours left of the row count as 0.
                const int a = i >= 4 ? line[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                int predicted = 0;
                switch (type) {
                    case 1:
                        predicted = a;
                        break;
                    case 2:
                        predicted = b;
                        break;
                    case 3:
                        predicted = (a + b) / 2;
                        break;
                    case 4: {
                        // Paeth: picks the neighbour nearest to a + b - c, ties going to a, then
                        // b. With a = 10, b = 20, c = 12 the distances are 8, 2 and 6, so b is
                        // taken.
                        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                        predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                        break;
                    }
                    default:
                        break;
                }
                // Wraps modulo 256, which a decoder undoes by adding: 3 - 250 = -247 is stored as
                // 9.
                const auto v = static_cast<uint8_t>(line[i] - predicted);
                out[i + 1] = v;
                sum += static_cast<unsigned long>(std::abs(static_cast<int8_t>(v)));
            }
            // Strictly smaller, so a tie keeps the lower filter type; an all-zero first row stays
            // with type 0.
            if (sum < bestSum) {
                bestSum = sum;
                bestIndex = type;
            }
        }
        return m_filtered[bestIndex];
    }

    bool Deflate(const uint8_t* data, size_t size, int flush) {
        m_zip.next_in = const_cast<Bytef*>(data);
        m_zip.avail_in = static_cast<uInt>(size);
        for (;;) {
            // Output continues after the bytes left by earlier rows, so chunk boundaries do not
            // follow rows. A full buffer is flushed at once, so there is always room here.
            m_zip.next_out = m_buffer.data() + m_used;
            m_zip.avail_out = static_cast<uInt>(m_buffer.size() - m_used);
            const int result = deflate(&m_zip, flush);
            // Z_BUF_ERROR is let through: it only means zlib had nothing to do, as can happen on
            // the extra round after the buffer filled exactly.
            if (result == Z_STREAM_ERROR) return false;
            m_used = m_buffer.size() - m_zip.avail_out;
            if (m_used == m_buffer.size() && !Flush()) return false;
            // When finishing, only Z_STREAM_END ends the loop. Otherwise the input must be used up
            // with output space to spare, since a filled buffer may mean zlib has more waiting.
            if (flush == Z_FINISH ? result == Z_STREAM_END : m_zip.avail_in == 0 && m_zip.avail_out != 0)
                return true;
        }
    }

    bool Flush() {
        // Avoids an empty IDAT when the buffer was emptied just as the stream ended.
        if (m_used == 0) return true;
        const bool ok = Chunk("IDAT", m_buffer.data(), m_used);
        m_used = 0;
        return ok;
    }

    std::FILE* m_out;
    z_stream m_zip{};
    bool m_started = false;
    std::array<std::vector<uint8_t>, 5> m_filtered;
    std::array<uint8_t, 64 * 1024> m_buffer{};  // one IDAT chunk's worth
    size_t m_used = 0;
};

}  // namespace

bool SavePng(const std::string& file, const Image& image) {
    const size_t expected = image.Empty() ? 0 : static_cast<size_t>(image.width) * image.height * 4;
    // Write steps through the pixels by width and height alone, so a shorter array would be read
    // past its end.
    if (image.Empty() || image.rgba.size() != expected) {
        Log::Error("Not writing PNG file " + file +
                   ": the image is empty or its pixel data has the wrong size");
        return false;
    }
    // Written beside the file and renamed over it when whole: a failed write leaves no half picture, and
    // an older picture of that name stays as it was.
    const std::string part = file + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    bool ok = out != nullptr;
    if (ok) {
        auto stream = std::make_unique<PngStream>(out);  // its buffer is too large for the stack
        ok = stream->Write(image);
        // Closed before the rename because buffered bytes may fail to reach the disk only now.
        // fclose stands first in the condition so that the file is closed even after a failed
        // Write.
        ok = std::fclose(out) == 0 && ok;
        ok = ok && std::rename(part.c_str(), file.c_str()) == 0;
        if (!ok) std::remove(part.c_str());
    }
    if (!ok) {
        Log::Error("Could not write PNG file " + file);
        return false;
    }
    return true;
}

}  // namespace fry
