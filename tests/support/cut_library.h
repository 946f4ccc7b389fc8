#pragma once
// Copies of a shared library cut off where they damage what a loader maps. Where that is comes from
// the library's own program headers: with debug sections the file's second half lies past every
// loaded segment, so a cut there leaves a library that still loads.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavex::test {

// The file bytes [begin, end) of one loaded (PT_LOAD) segment.
struct LoadedSegment {
    std::uintmax_t begin = 0;
    std::uintmax_t end = 0;
};

// The loaded segments that take bytes from the file, in the order of the program headers; adds a
// test failure when `library` is no readable ELF file of this machine's word size.
std::vector<LoadedSegment> LoadedSegments(const std::filesystem::path& library);

// Half-way through the largest loaded segment: a file cut there is missing part of what is mapped.
std::uintmax_t MidwayThroughALoadedSegment(const std::filesystem::path& library);

// A copy of `library` at `to` (replacing what is there) that keeps only its first `size` bytes.
std::filesystem::path CopyCut(const std::filesystem::path& library, const std::filesystem::path& to,
                              std::uintmax_t size);

// A copy of `library` at `to` cut off half-way through a loaded segment, so that it cannot be loaded.
std::filesystem::path CopyCutInsideALoadedSegment(const std::filesystem::path& library,
                                                  const std::filesystem::path& to);

}  // namespace tavex::test
