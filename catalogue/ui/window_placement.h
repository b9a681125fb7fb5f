#pragma once

#include <QRect>

class QWidget;
class TRegistrySection;

// Placement of top-level windows on the desktop; the rules behind the
// placement-remembering window classes in auto_pos_form.h.

// Margin, px, by which a restored window must stay on the desktop.
inline constexpr int kVisibleMargin = 150;

// Centres Window over Reference (or leaves it where it is without one) and
// keeps it within the work area of Reference's screen; a maximized window
// stays maximized.
void DefaultPlacement(QWidget& Window, const QWidget* Reference);

// Restores "Left", "Top", "Right", "Bottom" and "Maximized" from Section.
// When one is missing, or the stored rectangle lies (nearly) off the desktop
// Desktop, the window is centred on the primary screen. True when all five
// values were present.
bool RestorePlacement(QWidget& Window, const TRegistrySection& Section);

// Writes the window's normal (not maximized) rectangle and whether it is
// maximized into Section.
void StorePlacement(const QWidget& Window, TRegistrySection& Section);

// True when a window at Rect counts as visible on Desktop (the rectangle
// covering all monitors).
bool PlacementVisible(const QRect& Rect, const QRect& Desktop);
