#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/print/draw_surface.h"
#include "catalogue/print/print_types.h"

// Text in a table cell, in the surface's current font: one line centred
// vertically and cut with an ellipsis, or word-wrapped from the top.

// The longest count of code units of AText whose extent is at most AWidth
// pixels; never splits a surrogate pair. 0 when not one character fits.
std::size_t FittingCount(TDrawSurface& ASurface, std::u16string_view AText, int AWidth);

// Code units of the first character of AText (2 for a surrogate pair).
std::size_t FirstCharacterLength(std::u16string_view AText);

// The text of a single line cut to AWidth pixels: the longest beginning
// followed by "..." that fits (as much of "..." as fits when nothing else does).
std::u16string EllipsizeEnd(TDrawSurface& ASurface, std::u16string_view AText, int AWidth);

// Lines of AText word-wrapped into AWidth pixels. Lines break at spaces and
// at line feeds; a word wider than AWidth (Chinese text written without
// spaces) breaks at the last character that fits.
std::vector<std::u16string> WrapWords(TDrawSurface& ASurface, std::u16string_view AText,
                                      int AWidth);

// Height in pixels of AText word-wrapped into AWidth pixels.
int WrappedTextHeight(TDrawSurface& ASurface, std::u16string_view AText, int AWidth);

// Draws AText into ARect with the alignment; ARect bounds the text (it is
// clipped there when it would reach outside).
void DrawCellText(TDrawSurface& ASurface, const TPrintRect& ARect, std::u16string_view AText,
                  TPrintAlignment AAlignment, bool AMultiline);
