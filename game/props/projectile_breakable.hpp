#pragma once
// A shot with pieces of its own (a Disassembler): where another shot's flight would end it breaks
// into them, and a shot that meets it thrown breaks it rather than turning it back.
#include "game/props/projectile_kind.hpp"

namespace Brawlmere {

class ProjectileBreakable : public ProjectileKind {
public:
    bool Knocked(Projectile& shot) override;
    bool Land(Projectile& shot, engine::GameObject& other, engine::Collider2D& own) override;
};

}  // namespace Brawlmere
