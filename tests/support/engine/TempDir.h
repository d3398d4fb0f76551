#pragma once
#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "scrapdash");
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    static std::string ReadFile(const std::filesystem::path& file);

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
