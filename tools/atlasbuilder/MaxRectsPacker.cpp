/*
 * Places rectangles in a bin without overlap or rotation, using the maximal-rectangles method.
 * packSmallest tries power-of-two bins from the smallest up and hands each to pack, which is
 * packAround with nothing fixed. packAround keeps a list of free rectangles that may overlap one
 * another, and calls splitFree after each placement to cut the used area out of all of them. The
 * search is greedy, so an empty result means that this order found no layout, not that none
 * exists.
 */
#include "MaxRectsPacker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace atlas {

namespace {

bool contains(const PackRect& a, const PackRect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.width <= a.x + a.width && b.y + b.height <= a.y + a.height;
}

// Splits every free rectangle that overlaps `used` into the up-to-four pieces around it.
void splitFree(std::vector<PackRect>& freeRects, const PackRect& used) {
    std::vector<PackRect> next;
    next.reserve(freeRects.size() + 4);
    for (const PackRect& f : freeRects) {
        // Strict comparisons: rectangles that only share an edge do not overlap, so neighbours can
        // touch.
        const bool overlap = used.x < f.x + f.width && used.x + used.width > f.x && used.y < f.y + f.height &&
                             used.y + used.height > f.y;
        if (!overlap) {
            next.push_back(f);
            continue;
        }
        // Side pieces take the full height and top and bottom pieces the full width, so they
        // overlap at the corners. Using 6x4 at the corner of a free 16x16 leaves {6, 0, 10, 16}
        // and {0, 4, 16, 12}.
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
        if (used.x + used.width < f.x + f.width)
            next.push_back({used.x + used.width, f.y, f.x + f.width - used.x - used.width, f.height});
        if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
        if (used.y + used.height < f.y + f.height)
            next.push_back({f.x, used.y + used.height, f.width, f.y + f.height - used.y - used.height});
    }
    // Drop free rectangles contained in another one (keep the first of equal pairs).
    std::vector<PackRect> pruned;
    pruned.reserve(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < next.size() && !inside; ++j) {
            if (i == j || !contains(next[j], next[i])) continue;
            // Two rectangles that contain each other are equal. Dropping only the later one keeps
            // a single copy; dropping both would lose free space.
            const bool equal = contains(next[i], next[j]);
            inside = !equal || j < i;
        }
        if (!inside) pruned.push_back(next[i]);
    }
    freeRects = std::move(pruned);
}

}  // namespace

std::optional<std::vector<PackRect>> MaxRectsPacker::pack(const std::vector<PackRect>& sizes, int binW, int binH) {
    return packAround({}, sizes, binW, binH);
}

std::optional<std::vector<PackRect>> MaxRectsPacker::packAround(const std::vector<PackRect>& fixed,
                                                                const std::vector<PackRect>& sizes, int binW,
                                                                int binH) {
    // Sorts indices rather than sizes, so each place can be stored at its input's index. Larger
    // items go first, while big gaps remain, and equal ones keep their input order.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ma = std::max(sizes[a].width, sizes[a].height), mb = std::max(sizes[b].width, sizes[b].height);
        if (ma != mb) return ma > mb;
        return std::int64_t(sizes[a].width) * sizes[a].height > std::int64_t(sizes[b].width) * sizes[b].height;
    });

    std::vector<PackRect> freeRects{{0, 0, binW, binH}};
    for (const PackRect& f : fixed) {
        // The bin must hold every fixed rectangle in full. Whether they overlap one another is not
        // checked.
        if (f.x < 0 || f.y < 0 || f.x + f.width > binW || f.y + f.height > binH) return std::nullopt;
        if (f.width > 0 && f.height > 0) splitFree(freeRects, f);
    }
    std::vector<PackRect> places(sizes.size());
    for (std::size_t idx : order) {
        const int w = sizes[idx].width, h = sizes[idx].height;
        // Empty sizes take no room but still get an entry, which keeps the result aligned with the
        // input.
        if (w <= 0 || h <= 0) {
            places[idx] = {0, 0, std::max(w, 0), std::max(h, 0)};
            continue;
        }
        int bestShort = INT_MAX, bestLong = INT_MAX;
        PackRect best{};
        bool found = false;
        for (const PackRect& f : freeRects) {
            if (w > f.width || h > f.height) continue;
            // The spot with the least leftover on its tighter side wins. For another 6x4 after the
            // split shown in splitFree, the right piece leaves 4 and 12 and the bottom one 10 and
            // 8, so 4 beats 8 and it goes to (6, 0).
            const int dw = f.width - w, dh = f.height - h;
            const int s = std::min(dw, dh), l = std::max(dw, dh);
            // Ties go to the top-most, then left-most spot, so the layout is stable.
            if (s < bestShort || (s == bestShort && l < bestLong) ||
                (s == bestShort && l == bestLong && std::pair(f.y, f.x) < std::pair(best.y, best.x))) {
                bestShort = s;
                bestLong = l;
                best = {f.x, f.y, w, h};
                found = true;
            }
        }
        if (!found) return std::nullopt;
        places[idx] = best;
        splitFree(freeRects, best);
    }
    return places;
}

std::optional<MaxRectsPacker::Result> MaxRectsPacker::packSmallest(const std::vector<PackRect>& sizes, int maxSide) {
    // Total area and largest sides are lower bounds that rule out hopeless bins early. Two 6x4
    // items need an area of 48, so 8x4 is skipped, and 8x8 is tried before 16x4.
    std::int64_t area = 0;
    int needW = 1, needH = 1;
    for (const PackRect& s : sizes) {
        area += std::int64_t(s.width) * s.height;
        needW = std::max(needW, s.width);
        needH = std::max(needH, s.height);
    }
    std::vector<std::pair<int, int>> bins;
    for (int w = 1; w <= maxSide; w *= 2)
        for (int h = 1; h <= maxSide; h *= 2)
            if (w >= needW && h >= needH && std::int64_t(w) * h >= area) bins.emplace_back(w, h);
    // Equal areas prefer the squarer bin, then the wider one, so 16x8 comes before 8x16. No two
    // bins tie completely, which makes the order fixed.
    std::sort(bins.begin(), bins.end(), [](auto a, auto b) {
        const std::int64_t aa = std::int64_t(a.first) * a.second, bb = std::int64_t(b.first) * b.second;
        if (aa != bb) return aa < bb;
        const int sa = std::abs(a.first - a.second), sb = std::abs(b.first - b.second);
        if (sa != sb) return sa < sb;
        return a.first > b.first;
    });
    for (auto [w, h] : bins)
        if (auto places = pack(sizes, w, h)) return Result{w, h, std::move(*places)};
    return std::nullopt;
}

}  // namespace atlas
