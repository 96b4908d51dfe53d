#pragma once
// Pages the game opens in the browser.
namespace Brawlmere::GameUrls {

inline constexpr const char* kAdServicePrivacyPolicy = "https://brawlmere.example/privacy/ads";

}  // namespace Brawlmere::GameUrls
