/*
 * Draws the program's pictures as Canvas objects painted with Shape functions of a point, where a
 * value below zero lies inside, and makes a short faded tone as 16-bit samples. Shapes are
 * combined by either (min, the union), both (max, the intersection) and outsideOf (negation, the
 * complement). The magnet is designed once on a 32-pixel grid and scaled by a factor, while the
 * record dot is drawn again for each size.
 */
#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

// The plates that the pictures stand on.
constexpr Rgb kPlate = rgb(0xE0E0E0);
constexpr Rgb kInk = rgb(0x202020);
// The magnet's left half is painted kNorth and its right half kSouth.
constexpr Rgb kNorth = rgb(0x0000FF);
constexpr Rgb kSouth = rgb(0xFF0000);

Shape either(Shape a, Shape b) {
    return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

Shape both(Shape a, Shape b) {
    return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

Shape outsideOf(Shape a) {
    return [=](double x, double y) { return -a(x, y); };
}

// A sine wave as a stroked polyline.
Shape wave(double left, double right, double middle, double amplitude, double period,
           double width) {
    // The wave is 120 straight pieces. In the banner, 249 px across gives pieces of about 2.1 px,
    // some 32 to each 67 px period.
    constexpr int kSteps = 120;
    std::vector<Shape> parts;
    const double step = (right - left) / kSteps;
    const auto yAt = [&](double x) {
        return middle + amplitude * std::sin(2 * std::numbers::pi * (x - left) / period);
    };
    for (int i = 0; i < kSteps; ++i) {
        const double x0 = left + i * step;
        parts.push_back(segment(x0, yAt(x0), x0 + step, yAt(x0 + step), width));
    }
    // parts is captured by copy, so the shape outlives the local vector.
    return [parts](double x, double y) {
        double d = parts.front()(x, y);
        for (const Shape& s : parts) d = std::min(d, s(x, y));
        return d;
    };
}

} // namespace

Canvas lessOrEqualSign() {
    Canvas c(10, 21, kPlate);
    c.paint(segment(8.5, 3.0, 1.5, 8.5, 1.8), kInk);
    c.paint(segment(1.5, 8.5, 8.5, 14.0, 1.8), kInk);
    c.paint(segment(1.5, 18.0, 8.5, 18.0, 1.8), kInk);
    return c;
}

Canvas warningSign() {
    Canvas c(10, 21, kPlate);
    c.paint(roundedBox(0, 0, 10, 21, 2.5), rgb(0xE00000));
    c.paint(segment(5, 4, 5, 12.5, 2.4), rgb(0xFFE000));
    c.paint(disc(5, 16.5, 1.5), rgb(0xFFE000));
    return c;
}

// Drawn at each size rather than scaled, so that every size has crisp edges.
std::vector<Canvas> recordDot() {
    std::vector<Canvas> sizes;
    for (const int side : {32, 48, 64, 96, 128}) {
        // At 48 pixels u is 1.5, so the outer disc has radius 18 about (24, 24).
        const double u = side / 32.0; // the design is on a 32-pixel grid
        Canvas c(side, side, rgb(0xFFFFFF), 0);
        c.paint(disc(16 * u, 16 * u, 12 * u), rgb(0x900000));
        c.paint(disc(16 * u, 16 * u, 10.5 * u), rgb(0xE02020));
        c.paint(disc(12.5 * u, 12.5 * u, 3 * u), rgb(0xF07070));
        sizes.push_back(c);
    }
    return sizes;
}

Canvas buttonFace() {
    constexpr int w = 100;
    constexpr int h = 65;
    Canvas c(w, h, rgb(0xFFFFFF));
    c.paint(box(0, 0, w, h),
            [](double, double y) { return mix(rgb(0xFFFFFF), rgb(0xD0D0D0), y / h); });
    const Shape inner = box(1, 1, w - 1, h - 1);
    // The shadow is the 2-pixel strips just inside the border on the right and bottom, and the
    // light is the same strips on the top and left.
    c.paint(both(inner, outsideOf(box(1, 1, w - 3, h - 3))), rgb(0x8C8C8C)); // shadow
    c.paint(both(inner, outsideOf(box(3, 3, w - 1, h - 1))), rgb(0xFFFFFF)); // light
    // The border is the 1-pixel ring between the canvas edge and inner.
    c.paint(both(box(0, 0, w, h), outsideOf(inner)), rgb(0x505050));         // border
    return c;
}

std::vector<Canvas> recordButton() {
    // The button face comes first, then the five dot sizes from 32 to 128.
    std::vector<Canvas> images = recordDot();
    images.insert(images.begin(), buttonFace());
    return images;
}

Canvas banner() {
    constexpr int w = 285;
    constexpr int h = 30;
    Canvas c(w, h, kPlate);
    c.paint(roundedBox(0, 0, w, h, h / 2.0),
            [](double x, double) { return mix(rgb(0x1F3C88), rgb(0x3D8BFF), x / w); });
    // An amplitude of 7 about the middle line at 15, with period 67 over 249 px, gives about 3.7
    // cycles.
    c.paint(wave(18, w - 18, h / 2.0, 7, 67, 2.2), rgb(0xFFFFFF));
    c.paint(segment(18, h - 4.5, w - 18, h - 4.5, 1.4), rgb(0xFF95CA));
    return c;
}

namespace {

// The magnet of a 32 x 32 picture, drawn `k` times as large.
void paintMagnet(Canvas& c, double k) {
    const double cx = 16 * k;
    const double cy = 14 * k;
    // The ring lies between radius 5.5k and 12k, and y - cy keeps only its upper half, above the
    // centre.
    const Shape arch = both(both(disc(cx, cy, 12 * k), outsideOf(disc(cx, cy, 5.5 * k))),
                            [=](double, double y) { return y - cy; });
    // Each leg spans exactly the ring's width at cy: from 16 - 12 = 4 to 16 - 5.5 = 10.5 on the
    // left, and from 21.5 to 28 on the right.
    const Shape legs = either(box(4 * k, cy, 10.5 * k, 28 * k), box(21.5 * k, cy, 28 * k, 28 * k));
    c.paint(either(arch, legs), [=](double x, double y) {
        if (y > 23 * k) return rgb(0xC8C8C8); // the bare pole faces
        return x < cx ? kNorth : kSouth;
    });
}

} // namespace

Canvas magnet() {
    Canvas c(32, 32, kPlate);
    paintMagnet(c, 1);
    return c;
}

Canvas programIcon(int size) {
    Canvas c(size, size, kPlate, 0);
    // The corner radius is 18% of the side, which is 11.52 px at a side of 64.
    c.paint(roundedBox(0, 0, size, size, size * 0.18), kPlate);
    paintMagnet(c, size / 32.0);
    return c;
}

std::vector<int16_t> beep() {
    constexpr double kSeconds = 0.150;
    constexpr double kTone = 2000;
    constexpr double kFade = 0.005;
    constexpr double kAmplitude = 0.5 * 32767;
    const int count = static_cast<int>(kSeconds * kBeepRate);
    const int fade = static_cast<int>(kFade * kBeepRate);
    std::vector<int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        // edge is the distance to the nearer end. Within fade samples of either end, the raised
        // cosine takes the envelope from 0 at the first and last sample up to 1, passing 0.5
        // halfway.
        const int edge = std::min(i, count - 1 - i);
        const double envelope =
            edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
        const double s = std::sin(2 * std::numbers::pi * kTone * i / kBeepRate);
        // With half the 16-bit range as amplitude, no sample exceeds 16384 in size, well within
        // int16_t.
        samples[std::size_t(i)] = static_cast<int16_t>(std::lround(kAmplitude * envelope * s));
    }
    return samples;
}

} // namespace assets
