/*
 * Describes the system font files the GL tests read, and opens them with FreeType. isInstalled
 * only checks that the path exists, and turns a missing file into a failure message naming the
 * package. FreeTypeFace runs that check first, then creates its own library and opens face 0. At
 * the first step that fails it records a non-fatal failure and returns early, so the test goes on
 * with a null face.
 */
#include "DebianFonts.h"

#include <filesystem>

void PrintTo(const FontFile& font, std::ostream* os)
{
    *os << font.name;
}

testing::AssertionResult isInstalled(const FontFile& font)
{
    if (std::filesystem::exists(font.path))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << font.path << " is missing: install " << font.package
                                       << " (tools/install-deps.sh does)";
}

FontFile terminusPcf()
{
    return {"TerminusPcf", "/usr/share/fonts/X11/misc/ter-u32n_iso-8859-1.pcf.gz", "xfonts-terminus"};
}

FontFile terminusOtb()
{
    return {"TerminusOtb", "/usr/share/fonts/opentype/terminus/terminus-normal.otb", "fonts-terminus-otb"};
}

FontFile notoColorEmoji()
{
    return {"NotoColorEmoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"};
}

FontFile dejaVuSans()
{
    return {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
}

FreeTypeFace::FreeTypeFace(const FontFile& font)
{
    if (const testing::AssertionResult installed = isInstalled(font); !installed) {
        ADD_FAILURE() << installed.message();
        return;
    }
    // The library is reset to null on failure, so the destructor skips FT_Done_FreeType.
    if (FT_Init_FreeType(&library)) {
        library = nullptr;
        ADD_FAILURE() << "FreeType cannot be initialised";
        return;
    }
    if (FT_New_Face(library, font.path.c_str(), 0, &face)) {
        face = nullptr;
        ADD_FAILURE() << "FreeType cannot open " << font.path << " (" << font.package << ")";
    }
}

// Releasing the library also releases any face opened through it, so the face needs no separate
// FT_Done_Face.
FreeTypeFace::~FreeTypeFace()
{
    if (library)
        FT_Done_FreeType(library);
}
