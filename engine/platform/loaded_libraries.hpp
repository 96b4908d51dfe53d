#pragma once
// Sanitizer builds only: keeps every shared library loaded so far in memory until the process
// ends. Drivers that SDL unloads at shutdown (Mesa's DRI driver) would otherwise show in the
// leak report as "<unknown module>", which no suppression can name. Elsewhere it does nothing.

namespace engine {

void KeepLoadedLibrariesForLeakReport();

}  // namespace engine
