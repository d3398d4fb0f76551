#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Runtime.h"

namespace TestSupport {

// A headless runtime over the real content folder (or another), with the game registered.
std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir = {},
                                             const std::filesystem::path& contentDir = SCRAPDASH_CONTENT_DIR,
                                             uint64_t seed = 1);

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "scrapdash");
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
