#pragma once
#include <string>
#include <vector>

namespace Engine {

class AssetLoader;
class Runtime;

// The scene build list in the content folder, Scenes/BuildList.json:
//   {"scenes":["Scenes/Boot","Scenes/Level1",...]}
// A scene's build index is its place in the list.
class BuildList {
public:
    static constexpr const char* kPath = "Scenes/BuildList.json";
    static constexpr size_t kMaxScenes = 1024;

    // The scene paths of the content's list; none when it has no list. Throws ContentError
    // for a list that is not an array of at most kMaxScenes paths.
    static std::vector<std::string> Read(const AssetLoader& assets);
    // Replaces the scene manager's build list with the content's; a bad list fails the
    // runtime with one line naming the file and leaves the build list as it was.
    static void Load(Runtime& runtime);
};

}  // namespace Engine
