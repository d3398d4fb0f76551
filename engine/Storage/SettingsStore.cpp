#include "engine/Storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Core/JsonReader.h"
#include "engine/Platform/SavedFiles.h"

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
    if (!std::isfinite(value)) {
        _log.Error("Settings: refused to store a value that is not finite under \"" + key + "\"");
        return;
    }
    auto it = _floats.find(key);
    if (it != _floats.end() && it->second == value) return;
    _floats[key] = value;
    _dirty = true;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    // One huge value must not make the whole file too large to write (or to read back).
    if (value.size() > kMaxStringBytes) {
        _log.Error("Settings: refused to store " + std::to_string(value.size()) +
                   " bytes under \"" + key + "\" (at most 1 MiB)");
        return;
    }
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

namespace {

// One section of the file, written by hand: nlohmann's ordered objects look keys up one by
// one, which makes a store of many keys quadratic.
template <class Map>
void WriteSection(std::string& out, const char* name, const Map& values, bool last) {
    out += "  \"";
    out += name;
    out += "\": {";
    bool first = true;
    for (auto& [k, v] : values) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        // Text that is not UTF-8 is written with replacement characters rather than throwing.
        out += Json(k).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        out += Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += first ? "}" : "\n  }";
    out += last ? "\n" : ",\n";
}

using PlainJson = nlohmann::json;  // std::map objects: parsing many keys stays n log n

bool ReadInt(const PlainJson& v, int& out, std::string& problem) {
    if (!v.is_number_integer()) {
        problem = "expected a whole number";
        return false;
    }
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                          : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    if (!fits) {
        problem = "whole number " + v.dump() + " is out of range";
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ReadFloat(const PlainJson& v, float& out, std::string& problem) {
    if (!v.is_number()) {
        problem = "expected a number";
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        problem = "number " + v.dump() + " is out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace

std::string SettingsStore::ToJson() const {
    std::string out = "{\n";
    WriteSection(out, "ints", _ints, false);
    WriteSection(out, "floats", _floats, false);
    WriteSection(out, "strings", _strings, true);
    return out + "}\n";
}

bool SettingsStore::Parse(const std::string& text, Values& out, std::vector<BadKey>& bad) {
    PlainJson j;
    std::string problem;
    if (!JsonReader::Parse(text, j, problem) || !j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& section = it.key();
        if (section != "ints" && section != "floats" && section != "strings") {
            bad.push_back({section, "", "unknown section"});
            continue;
        }
        if (!it.value().is_object()) return false;
        for (auto e = it.value().begin(); e != it.value().end(); ++e) {
            const PlainJson& v = e.value();
            bool good = false;
            if (section == "ints") {
                int i = 0;
                if ((good = ReadInt(v, i, problem))) out.ints[e.key()] = i;
            } else if (section == "floats") {
                float f = 0.0f;
                if ((good = ReadFloat(v, f, problem))) out.floats[e.key()] = f;
            } else if ((good = v.is_string())) {
                out.strings[e.key()] = v.get<std::string>();
            } else {
                problem = "expected a string";
            }
            if (!good) bad.push_back({section, e.key(), problem});
        }
    }
    return true;
}

bool SettingsStore::FromJson(const std::string& text, std::vector<std::string>* badKeys) {
    Values values;
    std::vector<BadKey> bad;
    if (!Parse(text, values, bad)) return false;
    Take(std::move(values));
    if (badKeys)
        for (auto& b : bad) badKeys->push_back(b.section + "." + b.key + ": " + b.problem);
    return true;
}

void SettingsStore::Take(Values values) {
    _ints = std::move(values.ints);
    _floats = std::move(values.floats);
    _strings = std::move(values.strings);
}

bool SettingsStore::ReadFile(const fs::path& file, Values& out, std::vector<BadKey>& bad) {
    std::string text, problem;
    return JsonReader::ReadFile(file, text, problem) && Parse(text, out, bad);
}

void SettingsStore::RemoveStaleTemporaries() {
    // A temporary is only ever complete once renamed; one left behind is a write cut short.
    std::error_code ec;
    for (const fs::path& file : {File(), BackupFile()})
        fs::remove(file.string() + ".tmp", ec);
}

void SettingsStore::Load() {
    _dirty = false;
    if (_folder.empty()) return;
    RemoveStaleTemporaries();
    std::error_code ec;
    std::string problem;  // set when the main file was there but unreadable
    if (fs::exists(File(), ec)) {
        Values values;
        std::vector<BadKey> bad;
        if (ReadFile(File(), values, bad)) {
            Take(std::move(values));
            if (bad.empty()) {
                WriteAtomically(BackupFile(), ToJson());
                return;
            }
            // The good backup stays as it is; the repaired file is written at once.
            Repair(bad);
            WriteAtomically(File(), ToJson());
            return;
        }
        problem = MoveAside(File(), false);
    }
    Values backup;
    std::vector<BadKey> ignored;  // a backup's bad keys are simply not taken
    const bool restored = fs::exists(BackupFile(), ec) && ReadFile(BackupFile(), backup, ignored);
    Take(restored ? std::move(backup) : Values{});
    // The main file is written back at once: from the backup, or as a fresh new game.
    if (restored || !problem.empty()) WriteAtomically(File(), ToJson());
    // One line says what was wrong and what the store starts from.
    const std::string source = restored ? "restored from " + BackupFile().filename().string()
                                        : std::string("starting from defaults");
    if (!problem.empty())
        _log.Error(problem + "; " + source);
    else if (restored)
        _log.Warning("Settings " + source);
}

void SettingsStore::Repair(const std::vector<BadKey>& bad) {
    Values backup;
    std::vector<BadKey> ignored;
    std::error_code ec;
    const bool hasBackup = fs::exists(BackupFile(), ec) && ReadFile(BackupFile(), backup, ignored);
    std::string kept = MoveAside(File(), true);
    for (auto& b : bad) {
        bool fromBackup = false;
        if (hasBackup && b.section == "ints" && backup.ints.count(b.key))
            _ints[b.key] = backup.ints[b.key], fromBackup = true;
        else if (hasBackup && b.section == "floats" && backup.floats.count(b.key))
            _floats[b.key] = backup.floats[b.key], fromBackup = true;
        else if (hasBackup && b.section == "strings" && backup.strings.count(b.key))
            _strings[b.key] = backup.strings[b.key], fromBackup = true;
        std::string line = "Settings key \"" + b.section + (b.key.empty() ? "" : "." + b.key) +
                           "\" in " + File().filename().string() + ": " + b.problem + "; " +
                           (b.key.empty() ? "ignored"
                                          : fromBackup ? "the backup's value is used"
                                                       : "its default is used");
        // The file as it was is kept aside once; the first line says where.
        if (!kept.empty()) line += "; " + kept, kept.clear();
        _log.Warning(line);
    }
}

std::string SettingsStore::MoveAside(const fs::path& file, bool keepOriginal) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    fs::path target = _folder / ("settings.corrupt-" + std::string(stamp) + ".json");
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = _folder /
                 ("settings.corrupt-" + std::string(stamp) + "-" + std::to_string(n) + ".json");
    if (keepOriginal) {
        fs::copy_file(file, target, ec);
        return ec ? std::string("the file could not be copied aside")
                  : "the file as it was is kept as " + target.filename().string();
    }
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
    Platform::SavedFiles::Commit();
    return true;
}

void SettingsStore::Flush() {
    if (!_dirty || _folder.empty()) return;
    const std::string text = ToJson();
    // Never write what the next start would refuse to read.
    if (text.size() > JsonReader::kMaxBytes) {
        if (!_writeFailed) _log.Error("Settings are too large to be written to " + File().string());
        _writeFailed = true;
        return;
    }
    if (WriteAtomically(File(), text)) {
        _dirty = false;
        _writeFailed = false;
    } else if (!_writeFailed) {
        _writeFailed = true;  // say it once, keep trying each frame
        _log.Error("Settings could not be written to " + File().string());
    }
}

}  // namespace Engine::Storage
