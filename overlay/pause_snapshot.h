#pragma once
// The picture of the screen around the point where a road measurement was paused, with the
// marks that help the user find the stop point again after moving the map.
#include <QImage>

namespace zelmar::overlay {

// Red ($FFFF0000): a circle of radius 5 (stroke 2) around the centre and a frame along the
// edges (stroke 3). The picture is converted to the overlay's bitmap format.
void MarkPauseSnapshot(QImage& snapshot);

} // namespace zelmar::overlay
