/*
 * Ties a component's shapes to Box2D fixtures. Attach picks a body, either the rigidbody's or a
 * static one made for this collider, and CreateFixtures fills it with what the subclass's
 * AppendShapes returns; Detach undoes both. Setters go through Rebuild, which does nothing without
 * a body, so values set earlier are picked up on attaching. Sync compares Transform versions to
 * decide whether to move, rebuild or report a new host. The world and the rigidbody keep lists
 * pointing back here, so every entry made on attaching has to be removed on detaching.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Polygons carry Box2D's skin radius; only what a collider adds on top of it counts as its size.
struct ShapeBox {
    b2AABB operator()(const b2CircleShape& c) const {
        const b2Vec2 r(c.m_radius, c.m_radius);
        return {c.m_p - r, c.m_p + r};
    }
    b2AABB operator()(const b2PolygonShape& p) const {
        b2AABB box{p.m_vertices[0], p.m_vertices[0]};
        for (int i = 1; i < p.m_count; ++i) {
            box.lowerBound = b2Min(box.lowerBound, p.m_vertices[i]);
            box.upperBound = b2Max(box.upperBound, p.m_vertices[i]);
        }
        // Without an edge radius this is 0, and the box is exactly the extent of the vertices.
        const float edge = p.m_radius - b2_polygonRadius;
        const b2Vec2 r(edge, edge);
        return {box.lowerBound - r, box.upperBound + r};
    }
};
}  // namespace

b2Vec2 ShapeFrame::Apply(Vector2 local) const {
    // Scale, then rotate, then move: with scale (2, 1), rotation 180 and position (5, 0), local
    // (1, 0) becomes (2, 0), then (-2, 0), then (3, 0).
    const Vector2 p = RotatePoint({local.x * scale.x, local.y * scale.y}, rotation) + position;
    return {p.x, p.y};
}

float ShapeFrame::ApplyLength(float length) const {
    // The absolute values keep a mirrored object's lengths positive: scale (-3, 2) turns 0.5 into
    // 1.5.
    return length * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Collider2D::~Collider2D() {
    Detach();
}

Collider2D* Collider2D::Of(b2Fixture* fixture) {
    // CreateFixtures stores this pointer, so the cast is meaningful only for fixtures made by a
    // collider.
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

void Collider2D::SetIsTrigger(bool trigger) {
    // A rebuild rather than b2Fixture::SetSensor: Box2D keeps a touching contact's kind otherwise.
    isTrigger_ = trigger;
    Rebuild();
}
void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}
void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    Rebuild();
}
void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Rebuild();
}
void Collider2D::SetDensity(float density) {
    density_ = density;
    Rebuild();
}

Bounds Collider2D::bounds() const {
    // Built shapes sit in their body's frame: placing them at the host's pose is cheap, unlike building
    // them anew (game code asks for bounds every frame).
    if (body_ && !fixtures_.empty()) {
        const Transform* host = rigidbody_ ? rigidbody_->transform() : transform();
        BoundsMemo& memo = boundsMemo_;
        // The host pointer is compared as well because two Transforms can have equal version
        // numbers.
        if (memo.host == host && memo.hostVersion == host->version() && memo.fixturesMade == fixturesMade_)
            return memo.bounds;
        const Vector3 p = host->position();
        // No scale here: FrameInBody has already worked it into the fixtures' points and radii.
        const b2Transform xf(b2Vec2(p.x, p.y), b2Rot(host->rotation() * Mathf::Deg2Rad));
        b2AABB box{b2Vec2(0, 0), b2Vec2(0, 0)};
        bool first = true;
        for (const b2Fixture* f : fixtures_) {
            b2AABB piece{b2Vec2(0, 0), b2Vec2(0, 0)};
            if (f->GetType() == b2Shape::e_circle) {
                const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
                const b2Vec2 centre = b2Mul(xf, c->m_p), r(c->m_radius, c->m_radius);
                piece = {centre - r, centre + r};
            } else {
                const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                // Vertices are placed one by one before taking the extent; turning a finished
                // local box instead could give a larger one than the polygon needs.
                piece.lowerBound = piece.upperBound = b2Mul(xf, poly->m_vertices[0]);
                for (int i = 1; i < poly->m_count; ++i) {
                    const b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
                    piece.lowerBound = b2Min(piece.lowerBound, v);
                    piece.upperBound = b2Max(piece.upperBound, v);
                }
                const float edge = poly->m_radius - b2_polygonRadius;
                piece.lowerBound -= b2Vec2(edge, edge);
                piece.upperBound += b2Vec2(edge, edge);
            }
            // The first piece replaces the zero box, since combining with that would stretch the
            // bounds to the world origin.
            if (first) box = piece;
            else box.Combine(piece);
            first = false;
        }
        const Bounds placed =
            Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y});
        memo = {host, host->version(), fixturesMade_, placed};
        return placed;
    }
    // Without fixtures (not attached, or no shape was usable) the shapes are made on the spot,
    // directly in world space.
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const ShapeFrame world{t->position(), t->rotation(), {scale.x, scale.y}};
    std::vector<ColliderShape> shapes;
    AppendShapes(world, shapes);
    // With nothing to measure, the result falls back to the object's position, leaving out the
    // offset.
    if (shapes.empty()) return {world.position, {}};
    b2AABB box = std::visit(ShapeBox{}, shapes[0]);
    for (size_t i = 1; i < shapes.size(); ++i) box.Combine(std::visit(ShapeBox{}, shapes[i]));
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y});
}

void Collider2D::AppendPolygon(std::span<const b2Vec2> points, float edgeRadius,
                               std::vector<ColliderShape>& out) {
    const size_t n = points.size();
    if (n < 3 || n > b2_maxPolygonVertices) return;
    // Box2D silently swaps a degenerate polygon for a 2 x 2 box: slivers and merged points stop here.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) return;
    // The shoelace sum is signed by winding, hence fabs below: both orders pass. Points (0, 0),
    // (1, 0), (2, 0) are far enough apart but sum to 0 and are refused.
    float twiceArea = 0;
    for (size_t i = 0; i < n; ++i) twiceArea += b2Cross(points[i], points[(i + 1) % n]);
    if (std::fabs(twiceArea) * 0.5f < b2_linearSlop * b2_linearSlop) return;
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(n));
    // Box2D's skin stays included, which is why the bounds code subtracts b2_polygonRadius again.
    polygon.m_radius = b2_polygonRadius + edgeRadius;
    out.push_back(polygon);
}

void Collider2D::OnEnable() {
    Attach();
}
void Collider2D::OnDisable() {
    Detach();
}
void Collider2D::OnDestroy() {
    Detach();
}

Rigidbody2D* Collider2D::FindHost() const {
    Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
    // Only the nearest Rigidbody2D is considered: if it has no Box2D body, the collider gets a
    // static one rather than trying ancestors further up.
    return rb && rb->body_ ? rb : nullptr;
}

// Expects that no body is held yet, so Rehost detaches first.
void Collider2D::Attach() {
    world_ = &gameObject()->scene()->Physics();
    if (Rigidbody2D* rb = FindHost()) {
        rigidbody_ = rb;
        body_ = rb->body_;
        rb->colliders_.push_back(this);
        // A collider on a child object can move relative to the body, so it counts as loose. The
        // host is listed once, when the count leaves 0, and Detach takes it off when the count
        // returns to 0.
        if (gameObject() != rb->gameObject() && rb->looseColliders_++ == 0) world_->looseHosts_.push_back(rb);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vector2 p = transform()->position();
        def.position.Set(p.x, p.y);
        def.angle = transform()->rotation() * Mathf::Deg2Rad;
        body_ = world_->world().CreateBody(&def);
        world_->standalone_.push_back(this);
    }
    // Marks the current pose as seen, so the next Sync does not take it for a change.
    syncedVersion_ = transform()->version();
    CreateFixtures();
}

void Collider2D::Detach() {
    if (!body_) return;
    // Fixtures go first, while body_ and rigidbody_ still say where they belong.
    DestroyFixtures();
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        if (gameObject() != rigidbody_->gameObject() && --rigidbody_->looseColliders_ == 0)
            std::erase(world_->looseHosts_, rigidbody_);
    } else {
        std::erase(world_->standalone_, this);
        world_->world().DestroyBody(body_);
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
}

// Looks for the host anew through a full Detach and Attach. A collider without a body is left
// alone, so a disabled one does not attach itself here.
void Collider2D::Rehost() {
    if (!body_) return;
    Detach();
    Attach();
}

void Collider2D::Rebuild() {
    if (!body_) return;
    // Comes before the old fixtures go, because destroying a fixture also destroys the contacts
    // that tie this body to its neighbours.
    PhysicsWorld::WakeWithNeighbours(*body_);
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::CreateFixtures() {
    // Kept so that Sync can tell whether a Transform change affects the fixtures at all.
    frame_ = FrameInBody();
    std::vector<ColliderShape> shapes;
    AppendShapes(frame_, shapes);
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ColliderShape& shape : shapes) {
        // Points into the local vector; CreateFixture clones the shape, so the pointer need not
        // outlive this loop.
        def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
    ++fixturesMade_;
    // Listed only with at least one fixture. DestroyFixtures erases without checking, as erasing
    // an absent entry changes nothing.
    if (isTrigger_ && !fixtures_.empty()) world_->triggers_.push_back(this);
    if (rigidbody_) rigidbody_->RefreshMass();
}

void Collider2D::DestroyFixtures() {
    // Destroying a touching fixture raises EndContact immediately, with this collider still in its
    // user data, so the object must be alive here.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    ++fixturesMade_;
    std::erase(world_->triggers_, this);
    if (rigidbody_) rigidbody_->RefreshMass();
}

ShapeFrame Collider2D::FrameInBody() const {
    // Composed from local values below the body, so a moving body never makes a child collider look moved.
    const Transform* host = rigidbody_ ? rigidbody_->transform() : transform();
    Vector2 p;
    float rotation = 0;
    // Climbs to the host but leaves it out, carrying the point through each object's local scale,
    // rotation and position. The host's scale follows at the end because a Box2D body has none: a
    // child at (1, 0) under a host scaled by 2 ends at (2, 0). For a standalone collider the loop
    // never runs and the position stays zero.
    for (const Transform* t = transform(); t && t != host; t = t->parent()) {
        const Vector3 s = t->localScale();
        p = RotatePoint({p.x * s.x, p.y * s.y}, t->localRotation()) + Vector2(t->localPosition());
        rotation += t->localRotation();
    }
    const Vector3 hostScale = host->lossyScale();
    const Vector3 scale = transform()->lossyScale();
    return {{p.x * hostScale.x, p.y * hostScale.y}, rotation, {scale.x, scale.y}};
}

bool Collider2D::Sync() {
    const uint64_t v = transform()->version();
    if (v == syncedVersion_) return true;
    // Taken as seen even if false follows, so the caller has to act on that answer: the next call
    // returns true unless the Transform changes again.
    syncedVersion_ = v;
    if (FindHost() != rigidbody_) return false;
    // Only the collider's own static body is moved here; a shared body is the rigidbody's
    // business.
    if (!rigidbody_) PhysicsWorld::Teleport(*body_, transform()->position(), transform()->rotation());
    // Moving or turning a standalone collider leaves its frame equal, so only a change of scale
    // rebuilds it.
    if (FrameInBody() != frame_) Rebuild();
    return true;
}

// Clears pointers only: no fixture or body is destroyed and no list is edited. With body_ null, a
// later Detach, the destructor's included, returns at once.
void Collider2D::ForgetWorld() {
    world_ = nullptr;
    body_ = nullptr;
    rigidbody_ = nullptr;
    fixtures_.clear();
    ++fixturesMade_;
}

}  // namespace engine
