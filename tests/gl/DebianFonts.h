#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A font file that the tests read, and the Debian package that puts it there
// (tools/install-deps.sh installs the packages the tests read from).
struct FontFile {
    std::string name;  // for the test's name
    std::string path;
    std::string package;
};

void PrintTo(const FontFile& font, std::ostream* os);

// Whether the file is there; when not, the failure names the package to install.
testing::AssertionResult isInstalled(const FontFile& font);

// A PCF bitmap font with one 32-pixel size, whose glyphs FreeType renders 1 bit
// per pixel; a bitmap-only OpenType font with sizes from 12 to 32 pixels; a font
// of colour bitmaps with one 128-pixel size; an outline font.
FontFile terminusPcf();
FontFile terminusOtb();
FontFile notoColorEmoji();
FontFile dejaVuSans();

// Face 0 of a font file, opened by a FreeType library of its own and released
// with it. `face` is null, and the test has failed naming the file and its
// package, when the file is missing or FreeType cannot open it.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const FontFile& font);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face face = nullptr;

private:
    FT_Library library = nullptr;
};
