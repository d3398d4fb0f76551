// The layering the build sets up (app -> game -> engine -> libraries), checked on every
// #include line of the tree, so an include that points the wrong way fails here even where
// a compiler flag would let it through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tree's root, handed in by the build as a macro. Elsewhere a file is named by its path below
// this root, with forward slashes, and the layer and library rules match on that form.
const fs::path kRoot = SCRAPDASH_SOURCE_DIR;

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is never scanned. A prefix longer than the string gives npos, hence false.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Where a file belongs, from its path in the tree.
enum class Layer { Engine, Game, App, EngineTests, OtherTests, Bench, Outside };

// Works on the path's text alone, so the file need not exist. The slash that ends each prefix
// keeps a sibling folder whose name merely begins with "engine" or "game" out of that layer.
Layer LayerOf(const std::string& path) {
    if (StartsWith(path, "engine/")) return Layer::Engine;
    if (StartsWith(path, "game/")) return Layer::Game;
    if (StartsWith(path, "app/")) return Layer::App;
    // Has to be asked before the plain "tests/" prefix, which would match these paths too and give
    // engine tests the wider rights of the other tests.
    if (StartsWith(path, "tests/engine/") || StartsWith(path, "tests/support/engine/"))
        return Layer::EngineTests;
    if (StartsWith(path, "tests/")) return Layer::OtherTests;
    if (StartsWith(path, "bench/")) return Layer::Bench;
    return Layer::Outside;
}

// Says whether a file of layer `from` may include a tree file of layer `to`. Engine tests reach
// only the engine and their own support, so "support/TestRuntime.h", which lies in OtherTests, is
// refused to them.
bool MayInclude(Layer from, Layer to) {
    switch (from) {
        case Layer::Engine:
            return to == Layer::Engine;
        case Layer::Game:
            return to == Layer::Engine || to == Layer::Game;
        case Layer::EngineTests:
            return to == Layer::Engine || to == Layer::EngineTests;
        case Layer::App:
            return to == Layer::Engine || to == Layer::Game || to == Layer::App;
        // The other tests and the benches land here: they may include from any known layer, but
        // not a file that lies in none of them.
        default:
            return to != Layer::Outside;
    }
}

// The libraries the engine wraps, by their headers.
enum class Library { None, SdlOrGl, Bullet, Stb, Emscripten, Fontconfig };

// Goes by how the header is spelled between the angle brackets, case-sensitively and by prefix, so
// <SDL.h>, <SDL2/SDL.h> and <SDL_ttf.h> all count as SdlOrGl.
Library LibraryOf(const std::string& header) {
    if (StartsWith(header, "SDL") || StartsWith(header, "GL/") || StartsWith(header, "GLES") ||
        StartsWith(header, "epoxy/"))
        return Library::SdlOrGl;
    if (StartsWith(header, "bt") || StartsWith(header, "LinearMath/") ||
        StartsWith(header, "Bullet") || StartsWith(header, "bullet/"))
        return Library::Bullet;
    if (StartsWith(header, "stb_") || StartsWith(header, "stb/")) return Library::Stb;
    if (StartsWith(header, "emscripten")) return Library::Emscripten;
    if (StartsWith(header, "fontconfig/")) return Library::Fontconfig;
    // Standard headers, glm and gtest end up here, and the caller lets them through in every
    // layer.
    return Library::None;
}

// Compared with resolved tree paths, so it must keep the root-relative form that Resolve returns.
const std::string kGlHeader = "engine/Render/GlFunctions.h";

