#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Core/Json.h"

namespace Engine {

class Runtime;

// Loads assets from the content folder by path without extension: "Skins/Skin100" is
// content/Skins/Skin100.json (a {"type":...} file) or .png (a Sprite). Assets are cached and
// live as long as the Runtime.
class AssetLoader {
public:
    using Factory = std::function<std::unique_ptr<Asset>()>;
    // Reads an asset kept in a file of its own kind (a sound): the file, the content path.
    using FileReader =
        std::function<std::unique_ptr<Asset>(const std::filesystem::path&, const std::string&)>;

    AssetLoader(Runtime& runtime, std::filesystem::path contentDir);
    ~AssetLoader();

    // By the name the class gives itself (SCRAPDASH_TYPE_NAME); each folder registers its own.
    template <NamesItself T>
    void RegisterType() {
        RegisterType<T>(T::kTypeName);
    }
    // Under a name given here: for types that live in one test only.
    template <class T>
    void RegisterType(const std::string& typeName) {
        _factories[typeName] = [] { return std::make_unique<T>(); };
    }

    // Files with this extension ("wav") load as assets by path without it, like PNGs.
    void RegisterFileType(const std::string& extension, FileReader reader) {
        _fileReaders["." + extension] = std::move(reader);
    }

    // The asset of type T at `path`; null when missing or of another type. A malformed file
    // logs one error line and fails the run.
    template <class T>
    T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadOrFail(path));
    }
    // Every asset of type T in the folder (not below it), in file-name order; assets added in
    // code under the folder take their place by name among the files.
    template <class T>
    std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (auto& path : ListFolder(folder))
            if (auto* t = dynamic_cast<T*>(LoadOrFail(path))) out.push_back(t);
        return out;
    }

    // Throws ContentError on a malformed file; null when there is no such asset.
    // Every asset of type T read so far.
    template <class T>
    std::vector<T*> Loaded() const {
        std::vector<T*> out;
        for (auto& [path, asset] : _cache)
            if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
        return out;
    }
    Asset* LoadAny(const std::string& path);
    Asset* LoadOrFail(const std::string& path);
    std::vector<std::string> ListFolder(const std::string& folder) const;
    // Adds an asset made in code (tests, generated content) under a path.
    Asset* Add(const std::string& path, std::unique_ptr<Asset> asset);

    const std::filesystem::path& ContentDir() const { return _contentDir; }
    // The file for a content path; throws ContentError for paths that leave the folder.
    std::filesystem::path Resolve(const std::string& path, const std::string& extension) const;
    static Json ReadJsonFile(const std::filesystem::path& file, const std::string& label);

private:
    std::unique_ptr<Asset> ReadAsset(const std::string& path);

    Runtime& _runtime;
    std::filesystem::path _contentDir;
    std::map<std::string, Factory> _factories;
    std::map<std::string, FileReader> _fileReaders;
    std::map<std::string, std::unique_ptr<Asset>> _cache;
    std::map<std::string, bool> _loading;
};

}  // namespace Engine
