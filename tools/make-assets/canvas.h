// A small RGBA canvas that paints shapes given by their signed distance, smoothed at the edges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace assets {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

constexpr Rgb rgb(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex)};
}

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

// Distance from a point to a shape's edge: negative inside, positive outside, in pixels.
using Shape = std::function<double(double x, double y)>;
// Colour of a shape at a point, for gradients and shapes of several colours.
using Fill = std::function<Rgb(double x, double y)>;

Shape disc(double cx, double cy, double radius);
Shape box(double left, double top, double right, double bottom);
Shape roundedBox(double left, double top, double right, double bottom, double radius);
Shape segment(double x0, double y0, double x1, double y1, double width);

// Linear blend of two colours, t from 0 (a) to 1 (b).
Rgb mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    // A canvas of one colour; alpha 0 makes it transparent (icons).
    Canvas(int width, int height, Rgb background, uint8_t alpha = 255);

    int width() const { return width_; }
    int height() const { return height_; }
    const Pixel& at(int x, int y) const { return pixels_[index(x, y)]; }

    // Pixel (x, y) covers [x, x+1) x [y, y+1); its centre decides how much of it a shape covers.
    void paint(const Shape& shape, const Fill& fill);
    void paint(const Shape& shape, Rgb color);

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(width_) + std::size_t(x);
    }
    void blend(int x, int y, Rgb color, double coverage);

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

} // namespace assets
