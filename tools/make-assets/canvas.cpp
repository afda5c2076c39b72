/*
 * Builds shapes as lambdas that return a signed distance, and paints them onto an RGBA pixel grid.
 * paint samples a shape at each pixel's centre and turns the distance into a coverage between 0
 * and 1. It then blends the fill's colour over the pixel with that coverage, so later paint calls
 * land on top of earlier ones and edges are smoothed over about one pixel.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

// For disc(5, 5, 2), the point (8, 5) lies 3 from the centre, so the distance is 1.
Shape disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape box(double left, double top, double right, double bottom) {
    return roundedBox(left, top, right, bottom, 0);
}

Shape roundedBox(double left, double top, double right, double bottom, double radius) {
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    // hx and hy are the half-sizes of the box shrunk by the radius; subtracting the radius at the
    // end grows it back with rounded corners.
    const double hx = (right - left) / 2 - radius;
    const double hy = (bottom - top) / 2 - radius;
    return [=](double x, double y) {
        const double dx = std::abs(x - cx) - hx;
        const double dy = std::abs(y - cy) - hy;
        const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
        // For roundedBox(0, 0, 10, 10, 0) at (12, 5): dx = 2 and dy = -5, so outside is 2 and the
        // inner term 0, giving 2; at the centre both terms together give -5.
        return outside + std::min(std::max(dx, dy), 0.0) - radius;
    };
}

Shape segment(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) {
        const double vx = x1 - x0;
        const double vy = y1 - y0;
        // t is the projection onto the segment, clamped so that points beyond an end measure to
        // that end, which gives the stroke round caps.
        const double t =
            std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * vx), y - (y0 + t * vy)) - width / 2;
    };
}

Rgb mix(Rgb a, Rgb b, double t) {
    const auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(t, 0.0, 1.0)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Canvas::Canvas(int width, int height, Rgb background, uint8_t alpha)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height),
              Pixel{background.r, background.g, background.b, alpha}) {}

void Canvas::paint(const Shape& shape, const Fill& fill) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            // A distance of -0.5 or less covers the pixel fully, and +0.5 or more not at all; a
            // distance of 0.2 gives a coverage of 0.3.
            const double coverage = std::clamp(0.5 - shape(cx, cy), 0.0, 1.0);
            // Skipping zero coverage also keeps blend from dividing by a zero alpha on a
            // transparent pixel.
            if (coverage > 0) blend(x, y, fill(cx, cy), coverage);
        }
    }
}

void Canvas::paint(const Shape& shape, Rgb color) {
    paint(shape, [color](double, double) { return color; });
}

// Source-over with the coverage as the source's alpha.
void Canvas::blend(int x, int y, Rgb color, double coverage) {
    Pixel& p = pixels_[index(x, y)];
    // The existing alpha counts only where the new colour leaves it uncovered. Over an opaque
    // pixel the result stays opaque; over a transparent one it takes the colour outright, with
    // alpha equal to the coverage.
    const double below = p.a / 255.0 * (1 - coverage);
    const double alpha = coverage + below;
    const auto channel = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>(std::lround((src * coverage + dst * below) / alpha));
    };
    p = {channel(color.r, p.r), channel(color.g, p.g), channel(color.b, p.b),
         static_cast<uint8_t>(std::lround(alpha * 255))};
}

} // namespace assets
