#pragma once
// The names the catalogue finds its templates and pictures by. Whoever makes a weapon, a prop, a
// gem or a skin registers its template and pictures under these names; the catalogue looks
// them up when it wakes.
#include <string>
#include <string_view>

namespace Brawlmere::ContentNames {

inline std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + 1 + b.size());
    s.append(a).append("/").append(b);
    return s;
}

// Templates carry the record's key name: "Kunaidur", "Vase", "Melee Gem".
inline std::string WeaponTemplate(std::string_view unlockName) {
    return std::string(unlockName);
}
inline std::string DestructibleTemplate(std::string_view unlockName) {
    return std::string(unlockName);
}
inline std::string GemTemplate(std::string_view unlockName) {
    return std::string(unlockName);
}

// Pictures are filed by list: "Weapon/Kunaidur", "Arena/Forest", "Skin/Cowboy/Back Hand".
inline std::string WeaponPicture(std::string_view unlockName) {
    return Join("Weapon", unlockName);
}
inline std::string PosePicture(std::string_view unlockName) {
    return Join("Pose", unlockName);
}
inline std::string SkinPartPicture(std::string_view skinUnlockName, std::string_view partName) {
    return Join(Join("Skin", skinUnlockName), partName);
}
inline std::string SkinPreview(std::string_view unlockName) {
    return Join("Skin Preview", unlockName);
}
inline std::string DestructiblePicture(std::string_view unlockName) {
    return Join("Prop", unlockName);
}
inline std::string ArenaPicture(std::string_view unlockName) {
    return Join("Arena", unlockName);
}
inline std::string GemPicture(std::string_view unlockName) {
    return Join("Gem", unlockName);
}
inline std::string MaterialPicture(std::string_view unlockName) {
    return Join("Material", unlockName);
}
// The fighter's own pictures. A body part in a material, named (as a picture) after the part
// it dresses: "Body/Wood/Back Thigh". The cracks over a part at a stage from 1:
// "Cracks/Back Thigh/2". A debris piece of a material, from 0: "Debris/Glass/3".
inline std::string BodyPartPicture(std::string_view materialUnlockName, std::string_view partName) {
    return Join(Join("Body", materialUnlockName), partName);
}
inline std::string CrackPicture(std::string_view partName, int stage) {
    return Join(Join("Cracks", partName), std::to_string(stage));
}
inline std::string DebrisPicture(std::string_view materialUnlockName, int piece) {
    return Join(Join("Debris", materialUnlockName), std::to_string(piece));
}

}  // namespace Brawlmere::ContentNames
