#pragma once
// Texts of the pause menu that the word table has no entry for: captions of controls the table
// predates, the language names, the track label and why some buttons are out of reach.
#include <string_view>

namespace Brawlmere {

enum class MenuText {
    PhysicsStep,
    OpponentHasSoul,
    FixedJoystick,
    MusicTrack,
    Language,
    LanguageName,  // the name of the language the text is in
    TermsOfUse,
    PrivacyPolicy,
    Twitter,
    Blog,
    CommunityChat,
    VisitZuv,
    ResetAgreements,
    CloudSave,
    NeedsAdService,
    NeedsCloudSave,
    LimbsPiecesAlwaysOn,
    Version,  // "{version}" stands for the game's version
    Count
};

std::string_view MenuTextOf(MenuText text, std::string_view language);

}  // namespace Brawlmere
