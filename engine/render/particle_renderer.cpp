/*
 * Turns the live particles of a ParticleSystem into camera-facing quads and hands them to the
 * RenderContext in a single call. Draw finds the system, combines the camera matrix with the
 * object's own transform for Local simulation, refreshes the life tables, then walks the pool
 * writing four vertices per visible particle. Vertex and index buffers are members, so their
 * storage is reused from frame to frame. GetWorldBounds works from the same sprite choice and
 * aspect as Draw, so the box matches what is drawn.
 */
#include "engine/render/particle_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_painter.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_context.hpp"

namespace engine {
namespace {

// Half the diagonal of a unit square (0.70711) rounded up, so a quad turned to any angle stays
// inside the padding built from it.
constexpr float kHalfDiagonal = 0.7072f;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool SameStops(const std::vector<GradientStop>& a, const std::vector<GradientStop>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const GradientStop& x, const GradientStop& y) {
                          return x.t == y.t && x.color == y.color;
                      });
}

bool SameKeys(const std::vector<ParticleCurveKey>& a, const std::vector<ParticleCurveKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ParticleCurveKey& x, const ParticleCurveKey& y) {
                          return x.t == y.t && x.value == y.value;
                      });
}

}  // namespace

const Sprite& ParticleRenderer::DefaultSprite() {
    static const Sprite dot = [] {
        auto image = std::make_shared<Image>(32, 32);
        ImagePainter(*image).FillCircle({16, 16}, 16,
                                        Paint::Radial({16, 16}, 16.0f,
                                                      Gradient({{0.0f, Color::White()},
                                                                {0.45f, Color{1, 1, 1, 0.85f}},
                                                                {1.0f, Color{1, 1, 1, 0}}})));
        image->Touch();
        return Sprite::FromImage(std::move(image), 32.0f);
    }();
    return dot;
}

ParticleSystem* ParticleRenderer::system() const {
    // Looked up again only once the cached one is gone.
    if (!system_) system_ = gameObject().GetComponent<ParticleSystem>();
    return system_.get();
}

// The gradient and curve are public fields that can be edited at any time, so they are compared by
// value with the copies the tables were built from.
void ParticleRenderer::RefreshLifeTables(const ParticleSystem& s) {
    const auto& stops = s.colorOverLifetime.stops();
    const auto& keys = s.sizeOverLifetime.keys();
    if (tabled_ && SameStops(stops, tabledStops_) && SameKeys(keys, tabledKeys_)) return;
    for (int i = 0; i < kLifeSteps; ++i) {
        // Dividing by kLifeSteps - 1 puts the first sample at exactly 0 and the last, 255 / 255,
        // at exactly 1.
        const float t = static_cast<float>(i) / (kLifeSteps - 1);
        colorTable_[i] = s.colorOverLifetime.Evaluate(t);
        sizeTable_[i] = s.sizeOverLifetime.Evaluate(t);
    }
    tabledStops_ = stops;
    tabledKeys_ = keys;
    tabled_ = true;
}

bool ParticleRenderer::GetWorldBounds(Rect& bounds) const {
    const ParticleSystem* s = system();
    if (!s) return false;
    const Sprite& look = sprite.valid() ? sprite : DefaultSprite();
    const Vec2 size = look.size();
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    // Size is the quad's height, so a wide sprite needs more room: at aspect 2 the true half
    // diagonal is 1.118 heights and the padding 1.414. Narrow sprites use the square's value.
    return s->GetWorldBounds(bounds, kHalfDiagonal * std::max(1.0f, aspect));
}

void ParticleRenderer::Draw(RenderContext& context, const Camera& camera) {
    const ParticleSystem* s = system();
    if (!s || s->particleCount() == 0 || color.a <= 0.0f) return;
    const Sprite& look = sprite.valid() ? sprite : DefaultSprite();
    const Vec2 lookSize = look.size();
    const float aspect = lookSize.y > 0.0f ? lookSize.x / lookSize.y : 1.0f;
    const Rect uv = look.uv();
    const float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;

    Affine2 toScreen = camera.WorldToScreenMatrix(context.width(), context.height());
    if (s->simulationSpace == ParticleSimulationSpace::Local)
        toScreen = toScreen * transform().localToWorld();

    RefreshLifeTables(*s);
    const ParticlePool& pool = s->particles();
    const int count = pool.size();
    // The pattern depends only on a quad's position in the buffer, so it is rebuilt only when the
    // pool outgrows it. Quad 1 gets 4, 5, 6, 4, 6, 7.
    if (static_cast<int>(indices_.size()) < pool.capacity() * 6) {
        indices_.resize(static_cast<size_t>(pool.capacity()) * 6);
        for (int q = 0; q < pool.capacity(); ++q) {
            int* i = &indices_[static_cast<size_t>(q) * 6];
            const int v = q * 4;
            i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
        }
    }
    // Sized for every live particle; skipped ones leave unused vertices at the tail, which the
    // quad count keeps out of the draw call.
    vertices_.resize(static_cast<size_t>(count) * 4);
    Vertex* out = vertices_.data();
    int quads = 0;
    for (const Particle& p : pool) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);  // lifetime is never 0
        // Rounds to the nearest table entry: t = 0.5 gives 127.5 + 0.5, so step 128. The clamp on
        // t keeps the index within 0 to 255.
        const int step = static_cast<int>(t * (kLifeSteps - 1) + 0.5f);
        const Color c = Multiply(Multiply(p.color, colorTable_[step]), color);
        const float height = p.size * sizeTable_[step];
        // Written as a negated comparison so that a NaN height is skipped as well.
        if (c.a <= 0.0f || !(height > 0.0f)) continue;
        const float hy = 0.5f * height, hx = hy * aspect;
        float cosR = 1.0f, sinR = 0.0f;
        if (p.rotation != 0.0f) {
            const float r = p.rotation * kDeg2Rad;
            cosR = std::cos(r);
            sinR = std::sin(r);
        }
        const Vec2 centre = toScreen.Apply(p.position);
        // Half axes of the turned quad. They go through ApplyVector, which leaves out the
        // translation already contained in the centre.
        const Vec2 ex = toScreen.ApplyVector({cosR * hx, sinR * hx});
        const Vec2 ey = toScreen.ApplyVector({-sinR * hy, cosR * hy});
        // Corners run bottom left, bottom right, top right, top left, as the index pattern
        // expects. v grows down the image, so the bottom corners take vBottom.
        out[0] = {centre - ex - ey, c, {u0, vBottom}};
        out[1] = {centre + ex - ey, c, {u1, vBottom}};
        out[2] = {centre + ex + ey, c, {u1, vTop}};
        out[3] = {centre - ex + ey, c, {u0, vTop}};
        out += 4;
        ++quads;
    }
    if (quads == 0) return;
    context.DrawTriangles(look.texture.get(), vertices_.data(), quads * 4, indices_.data(),
                          quads * 6);
}

}  // namespace engine
