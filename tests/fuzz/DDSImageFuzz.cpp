#include "framework/DDSImage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// loadDDS reads a path: each input becomes the contents of one in-memory file,
// opened through its /proc path, so the run leaves nothing on disk.
int inputFile()
{
    static const int file = memfd_create("dds-input", 0);
    if (file < 0)
        std::abort();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t length)
{
    const int file = inputFile();
    if (ftruncate(file, 0) != 0 || pwrite(file, bytes, length, 0) != static_cast<ssize_t>(length))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const DDSImage image = loadDDS(path.c_str());

    if (!image.data) {
        if (image.width != 0 || image.height != 0 || image.size != 0 || image.format != 0)
            std::abort();
        return 0;
    }
    // A record holds the blocks that follow the 128-byte header, at least `size`
    // of them: reading them all must stay inside the buffer (AddressSanitizer
    // watches) and give the file's bytes.
    if (length < 128 || image.size > length - 128 || std::memcmp(image.data, bytes + 128, image.size) != 0)
        std::abort();
    return 0;
}
