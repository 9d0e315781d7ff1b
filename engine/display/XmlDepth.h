#pragma once
#include <algorithm>

#include <pugixml.hpp>

namespace engine {

/// How deeply the nodes under `top` nest (1 for children only), walked without recursion so that any
/// document can be measured before it is used.
inline int xmlDepth(const pugi::xml_node& top) {
    int depth = 0, deepest = 0;
    for (pugi::xml_node n = top.first_child(); n;) {
        deepest = std::max(deepest, ++depth);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == top) return deepest;
        }
        if (n) {
            n = n.next_sibling();
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