// Inside the engine only these sources touch a wrapped library (engine/CMakeLists.txt says
// the same); no header does, so nothing above the engine sees them.
bool EngineMayUse(const std::string& path, Library library) {
    if (library == Library::None) return true;
    // The one header that names the GL entry points; only Render/ sources include it.
    if (path == kGlHeader) return library == Library::SdlOrGl;
    // Comes after the GL header's own case, since that path ends in ".h" as well and would be
    // refused here.
    if (path.ends_with(".h") || path.ends_with(".inl")) return false;
    switch (library) {
        case Library::SdlOrGl:
            return StartsWith(path, "engine/Render/") || path == "engine/UI/Fonts.cpp" ||
                   StartsWith(path, "engine/Audio/") || StartsWith(path, "engine/Input/Window");
        case Library::Bullet:
            return StartsWith(path, "engine/Physics/");
        case Library::Stb:
            return StartsWith(path, "engine/Assets/") || StartsWith(path, "engine/Render/");
        case Library::Emscripten:
            return StartsWith(path, "engine/Platform/");
        case Library::Fontconfig:
            return path == "engine/UI/Fonts.cpp";
        default:
            return false;
    }
}

// The tree path a quoted include reaches: beside the including file, or from any of the
// include roots (the repository through the generated roots, game/, tests/), whether or not
// this layer's build has that root.
std::optional<std::string> Resolve(const std::string& from, const std::string& header) {
    // The folder is used only as text to join onto, so the including file may be made up, as
    // "tests/engine/Core/X.cpp" is in the cases below.
    const fs::path dir = (kRoot / from).parent_path();
    for (const fs::path& base : {dir, kRoot, kRoot / "game", kRoot / "tests"}) {
        // Folding the ".." matters for the layer check: "../../game/Car/CarMove.h" from
        // engine/Core becomes game/Car/CarMove.h. Unfolded, the path would still begin with
        // "engine/" and pass as an engine header.
        const fs::path candidate = (base / header).lexically_normal();
        if (fs::is_regular_file(candidate))
            return candidate.lexically_relative(kRoot).generic_string();
    }
    return std::nullopt;
}

// What is wrong with this include line in this file; empty when it is fine.
std::string Violation(const std::string& file, const std::string& line) {
    // Group 1 is the opening delimiter, group 2 the header. Only blanks may stand before the '#',
    // so a commented-out include is ignored, and so are the Case lines below when the tree scan
    // reads this very file. Static, so the pattern is compiled once and not for each line.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return {};
    const std::string header = m[2];
    const Layer from = LayerOf(file);
    if (m[1] == "<") {
        const Library library = LibraryOf(header);
        if (library == Library::None) return {};
        if (from == Layer::Engine && !EngineMayUse(file, library))
            return file + ": <" + header + "> outside the engine sources that wrap it";
        // App, the other tests and the benches are not named here, so they may use a wrapped
        // library directly, as the last case below expects of app/App.cpp with <SDL.h>.
        if (from == Layer::Game || from == Layer::EngineTests)
            return file + ": <" + header + "> is wrapped by the engine";
        return {};
    }
    const auto target = Resolve(file, header);
    if (!target) return file + ": \"" + header + "\" is in no include root";
    // Tested on the resolved path, so a short "GlFunctions.h" from a neighbour in Render/ is
    // caught too. MayInclude alone would not stop engine/UI/Image.cpp, because both ends are in
    // the engine layer.
    if (*target == kGlHeader && !(StartsWith(file, "engine/Render/") && file.ends_with(".cpp")))
        return file + ": \"" + header + "\" is for Render/ sources only";
    if (!MayInclude(from, LayerOf(*target)))
        return file + ": \"" + header + "\" reaches " + *target;
    return {};
}

