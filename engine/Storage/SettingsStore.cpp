#include "engine/Storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine::Storage {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

SettingsStore::SettingsStore(Log& log, fs::path folder) : _log(log), _folder(std::move(folder)) {}

bool SettingsStore::HasKey(const std::string& key) const {
    return _ints.count(key) || _floats.count(key) || _strings.count(key);
}
int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = _ints.find(key);
    return it == _ints.end() ? fallback : it->second;
}
float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = _floats.find(key);
    return it == _floats.end() ? fallback : it->second;
}
std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? fallback : it->second;
}
void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = _ints.find(key);
    if (it != _ints.end() && it->second == value) return;
    _ints[key] = value;
    _dirty = true;
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    auto it = _floats.find(key);
    if (it != _floats.end() && it->second == value) return;
    _floats[key] = value;
    _dirty = true;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    auto it = _strings.find(key);
    if (it != _strings.end() && it->second == value) return;
    _strings[key] = value;
    _dirty = true;
}
void SettingsStore::DeleteKey(const std::string& key) {
    _dirty |= _ints.erase(key) + _floats.erase(key) + _strings.erase(key) > 0;
}
void SettingsStore::DeleteAll() {
    _ints.clear();
    _floats.clear();
    _strings.clear();
    _dirty = true;
}

std::string SettingsStore::ToJson() const {
    Json j = Json::object();
    j["ints"] = Json::object();
    j["floats"] = Json::object();
    j["strings"] = Json::object();
    for (auto& [k, v] : _ints) j["ints"][k] = v;
    for (auto& [k, v] : _floats) j["floats"][k] = v;
    for (auto& [k, v] : _strings) j["strings"][k] = v;
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool SettingsStore::FromJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& section = it.value();
        if (!section.is_object()) return false;
        for (auto e = section.begin(); e != section.end(); ++e) {
            const auto& v = e.value();
            if (it.key() == "ints" && v.is_number_integer() && v.get<int64_t>() == v.get<int>())
                ints[e.key()] = v.get<int>();
            else if (it.key() == "floats" && v.is_number())
                floats[e.key()] = v.get<float>();
            else if (it.key() == "strings" && v.is_string())
                strings[e.key()] = v.get<std::string>();
            else
                return false;
        }
    }
    _ints = std::move(ints);
    _floats = std::move(floats);
    _strings = std::move(strings);
    return true;
}

bool SettingsStore::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(text.str());
}

void SettingsStore::Load() {
    _dirty = false;
    if (_folder.empty()) return;
    std::error_code ec;
    std::string problem;  // set when the main file was there but unreadable
    if (fs::exists(File(), ec)) {
        if (ReadFile(File())) {
            WriteAtomically(BackupFile(), ToJson());
            return;
        }
        problem = MoveAside(File());
    }
    const bool restored = fs::exists(BackupFile(), ec) && ReadFile(BackupFile());
    if (!restored) DeleteAll();
    _dirty = restored;  // write the main file back from the backup
    // One line says what was wrong and what the store starts from.
    const std::string source = restored ? "restored from " + BackupFile().filename().string()
                                        : std::string("starting from defaults");
    if (!problem.empty())
        _log.Error(problem + "; " + source);
    else if (restored)
        _log.Warning("Settings " + source);
}

std::string SettingsStore::MoveAside(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    fs::path target = _folder / ("settings.corrupt-" + std::string(stamp) + ".json");
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = _folder /
                 ("settings.corrupt-" + std::string(stamp) + "-" + std::to_string(n) + ".json");
    fs::rename(file, target, ec);
    const std::string what = "Settings file " + file.filename().string() + " is unreadable";
    return ec ? what + " and could not be moved aside"
              : what + "; kept as " + target.filename().string();
}

static bool SyncPath(const fs::path& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SettingsStore::WriteAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const fs::path temp = file.string() + ".tmp";
    // A failed write leaves the old file as it was and no temporary beside it.
    auto fail = [&] {
        fs::remove(temp, ec);
        return false;
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail();
        out << text;
        out.flush();
        if (!out) return fail();
    }
    if (!SyncPath(temp, O_WRONLY)) return fail();
    fs::rename(temp, file, ec);
    if (ec) return fail();
    SyncPath(_folder, O_RDONLY | O_DIRECTORY);
    return true;
}

void SettingsStore::Flush() {
    if (!_dirty || _folder.empty()) return;
    if (WriteAtomically(File(), ToJson())) {
        _dirty = false;
        _writeFailed = false;
    } else if (!_writeFailed) {
        _writeFailed = true;  // say it once, keep trying each frame
        _log.Error("Settings could not be written to " + File().string());
    }
}

}  // namespace Engine::Storage
