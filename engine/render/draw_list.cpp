#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::addGrowing(const Quad& q) {
    const Quad keep = q;  // `q` may be one of this list's own quads
    grow(size_ + 1);
    add(keep);
}

void DrawList::grow(size_t atLeast) {
    const size_t room = std::max({atLeast, 2 * capacity_, size_t(16)});
    Quad* more = std::allocator<Quad>().allocate(room);
    if (size_) std::memcpy(static_cast<void*>(more), data_, size_ * sizeof(Quad));
    if (data_) std::allocator<Quad>().deallocate(data_, capacity_);
    data_ = more;
    capacity_ = room;
}

}  // namespace eng
