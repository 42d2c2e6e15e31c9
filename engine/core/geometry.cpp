// Geometry helpers: affine inversion, rectangle bounds, and fitting a shape into a box.
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // An infinite or NaN determinant is treated as singular too.
    if (det == 0 || !std::isfinite(det)) return Affine{0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The old translation, negated and taken through the inverted linear part: scale 2 with tx 10
    // gives (0 - 2 * 10) * 0.25 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect fitInside(Size shape, Size box) {
    // Phrased as a negated test so that NaN is rejected as well.
    if (!(shape.width > 0 && shape.height > 0 && box.width > 0 && box.height > 0)) return Rect();
    // A 4x3 shape in a 1920x1200 box has ratios 480 and 400; taking 400 gives 1600x1200 at x 160.
    float scale = std::min(box.width / shape.width, box.height / shape.height);
    float w = shape.width * scale, h = shape.height * scale;
    return Rect((box.width - w) / 2, (box.height - h) / 2, w, h);
}

}  // namespace eng
