#pragma once
// The catalogue's records, one kind per list. A record is built once and never changed; the lists
// share them, and a screen may keep one after the catalogue has been rebuilt (it then keeps the
// state it was built with).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/art/art_registry.hpp"
#include "game/templates/template_registry.hpp"

namespace Brawlmere {

// One weapon. Position 0 is "Nothing": no template, no picture.
struct ItemStruct {
    int32_t id = 0;
    bool isUnlocked = false;
    std::string unlockName;     // the persisted flag is "Unlocked " + this
    std::string localizedName;  // in the language of the build
    bool isMelee = false;       // carried at the melee mount instead of in an arm
    bool isTwoHanded = false;   // the front arm stays empty
    bool isAutomatic = false;   // the "Auto" badge; how it fires is the template's business
    TemplateRef prefab;
    int32_t souls = 0;
    PictureRef sprite;
};

struct PoseStruct {
    int32_t id = 0;
    bool isUnlocked = false;
    std::string unlockName;
    std::string localizedName;
    int32_t pose = 1;  // the number Character::ApplyPose takes, 1 to 8
    int32_t souls = 0;
    PictureRef sprite;
};

// One skin's sprite set: its 19 body-part pictures in the fixed order of SkinPartSlots().
struct SpriteArray {
    std::vector<PictureRef> skin;
};

// A costume or set of clothes. A body part the skin leaves alone is none; the item mounts are
// always none.
struct SkinStruct {
    PictureRef hips;
    PictureRef spine;
    PictureRef chest;
    PictureRef neck;
    PictureRef backHead;
    PictureRef face;
    PictureRef frontHead;
    PictureRef backUpperArm;
    PictureRef backForearm;
    PictureRef backHand;
    PictureRef backItemMount;
    PictureRef frontUpperArm;
    PictureRef frontForearm;
    PictureRef frontHand;
    PictureRef frontItemMount;
    PictureRef backThigh;
    PictureRef backShin;
    PictureRef backFoot;
    PictureRef frontThigh;
    PictureRef frontShin;
    PictureRef frontFoot;
    int32_t id = 0;
    bool isUnlocked = false;
    std::string unlockName;
    std::string localizedName;
    int32_t souls = 0;
    std::vector<PictureRef> sprites;  // the whole set, worn at once as a costume
    PictureRef preview;
};

// A breakable prop the arenas are dressed with. Always unlocked; has no id.
struct DestructibleStruct {
    bool isUnlocked = true;
    std::string unlockName;
    std::string localizedName;
    TemplateRef prefab;
    int32_t souls = 0;
    PictureRef sprite;
};

struct ArenaStruct {
    int32_t buildIndex = 0;
    std::shared_ptr<const DestructibleStruct> destructible;  // the first destructible record
    int32_t id = 0;
    bool isUnlocked = false;
    std::string unlockName;
    std::string localizedName;
    int32_t souls = 0;
    PictureRef sprite;
};

struct GemStruct {
    int32_t id = 0;
    int32_t code = 0;  // the gem kind the player's choice stores
    int32_t souls = 0;
    bool isUnlocked = false;
    std::string unlockName;
    std::string localizedName;
    PictureRef sprite;
    TemplateRef prefab;  // the gem ability object
};

struct MaterialStruct {
    int32_t id = 0;
    int32_t code = 0;  // the character's material number
    int32_t souls = 0;
    bool isUnlocked = false;
    std::string unlockName;
    std::string localizedName;
    PictureRef sprite;
};

}  // namespace Brawlmere
