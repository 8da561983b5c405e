// Files of the tests: whole files read and written, and a fresh directory
// for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

namespace kt {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void put(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// A directory of its own for the running test, empty at the start; removed
// at the end unless the test failed, when its path is shown for a look.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kolvane_";
        name += info ? info->test_suite_name() : "test";
        name += '_';
        name += info ? info->name() : "";
        name += '_' + std::to_string(std::random_device{}());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        if (::testing::Test::HasFailure()) std::cout << "run kept in " << path_ << "\n";
        else fs::remove_all(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& p) const { return path_ / p; }
    // Empties it again, for the next case of a table.
    void clear() {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }

private:
    fs::path path_;
};

}  // namespace kt
