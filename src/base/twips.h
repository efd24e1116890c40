#pragma once
// Window positions and sizes are kept in twips (1/1440 inch) in the
// configuration; grids are sized in pixels.

#include <cmath>

constexpr int TwipsProPixel = 15; // at 96 dots per inch

constexpr int PixelZuTwips(int px) {
    return px * TwipsProPixel;
}
inline int TwipsZuPixel(int tw) {
    return int(std::lround(double(tw) / TwipsProPixel));
}
