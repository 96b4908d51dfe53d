/*
 * Works out the build's identity on the first call by hashing the running program's file, and
 * returns the same string from then on.
 */
#include "app/build_identity.hpp"

#include <array>
#include <cstdint>
#include <cstdio>

namespace Brawlmere {

const std::string& BuildIdentity() {
    static const std::string identity = [] {
        std::string text = BRAWLMERE_VERSION;
        std::FILE* exe = std::fopen("/proc/self/exe", "rb");
        if (!exe) return text;
        // FNV-1a over the whole file: cheap, and any rebuild that changes code changes it.
        uint64_t hash = 0xcbf29ce484222325ull;
        std::array<unsigned char, 1 << 16> block;
        size_t n = 0;
        while ((n = std::fread(block.data(), 1, block.size(), exe)) > 0)
            for (size_t i = 0; i < n; ++i) hash = (hash ^ block[i]) * 0x100000001b3ull;
        const bool read = !std::ferror(exe);
        std::fclose(exe);
        // A partial hash would pass for a different build, so it is dropped.
        if (!read) return text;
        char digest[17];
        // Padded to 16 digits plus the terminator: a hash of 255 gives 00000000000000ff.
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
        return text + "+" + digest;
    }();
    return identity;
}

}  // namespace Brawlmere
