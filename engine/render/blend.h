// How a quad's colour is combined with what is drawn under it.
#pragma once

namespace eng {

// Alpha: straight alpha over; Premultiplied: colours already multiplied by alpha; Additive:
// added (glows); Multiply: darkens by the quad's colour.
enum class BlendMode { Alpha, Premultiplied, Additive, Multiply };

}  // namespace eng
