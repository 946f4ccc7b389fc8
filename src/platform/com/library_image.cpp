/*
 * Compares what an ELF file claims about itself with the bytes it has, and words the first
 * mismatch as the end of a sentence about the file. One descriptor serves all steps: its size from
 * Stat is the limit of each range check, while image collects the bytes read so far. The checks
 * build on each other, so their order matters: identification bytes, whole header, program header
 * table, then the segments.
 */
#include "platform/com/library_image.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavex::com {

namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// a + b <= limit, without overflow.
bool Within(std::uint64_t a, std::uint64_t b, std::uint64_t limit) {
    // For limit 100, a = 90 and b = 20 fail, as 20 > 10; an a above the limit stops before limit -
    // a could wrap.
    return a <= limit && b <= limit - a;
}

}  // namespace

std::string LibraryImageProblem(env::FileEnv& env, const std::string& path) {
    env::IoStatus status;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the file
    // type test then refuses.
    env::Fd fd = env.Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0, status);
    if (!fd) return status.Text();
    struct stat st {};
    if (status = env.Stat(fd.Get(), st); !status) return "cannot read it: " + status.Text();
    if (!S_ISREG(st.st_mode)) return "it is not a plain file";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::string sizeText = " (the file has " + std::to_string(size) + " bytes)";

    std::string image;
    if (status = env.ReadAll(
            fd.Get(), static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof(ElfW(Ehdr)))), image);
        !status)
        return "cannot read it: " + status.Text();
    if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
        return "it is no ELF file" + sizeText;
    // The header struct has this machine's layout, so the class byte must match before the header
    // is copied into it.
    if (static_cast<unsigned char>(image[EI_CLASS]) != kNativeClass)
        return "it is an ELF file of another word size";
    if (image.size() < sizeof(ElfW(Ehdr))) return "its ELF header is cut off" + sizeText;
    ElfW(Ehdr) header;
    std::memcpy(&header, image.data(), sizeof header);
    if (header.e_phnum == 0) return "it names no segments";
    if (header.e_phentsize != sizeof(ElfW(Phdr))) return "its program headers have an unknown size";
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (!Within(header.e_phoff, tableSize, size)) return "its program headers are cut off" + sizeText;

    // The table normally follows the ELF header directly; what lies before it is read along.
    const std::uint64_t tableEnd = header.e_phoff + tableSize;
    if (tableEnd > image.size()) {
        std::string rest;
        if (status = env.ReadAll(fd.Get(), static_cast<std::size_t>(tableEnd - image.size()), rest); !status)
            return "cannot read it: " + status.Text();
        image += rest;
    }
    // Without this a file that shrank after Stat would let the memcpy below read past image.
    if (image.size() < tableEnd) return "it became shorter while being read";
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, image.data() + header.e_phoff + std::uint64_t{i} * sizeof segment,
                    sizeof segment);
        // A segment without file bytes takes nothing from the file, so its offset does not matter.
        if (segment.p_filesz == 0) continue;
        if (!Within(segment.p_offset, segment.p_filesz, size))
            return "segment " + std::to_string(i) + " (bytes " + std::to_string(segment.p_offset) + " to " +
                   std::to_string(segment.p_offset + segment.p_filesz) + ") reaches past its end" + sizeText;
    }
    return {};
}

}  // namespace tavex::com
