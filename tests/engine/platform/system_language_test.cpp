/*
 * Checks which language name the engine derives from the locale variables of the environment. Each
 * row of a table gives values for four variables and the name expected from them. The loop puts
 * all four into the stated condition, set or cleared, before asking, so neither the machine's own
 * settings nor an earlier row decides the outcome.
 */
#include "engine/platform/system_language.hpp"

#include <gtest/gtest.h>

#include "support/environment_guard.hpp"

namespace {

// The first three fields stand in their order of precedence. An empty string differs from nullptr:
// the variable is set, but to nothing.
struct LanguageCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;  // gettext's LANGUAGE
    const char* expected;
};

// nullptr: the variable is not set.
TEST(SystemLanguage, FollowsTheLocaleVariablesAsTheCLibraryAndGettextDo) {
    // The code before the underscore decides, not the territory: ru_UA is Russian and uk_UA
    // Ukrainian. It must match whole, so run_BI falls back to English. An empty LC_ALL is passed
    // over, and so is an empty entry in LANGUAGE: ":ru_RU" gives Russian.
    const LanguageCase cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", nullptr, "Russian"},
        {nullptr, nullptr, "ru", nullptr, "Russian"},
        {nullptr, nullptr, "ru_UA.KOI8-U", nullptr, "Russian"},
        {nullptr, nullptr, "en_US.UTF-8", nullptr, "English"},
        {nullptr, nullptr, "C", nullptr, "English"},
        {nullptr, nullptr, "C.UTF-8", nullptr, "English"},
        {nullptr, nullptr, "POSIX", nullptr, "English"},
        {nullptr, nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, "", nullptr, "English"},
        {nullptr, nullptr, "uk_UA.UTF-8", nullptr, "Ukrainian"},
        {nullptr, nullptr, "run_BI", nullptr, "English"},  // Rundi, not Russian
        // LC_ALL before LC_MESSAGES before LANG.
        {"ru_RU.UTF-8", nullptr, "en_US.UTF-8", nullptr, "Russian"},
        {"C", nullptr, "ru_RU.UTF-8", nullptr, "English"},
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", nullptr, "Russian"},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", nullptr, "Russian"},
        // LANGUAGE comes first, unless the locale is C.
        {nullptr, nullptr, "en_US.UTF-8", "ru:en", "Russian"},
        {nullptr, nullptr, "ru_RU.UTF-8", "en_GB:ru", "English"},
        {nullptr, nullptr, "en_US.UTF-8", ":ru_RU", "Russian"},
        {nullptr, nullptr, "ru_RU.UTF-8", "", "Russian"},
        {nullptr, nullptr, "C", "ru", "English"},
        {nullptr, nullptr, nullptr, "ru", "English"},
    };
    for (const LanguageCase& c : cases) {
        test::EnvironmentGuard env;
        const auto set = [&](const char* name, const char* value) {
            // A null pointer must not reach the std::string constructor, so it becomes nullopt,
            // which stands for a variable that is not set.
            env.Set(name, value ? std::optional<std::string>(value) : std::nullopt);
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        set("LANGUAGE", c.language);
        EXPECT_EQ(engine::SystemLanguageName(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "-")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-")
            << " LANG=" << (c.lang ? c.lang : "-")
            << " LANGUAGE=" << (c.language ? c.language : "-");
    }
}

}  // namespace