std::vector<std::string> SourcesUnder(const std::string& folder) {
    std::vector<std::string> files;
    // Throws when the folder is missing, so a renamed layer fails the test instead of passing with
    // nothing scanned.
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inl"))
            files.push_back(entry.path().lexically_relative(kRoot).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// One include line judged as if it stood in `file`. A quoted header is looked up on disk, so an
// allowed case must name a header that really exists in the tree.
struct Case {
    const char* file;
    const char* line;
    bool allowed;
};

class IncludeRule : public testing::TestWithParam<Case> {};

// Compares the verdict only, not the message: a refused case passes whichever rule turned it down.
TEST_P(IncludeRule, JudgesTheLine) {
    const Case& c = GetParam();
    EXPECT_EQ(Violation(c.file, c.line).empty(), c.allowed) << c.file << "  " << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IncludeRule,
    testing::Values(
        Case{"engine/Core/Node.cpp", R"(#include "engine/Core/Runtime.h")", true},
        Case{"engine/Core/Node.cpp", R"(#include "Node.h")", true},
        Case{"engine/Core/Node.cpp", R"(#include "game/Car/CarMove.h")", false},
        Case{"engine/Core/Node.cpp", R"(#include "Car/CarMove.h")", false},
        Case{"engine/Core/Node.cpp", R"(#include "../../game/Car/CarMove.h")", false},
        Case{"engine/Core/Node.cpp", R"(#include "app/App.h")", false},
        Case{"engine/Core/Node.cpp", R"(#include "engine/Nope.h")", false},
        Case{"engine/Core/Node.h", "#include <SDL.h>", false},
        Case{"engine/Core/Runtime.cpp", "#include <epoxy/gl.h>", false},
        Case{"engine/Physics/RigidBody.h", "#include <btBulletDynamicsCommon.h>", false},
        Case{"engine/Physics/RigidBody.cpp", "#include <btBulletDynamicsCommon.h>", true},
        Case{"engine/UI/Fonts.cpp", "#include <SDL_ttf.h>", true},
        Case{"engine/UI/Image.cpp", "#include <SDL.h>", false},
        Case{"engine/Audio/Mixer.cpp", "#include <SDL_mixer.h>", true},
        Case{"engine/Audio/Mixer.h", "#include <SDL_mixer.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <SDL_mixer.h>", false},
        Case{"engine/Render/Window.cpp", "#include <stb_image_write.h>", true},
        Case{"engine/Render/GlFunctions.h", "#include <GLES3/gl3.h>", true},
        Case{"engine/Render/GlFunctions.h", "#include <SDL.h>", true},
        Case{"engine/Render/GlFunctions.h", "#include <stb_image.h>", false},
        Case{"engine/Render/Mesh.cpp", R"(#include "engine/Render/GlFunctions.h")", true},
        Case{"engine/Render/Mesh.h", R"(#include "engine/Render/GlFunctions.h")", false},
        Case{"engine/UI/Image.cpp", R"(#include "engine/Render/GlFunctions.h")", false},
        Case{"engine/Platform/MainLoop.cpp", "#include <emscripten.h>", true},
        Case{"engine/Platform/MainLoop.h", "#include <emscripten.h>", false},
        Case{"engine/Core/Runtime.cpp", "#include <emscripten/html5.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <emscripten.h>", false},
        Case{"game/Car/CarMove.cpp", R"(#include "engine/Physics/RigidBody.h")", true},
        Case{"game/Car/CarMove.cpp", R"(#include "Core/Notify/GameMessages.h")", true},
        Case{"game/Car/CarMove.cpp", R"(#include "app/App.h")", false},
        Case{"game/Car/CarMove.cpp", "#include <SDL.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <epoxy/gl.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <LinearMath/btVector3.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <bullet/btBulletDynamicsCommon.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <SDL2/SDL.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <stb_image.h>", false},
        Case{"game/Car/CarMove.cpp", "#include <glm/glm.hpp>", true},
        Case{"tests/engine/Core/X.cpp", R"(#include "support/engine/EngineRuntime.h")", true},
        Case{"tests/engine/Core/X.cpp", R"(#include "support/TestRuntime.h")", false},
        Case{"tests/engine/Core/X.cpp", R"(#include "Car/CarMove.h")", false},
        Case{"tests/game/Car/X.cpp", R"(#include "support/TestRuntime.h")", true},
        Case{"app/App.cpp", "#include <SDL.h>", true}));

// Gathers every violation before the one expectation, so a single run lists all the lines to mend.
TEST(IncludeRules, HoldAcrossTheTree) {
    std::vector<std::string> violations;
    for (const char* folder : {"engine", "game", "app", "tests", "bench"})
        for (const auto& file : SourcesUnder(folder)) {
            std::ifstream in(kRoot / file);
            std::string line;
            while (std::getline(in, line))
                if (auto v = Violation(file, line); !v.empty()) violations.push_back(v);
        }
    std::string report;
    for (auto& v : violations) report += v + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

}  // namespace
