// Parses and checks the TLC text header.
#include "image/tlc/TlcHeader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Reads an optionally signed decimal number at text[at] after white space, as "%d" would, into
// a 64-bit value; false when there is none.
bool ReadNumber(const std::string& text, std::size_t& at, long long& value) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at >= text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
        return false;
    }
    long long number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        // Saturate: a value this large fails the checks anyway.
        number = std::min<long long>(number * 10 + (text[at] - '0'), 1LL << 40);
        ++at;
    }
    value = negative ? -number : number;
    return true;
}

int ToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Finds the key in the header text and reads up to two values after it, separated by a comma;
// values not present are left as they were.
void ReadKey(const std::string& text, const char* key, long long* first, long long* second) {
    const std::size_t found = text.find(key);
    if (found == std::string::npos || first == nullptr) {
        return;
    }
    std::size_t at = found + std::strlen(key);
    long long value = 0;
    if (!ReadNumber(text, at, value)) {
        return;
    }
    *first = value;
    if (second == nullptr || at >= text.size() || text[at] != ',') {
        return;
    }
    ++at;
    if (ReadNumber(text, at, value)) {
        *second = value;
    }
}

}  // namespace

bool HasTlcSignature(const BYTE* header, std::size_t length) {
    const std::size_t signatureLength = sizeof(kTlcSignature) - 1;
    return length >= signatureLength && std::memcmp(header, kTlcSignature, signatureLength) == 0;
}

TlcHeader ParseTlcHeader(const BYTE* header, std::size_t length) {
    // The header is not terminated in the file: search a copy that ends at its 256th byte or at
    // its first 0 byte, as a text search would.
    const std::size_t size = std::min(length, kTlcHeaderBytes);
    std::string text(reinterpret_cast<const char*>(header), size);
    text = text.substr(0, text.find('\0'));

    long long width = 0, height = 0, tileWidth = 0, tileHeight = 0, originX = 0, originY = 0;
    long long across = 0, down = 0, tableBits = 0, unused = 0, density = 0, miniview = 0;
    ReadKey(text, "Size", &width, &height);
    ReadKey(text, "Tiled", &tileWidth, &tileHeight);
    ReadKey(text, "Origin", &originX, &originY);
    ReadKey(text, "Tiles", &across, &down);
    ReadKey(text, "Table", &tableBits, &unused);
    ReadKey(text, "Density", &density, nullptr);
    ReadKey(text, "Miniview", &miniview, nullptr);

    TlcHeader result;
    result.width = ToInt(width);
    result.height = ToInt(height);
    result.tileWidth = ToInt(tileWidth);
    result.tileHeight = ToInt(tileHeight);
    // Rounded down to a whole byte, so that tile columns start on byte boundaries.
    result.originX = ToInt(originX) & ~7;
    result.originY = ToInt(originY);
    result.tilesAcross = ToInt(across);
    result.tilesDown = ToInt(down);
    result.tableBitOffset = tableBits;
    result.density = ToInt(density);
    result.miniviewOffset = miniview;
    return result;
}

bool IsUsableTlcHeader(const TlcHeader& header) {
    if (header.width <= 0 || header.height <= 0) {
        return false;
    }
    if (header.tileWidth < 8 || header.tileWidth > kTlcTileAreaSize || header.tileWidth % 8 != 0 ||
        header.tileHeight < 1 || header.tileHeight > kTlcTileAreaSize) {
        return false;
    }
    auto tilesNeeded = [](long long extent, long long origin, long long tile) {
        const long long covered = extent + origin;
        return covered <= 0 ? 0 : (covered + tile - 1) / tile;
    };
    return header.tilesAcross >= 0 && header.tilesDown >= 0 &&
           header.tilesAcross <= tilesNeeded(header.width, header.originX, header.tileWidth) &&
           header.tilesDown <= tilesNeeded(header.height, header.originY, header.tileHeight);
}
