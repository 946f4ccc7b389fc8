#pragma once
// What the fuzz targets share: the input as text, a promise that stops the run when broken, and
// the split of one input into two texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace tavex::fuzz {

// Aborts so that libFuzzer keeps the input that broke the promise.
inline void Expect(bool condition) {
    if (!condition) std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The text before the first `mark` and the text after it (empty when there is no mark).
inline std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace tavex::fuzz
