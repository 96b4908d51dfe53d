#pragma once
#include <string>

namespace engine {

// English name of the device's language ("Russian", "English", ...), from the locale settings.
std::string SystemLanguageName();

}  // namespace engine
