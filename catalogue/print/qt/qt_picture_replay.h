#pragma once

#include <QPainter>
#include <QRectF>

#include "catalogue/print/recorded_picture.h"

// Replays a recorded page or table part onto APainter, scaled so that the
// picture's full size fills ATarget (a preview page, a thumbnail, an image).
// The painter's state is unchanged afterwards.
void DrawRecordedPicture(QPainter& APainter, const TRecordedPicture& APicture,
                         const QRectF& ATarget);
