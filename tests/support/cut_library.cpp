/*
 * Copies a 64-bit ELF library and cuts the copy off inside a part that is mapped when the library
 * is loaded. The file ranges come from the program headers, and the cut goes through the middle of
 * the largest. An unsuitable library is recorded as a test failure and yields an empty list or 0,
 * while the copying and resizing throw on error.
 */
#include "support/cut_library.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace tavex::test {

namespace {

// Reads `size` bytes at `offset`; false when the file ends before.
bool ReadAt(std::ifstream& in, std::uintmax_t offset, void* to, std::size_t size) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(to), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

}  // namespace

std::vector<LoadedSegment> LoadedSegments(const std::filesystem::path& library) {
    static_assert(sizeof(void*) == 8, "the libraries read here are 64-bit ELF files");
    std::ifstream in(library, std::ios::binary);
    Elf64_Ehdr header{};
    // ReadAt comes first, so header fields are looked at only after a full read; the entry size
    // must match because the loop steps by sizeof segment.
    if (!ReadAt(in, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        ADD_FAILURE() << library << " is no 64-bit ELF file with program headers";
        return {};
    }
    std::vector<LoadedSegment> loaded;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!ReadAt(in, header.e_phoff + std::uintmax_t{i} * sizeof segment, &segment, sizeof segment)) {
            ADD_FAILURE() << library << ": program header " << i << " is cut off";
            return {};
        }
        // A segment without file bytes occupies memory only and offers nothing to cut; end is one
        // past the last byte.
        if (segment.p_type == PT_LOAD && segment.p_filesz > 0)
            loaded.push_back({segment.p_offset, segment.p_offset + segment.p_filesz});
    }
    if (loaded.empty()) ADD_FAILURE() << library << " has no loaded segment";
    return loaded;
}

std::uintmax_t MidwayThroughALoadedSegment(const std::filesystem::path& library) {
    const std::vector<LoadedSegment> loaded = LoadedSegments(library);
    // The failure is already recorded; without this return the code below would dereference end().
    if (loaded.empty()) return 0;
    const auto largest = std::max_element(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) {
        return a.end - a.begin < b.end - b.begin;
    });
    // For a range from 4096 to 12288 this is 4096 + 8192 / 2 = 8192, so the first half of the
    // segment stays.
    return largest->begin + (largest->end - largest->begin) / 2;
}

std::filesystem::path CopyCut(const std::filesystem::path& library, const std::filesystem::path& to,
                              std::uintmax_t size) {
    std::filesystem::copy_file(library, to, std::filesystem::copy_options::overwrite_existing);
    // Changes the copy only; a size beyond the file's end would lengthen it with zeros instead.
    std::filesystem::resize_file(to, size);
    return to;
}

std::filesystem::path CopyCutInsideALoadedSegment(const std::filesystem::path& library,
                                                  const std::filesystem::path& to) {
    return CopyCut(library, to, MidwayThroughALoadedSegment(library));
}

}  // namespace tavex::test
