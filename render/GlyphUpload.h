#pragma once

#include "Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <vector>

// What a glyph texture holds of a bitmap that FreeType rendered: one byte of
// coverage per pixel, 0 (empty) to 255 (full), `width` bytes per row with no
// padding, the top row first. 8-bit grey bitmaps are copied as they are, 1-bit
// ones give 0 or 255 per pixel. Rows are read `pitch` bytes apart, bottom up in
// memory when the pitch is negative. Empty for a pixel mode that the text
// program cannot show (colour, LCD, 2- and 4-bit grey) and for a bitmap whose
// rows are shorter than its width needs; an empty optional reads nothing.
std::optional<std::vector<unsigned char>> glyphCoverage(const FT_Bitmap& bitmap);

// The glyph that FreeType has just rendered into `slot`, in a GL_RED texture of
// its own (clamped, linear, no mipmaps) on the active unit, which stays bound.
// Needs the context current and GL_UNPACK_ALIGNMENT at 1. Empty, and no
// texture made, when glyphCoverage cannot read the slot's bitmap.
std::optional<Glyph> uploadGlyph(const FT_GlyphSlotRec& slot);
