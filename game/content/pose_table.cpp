/*
 * Holds the constant list of poses and lends it out as a read-only span. Positions count from 0
 * but the pose numbers from 1, so Sitting sits at position 1 and carries pose 2.
 */
#include "game/content/content_tables.hpp"

namespace Brawlmere {

// The poses, in list order; `pose` is the number the character's animation takes.
namespace {
// The free row has no unlock field, hence its null pointer; code following that pointer must check
// it first.
constexpr PoseRow kPoses[] = {
    {8, "Standing", "Standing", "Стоячая", kFree, 1, nullptr},                               // 0
    {9, "Sitting", "On one's hunkers", "На корточках", 40, 2, &SaveData::unlockedSitting},   // 1
    {10, "Arrogant", "Arrogant", "Высокомерная", 30, 3, &SaveData::unlockedArrogant},        // 2
    {25, "Levitating", "Levitating", "Левитирующая", 60, 4, &SaveData::unlockedLevitating},  // 3
    {26, "Lying", "Lying", "Лежачая", 100, 5, &SaveData::unlockedLying},                     // 4
    {32, "Crazy", "Crazy", "Безумная", 80, 6, &SaveData::unlockedCrazy},                     // 5
    {78, "Sitting On Ground", "Sitting On Ground", "Сидя на земле", 40, 7,
     &SaveData::unlockedSittingOnGround},                                       // 6
    {79, "Jumping", "Jumping", "Прыгучая", 80, 8, &SaveData::unlockedJumping},  // 7
};
}  // namespace

std::span<const PoseRow> PoseTable() {
    return kPoses;
}

}  // namespace Brawlmere
