#pragma once
// Where a window goes so that the user can reach all of it.

#include <QRect>

// The frame `rahmen` (screen coordinates, title bar and borders included)
// moved onto the free area `flaeche` of a screen by as little as needed: a
// frame that lies on the area stays where it is; one that sticks out is
// pushed back in at that edge. A frame wider or taller than the area starts
// at the area's left or top edge. The size is kept.
QRect Rahmen_einpassen(const QRect& rahmen, const QRect& flaeche);
