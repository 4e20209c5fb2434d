/*
 * Cuts a polygon outline into convex pieces of at most maxVertices points (given a limit of three
 * or more), by clipping ears and then merging neighbours greedily. Split cleans the outline first,
 * because the later turn tests count on counter-clockwise order. Pieces hold indexes into the
 * cleaned outline, so a shared edge is found by comparing integers; points are looked up only at
 * the end. An outline that shrinks below three points gives an empty result.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <optional>

namespace engine::ConvexDecomposition {
namespace {
using Piece = std::vector<size_t>;  // indexes into the cleaned outline

// Used squared as a distance limit between points in Clean, and as it is for cross products
// elsewhere.
constexpr float kEpsilon = 1e-6f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive for a left turn at b, negative for a right turn, near zero when straight: (0, 0), (1,
// 0), (1, 1) gives 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, c - b);
}

float TwiceArea(const std::vector<Vector2>& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) sum += Cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

// Counter-clockwise, without repeated or collinear points.
std::vector<Vector2> Clean(std::span<const Vector2> polygon) {
    std::vector<Vector2> p;
    for (Vector2 v : polygon)
        if (p.empty() || (v - p.back()).sqrMagnitude() > kEpsilon * kEpsilon) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= kEpsilon * kEpsilon) p.pop_back();
    // After an erase i stays put, because the next point has moved into its place.
    for (size_t i = 0; p.size() >= 3 && i < p.size();) {
        const size_t n = p.size();
        if (std::fabs(Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) <= kEpsilon)
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (p.size() < 3) return {};
    if (TwiceArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// The tolerance lets straight corners through, so a merge is not refused merely for having one.
bool IsConvex(const std::vector<Vector2>& p, const Piece& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < -kEpsilon) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so an ear that touches
// another vertex is refused.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Turn(a, b, q) >= -kEpsilon && Turn(b, c, q) >= -kEpsilon && Turn(c, a, q) >= -kEpsilon;
}

// Cuts one corner off the ring at a time until three points remain; without flat corners, n points
// give n - 2 triangles. A square 0, 1, 2, 3 loses corner 0 first, giving {3, 0, 1} and leaving {1,
// 2, 3}.
std::vector<Piece> EarClip(const std::vector<Vector2>& p) {
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::vector<Piece> triangles;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const size_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const float turn = Turn(p[a], p[b], p[c]);
            const bool flat = std::fabs(turn) <= kEpsilon;
            // A right turn is a reflex corner in a counter-clockwise ring: its triangle would lie
            // outside the outline.
            if (!flat && turn < 0) continue;
            const bool blocked = !flat && std::any_of(ring.begin(), ring.end(), [&](size_t k) {
                return k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c]);
            });
            if (blocked) continue;
            if (!flat) triangles.push_back({a, b, c});  // a flat corner is dropped without a triangle
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return triangles;  // self-intersecting outline: keep what could be clipped
    }
    // The last three points can be flat as well, and then add no triangle.
    if (Turn(p[ring[0]], p[ring[1]], p[ring[2]]) > kEpsilon) triangles.push_back(ring);
    return triangles;
}

// The union of two pieces sharing an edge, when it is convex and small enough.
std::optional<Piece> Merge(const std::vector<Vector2>& p, const Piece& x, const Piece& y,
                           size_t maxVertices) {
    // The shared edge's two points are in both pieces, so 4 and 3 points make 5.
    if (x.size() + y.size() - 2 > maxVertices) return std::nullopt;
    for (size_t i = 0; i < x.size(); ++i) {
        const size_t u = x[i], v = x[(i + 1) % x.size()];
        for (size_t j = 0; j < y.size(); ++j) {
            // Both pieces run counter-clockwise, so the edge that is u to v in one is v to u in
            // the other.
            if (y[j] != v || y[(j + 1) % y.size()] != u) continue;
            // x from v round to u, then y's points strictly between u and v.
            Piece merged;
            // For x = {3, 0, 1} and y = {1, 2, 3} the shared edge has u = 1 and v = 3: x
            // contributes 3, 0, 1 and y adds 2, giving {3, 0, 1, 2}.
            for (size_t k = 1; k <= x.size(); ++k) merged.push_back(x[(i + k) % x.size()]);
            for (size_t k = 2; k < y.size(); ++k) merged.push_back(y[(j + k) % y.size()]);
            // The first shared edge found decides; no other is tried.
            if (IsConvex(p, merged)) return merged;
            return std::nullopt;
        }
    }
    return std::nullopt;
}
}  // namespace

std::vector<std::vector<Vector2>> Split(std::span<const Vector2> polygon, size_t maxVertices) {
    const std::vector<Vector2> p = Clean(polygon);
    if (p.empty()) return {};
    Piece whole(p.size());
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = i;

    std::vector<Piece> pieces;
    if (p.size() <= maxVertices && IsConvex(p, whole)) {
        pieces.push_back(whole);
    } else {
        pieces = EarClip(p);
        // A merge changes one piece and removes another, so the search restarts from the first
        // pair. It ends because each merge leaves one piece fewer.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; ++i) {
                for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                    if (auto m = Merge(p, pieces[i], pieces[j], maxVertices)) {
                        pieces[i] = std::move(*m);
                        // j is greater than i, so erasing it does not shift the merged piece.
                        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
                }
            }
        }
    }

    std::vector<std::vector<Vector2>> out;
    for (const Piece& piece : pieces) {
        auto& points = out.emplace_back();
        for (size_t k : piece) points.push_back(p[k]);
    }
    return out;
}

}  // namespace engine::ConvexDecomposition
