#include "support/TestRuntime.h"

#include <fstream>
#include <random>
#include <sstream>

#include "app/GameRegistration.h"

namespace TestSupport {

std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& contentDir,
                                             uint64_t seed) {
    Engine::RuntimeOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.seed = seed;
    auto runtime = std::make_unique<Engine::Runtime>(options);
    App::RegisterGame(*runtime);
    return runtime;
}

TempDir::TempDir(const std::string& tag) {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((_path / name).parent_path());
    std::ofstream(_path / name, std::ios::binary) << text;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace TestSupport
