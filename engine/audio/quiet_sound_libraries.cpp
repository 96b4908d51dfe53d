#include "engine/audio/quiet_sound_libraries.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// ALSA's snd_lib_error_handler_t; ALSA is looked up at run time so the game neither links nor
// needs it (OpenAL loads it the same way, and both get the one loaded copy).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler HandlerSetter(void* library) {
    return library
               ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))
               : nullptr;
}

}  // namespace

void QuietOpenAlLog() {
    static std::once_flag once;
    std::call_once(once, [] { setenv("ALSOFT_LOGLEVEL", "0", 0); });
}

ScopedQuietAlsa::ScopedQuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (const auto set = HandlerSetter(library_)) set(DropAlsaError);
}

ScopedQuietAlsa::~ScopedQuietAlsa() {
    if (!library_) return;
    if (const auto set = HandlerSetter(library_)) set(nullptr);  // ALSA's own handler again
    dlclose(library_);
}

}  // namespace engine
