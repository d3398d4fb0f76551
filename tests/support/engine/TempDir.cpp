/*
 * Gives a test its own randomly named folder, removed with the object, and reads and writes files
 * in it as raw bytes.
 */
#include "support/engine/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace TestSupport {

TempDir::TempDir(const std::string& tag) {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    // Lets `name` contain subfolders, such as "a/b.json".
    std::filesystem::create_directories((_path / name).parent_path());
    std::ofstream(_path / name, std::ios::binary) << text;
}

std::string TempDir::Read(const std::string& name) const {
    return ReadFile(_path / name);
}

std::string TempDir::ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace TestSupport
