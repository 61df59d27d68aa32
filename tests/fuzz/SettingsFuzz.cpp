#include "app/Settings.h"

#include <INIReader.h>

#include <cstdint>

// Any bytes as a settings file: the reader parses them and the settings take
// what it yields; nothing may read outside the input (AddressSanitizer
// watches) or overflow on the way to an int or a float (UndefinedBehaviorSanitizer).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t length)
{
    const INIReader reader(reinterpret_cast<const char*>(bytes), length);
    readSettings(reader);
    return 0;
}
