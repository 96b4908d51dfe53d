/*
 * Names a directory after the running test, the process id and a counter, so parallel processes
 * and several folders in one test do not collide.
 */
#pragma once
// A fresh folder per test under the system's temporary directory, removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

namespace render_test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("brawlmere-") + (info ? info->name() : "test") + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(counter++);
        // Parameterised test names contain slashes, which would otherwise nest directories.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace render_test
