#pragma once
// Scene build indices and names the game relies on.
namespace Brawlmere::BuildIndex {

constexpr int kStartupScreen = 0;
constexpr int kConsent = 1;
constexpr int kMenu = 2;
constexpr int kCustomizationArena = 3;
constexpr int kFirstArena = 4;

constexpr const char* kConsentSceneName = "GDPR";
constexpr const char* kMenuSceneName = "Startup";

}  // namespace Brawlmere::BuildIndex
