// Rectangles and points of the windowing kit. Coordinates are floats; a rectangle includes its
// right and bottom edges, so a 640-pixel-wide area runs from 0 to 639.
#pragma once

struct ZPoint {
    float x, y;
    ZPoint() : x(0), y(0) {}
    ZPoint(float px, float py) : x(px), y(py) {}
};

struct ZRect {
    float left, top, right, bottom;
    ZRect() : left(0), top(0), right(-1), bottom(-1) {}
    ZRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool IsValid() const { return left <= right && top <= bottom; }
    ZPoint LeftTop() const { return ZPoint(left, top); }
};
