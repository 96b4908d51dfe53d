#pragma once
// Draws the ParticleSystem on the same object: one textured quad per live particle, all in one
// geometry call, on the renderer's sorting layer and order. The quads are built only when a frame
// is drawn, so headless runs simulate without any geometry. Without a sprite each particle is a
// soft round dot; a sprite keeps its aspect, `size` being its height.
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/particle_curve.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class ParticleSystem;

class ParticleRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();  // multiplies every particle's colour

    void Draw(RenderContext& context, const Camera& camera) override;
    bool GetWorldBounds(Rect& bounds) const override;

    // The picture drawn without a sprite: a white dot fading out to its edge.
    static const Sprite& DefaultSprite();

private:
    // The colour and size over life sampled at kLifeSteps points, refreshed when they change:
    // a table read per particle instead of a gradient search.
    static constexpr int kLifeSteps = 256;
    void RefreshLifeTables(const ParticleSystem& system);

    ParticleSystem* system() const;
    mutable Handle<ParticleSystem> system_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;  // the same six per quad, built once per capacity
    std::vector<GradientStop> tabledStops_;
    std::vector<ParticleCurveKey> tabledKeys_;
    Color colorTable_[kLifeSteps];
    float sizeTable_[kLifeSteps];
    bool tabled_ = false;
};

}  // namespace engine
