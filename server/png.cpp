#include "png.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace demo {

namespace {

void putU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

std::uint8_t lighten(std::uint32_t channel, int row, int height) {
    return static_cast<std::uint8_t>(channel + (255 - channel) * row / (2 * height));
}

} // namespace

std::string colourPng(int width, int height, std::uint32_t rgb) {
    std::vector<Bytef> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        const std::uint8_t r = lighten((rgb >> 16) & 0xff, y, height);
        const std::uint8_t g = lighten((rgb >> 8) & 0xff, y, height);
        const std::uint8_t b = lighten(rgb & 0xff, y, height);
        for (int x = 0; x < width; ++x) {
            raw.insert(raw.end(), {r, g, b});
        }
    }
    uLongf packedSize = compressBound(raw.size());
    std::vector<Bytef> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), raw.size()) != Z_OK) {
        throw std::runtime_error("png compression failed");
    }
    std::string header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    std::string out("\x89PNG\r\n\x1a\n", 8);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    putChunk(out, "IEND", "");
    return out;
}

} // namespace demo
