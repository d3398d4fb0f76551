/*
 * Turns content paths into assets owned by a cache, handing out raw pointers into it. A load
 * checks the cache, then finds the file, builds the object through a registered factory or file
 * reader, caches it and lets it run its own follow-up. Loads nest, since an asset's fields may
 * name other assets, and a second map of paths in progress stops them from going round in circles.
 * Factories and readers must be registered before a path that needs them is loaded.
 */
#include "engine/Core/AssetLoader.h"

#include <algorithm>

#include "engine/Assets/Sprite.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/JsonReader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace Engine {

namespace fs = std::filesystem;

AssetLoader::AssetLoader(Runtime& runtime, fs::path contentDir)
    : _runtime(runtime), _contentDir(std::move(contentDir)) {
    RegisterType<NodeTemplate>();
    RegisterType<SceneAsset>();
}

AssetLoader::~AssetLoader() = default;

// The extension is appended, not swapped in, so a dot in the name survives: "Skins/v1.5" with
// ".json" gives "Skins/v1.5.json". Only a whole ".." part is refused: "a..b" passes, while
// "a/../b" throws even though it would stay inside.
fs::path AssetLoader::Resolve(const std::string& path, const std::string& extension) const {
    // Content paths come from files and the command line: keep them inside the folder.
    bool bad = path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
               path.find(':') != std::string::npos;
    for (auto& part : fs::path(path))
        if (part == "..") bad = true;
    if (bad) throw ContentError(path, "", "not a content path inside the content folder");
    return _contentDir / (path + extension);
}

Json AssetLoader::ReadJsonFile(const fs::path& file, const std::string& label) {
    std::string text, problem;
    Json j;
    if (!JsonReader::ReadFile(file, text, problem) || !JsonReader::Parse(text, j, problem))
        throw ContentError(label, "", problem);
    return j;
}

// JSON wins over PNG, and PNG over the registered file types. Null means no candidate was found; a
// file that is found but malformed throws instead.
std::unique_ptr<Asset> AssetLoader::ReadAsset(const std::string& path) {
    const fs::path json = Resolve(path, ".json");
    const fs::path png = Resolve(path, ".png");
    // Paths come from content files: an odd one (too long, say) is missing, not a crash.
    // Anything standing at the path is read, so a FIFO or a folder is refused by name
    // rather than taken for a missing asset.
    std::error_code ec;
    const bool hasJson = fs::exists(json, ec);
    if (!hasJson && fs::exists(png, ec)) {
        auto sprite = std::make_unique<Assets::Sprite>();
        sprite->SetPath(path);
        sprite->ReadFile(png);
        return sprite;
    }
    if (!hasJson) {
        // The map is ordered by extension, so with ".ogg" and ".wav" both registered and both
        // files present, the ".ogg" is read.
        for (auto& [extension, reader] : _fileReaders) {
            const fs::path file = Resolve(path, extension);
            if (fs::is_regular_file(file, ec)) return reader(file, path);
        }
        return nullptr;
    }
    const std::string label = path + ".json";
    Json j = ReadJsonFile(json, label);
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(label, "type", "expected the asset's type name");
    const std::string type = j["type"].get<std::string>();
    auto factory = _factories.find(type);
    if (factory == _factories.end())
        throw ContentError(label, "type", "unknown asset type \"" + type + "\"");
    auto asset = factory->second();
    asset->SetPath(path);
    // Removed before the fields are read, or the check for unvisited keys below would reject it
    // unless Describe happened to read it.
    j.erase("type");
    // Assets may name other assets; give them a context that loads but links no nodes.
    class AssetContext : public FieldContext {
    public:
        AssetContext(AssetLoader& loader, std::string label)
            : _loader(loader), _label(std::move(label)) {}
        void ResolveNode(const std::string&, const std::string& field,
                         std::function<void(Node*)>) override {
            throw ContentError(_label, field, "an asset cannot refer to scene nodes");
        }
        Json NodeToJson(Node*) override { return nullptr; }
        Asset* LoadAsset(const std::string& p, const std::string& field) override {
            // Goes back through LoadAny, so a cycle is caught: A names B, B names A, and the
            // second request for A finds it still in `_loading` and throws.
            Asset* a = _loader.LoadAny(p);
            if (!a) throw ContentError(_label, field, "no asset \"" + p + "\"");
            return a;
        }

    private:
        AssetLoader& _loader;
        std::string _label;
    } context(*this, label);
    Fields withContext(Fields::Mode::Read, j, &context, label);
    asset->Describe(withContext);
    for (auto& key : withContext.UnvisitedKeys())
        throw ContentError(label, key, "no such field on " + type);
    return asset;
}

Asset* AssetLoader::LoadAny(const std::string& path) {
    if (auto it = _cache.find(path); it != _cache.end()) return it->second.get();
    if (_loading.count(path)) throw ContentError(path, "", "refers to itself");
    // Only the paths being read are held: paths looked up and missing leave nothing behind.
    _loading[path] = true;
    std::unique_ptr<Asset> asset;
    try {
        asset = ReadAsset(path);
    } catch (...) {
        _loading.erase(path);
        throw;
    }
    _loading.erase(path);
    if (!asset) return nullptr;
    Asset* raw = asset.get();
    // Cached before OnLoaded runs, so a follow-up that asks for this same path gets this object
    // instead of reading the file again.
    _cache[path] = std::move(asset);
    try {
        raw->OnLoaded(_runtime);
    } catch (...) {
        _cache.erase(path);
        throw;
    }
    return raw;
}

// A missing asset returns null without failing the run; only a ContentError does that.
Asset* AssetLoader::LoadOrFail(const std::string& path) {
    try {
        return LoadAny(path);
    } catch (const ContentError& e) {
        _runtime.Fail(e.what());
        return nullptr;
    }
}

std::vector<std::string> AssetLoader::ListFolder(const std::string& folder) const {
    std::vector<std::string> out;
    fs::path dir;
    try {
        dir = Resolve(folder, "");
    } catch (const ContentError&) {
        return out;
    }
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            auto ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".png" && !_fileReaders.count(ext)) continue;
            out.push_back(folder + "/" + entry.path().stem().string());
        }
    }
    // Assets added in code belong to their folder as much as files do.
    const std::string prefix = folder + "/";
    // For "Skins" the prefix is "Skins/", six characters: "Skins/Skin100" is listed, but
    // "Skins/Old/A" has another slash after them and is not.
    for (auto& [path, asset] : _cache)
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find('/', prefix.size()) == std::string::npos)
            out.push_back(path);
    // One path can turn up twice, from a .json beside a .png or from a file already cached.
    // std::unique drops only neighbours, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// `asset` must not be null. Adding under a path already cached destroys the asset there, along
// with the validity of pointers to it. OnLoaded is not called.
Asset* AssetLoader::Add(const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetPath(path);
    Asset* raw = asset.get();
    _cache[path] = std::move(asset);
    return raw;
}

}  // namespace Engine
