#include "engine/Storage/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"
#include "engine/Core/ReadRegularFile.h"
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

namespace {

// "is larger than 16 MiB" reads as "unreadable (larger than 16 MiB)".
std::string Reason(std::string problem) {
    if (problem.rfind("is ", 0) == 0) problem.erase(0, 3);
    return problem.empty() ? std::string("not a settings document") : problem;
}

}  // namespace

bool SettingsStore::ReadFile(const fs::path& file, Values& out, std::vector<BadKey>& bad,
                             std::string& problem) {
    std::string text;
    if (!JsonReader::ReadFile(file, text, problem)) return false;
    if (Parse(text, out, bad)) return true;
    std::string syntax;
    PlainJson ignored;
    problem = JsonReader::Parse(text, ignored, syntax) ? "not a settings document" : syntax;
    return false;
}

bool SettingsStore::ReadBackup(Values& out, std::string& problem) const {
    std::error_code ec;
    std::vector<BadKey> ignored;  // a backup's bad keys are simply not taken
    problem.clear();
    if (!fs::exists(BackupFile(), ec)) return false;
    if (ReadFile(BackupFile(), out, ignored, problem)) return true;
    problem = "the backup " + BackupFile().filename().string() + " is unreadable (" +
              Reason(problem) + ")";
    return false;
}

void SettingsStore::RemoveStaleTemporaries() {
    // A temporary is only ever complete once renamed; one left behind is a write cut short.
    // Written-through links leave theirs beside their targets.
    const fs::path main = AtomicFile::Target(File()), backup = AtomicFile::Target(BackupFile());
    const std::vector<std::string> names{File().filename().string(),
                                         BackupFile().filename().string(), main.filename().string(),
                                         backup.filename().string(), ".write-check"};
    std::vector<fs::path> folders{_folder, main.parent_path(), backup.parent_path()};
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const fs::path& folder : folders) {
        std::error_code ec;
        std::vector<fs::path> stale;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Only files: a folder that happens to carry such a name is not ours to delete.
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            for (const std::string& of : names)
                if (AtomicFile::IsLeftover(name, of)) stale.push_back(it->path());
        }
        for (const fs::path& file : stale) fs::remove(file, ec);
    }
}

bool SettingsStore::CheckSaving() {
    if (_folder.empty()) return true;
    std::string cause;
    if (AtomicFile::CheckFolder(_folder, cause)) {
        _folderSaid = false;
    } else {
        _saveProblem = cause;
        SayOnce(_folderSaid, "Settings folder " + _folder.string() + " cannot be written (" +
                                 cause + "); progress will not be saved");
        return false;
    }
    return !_writeFailed;
}

void SettingsStore::SayOnce(bool& said, const std::string& line) {
    if (said) return;
    said = true;
    _log.Error(line);
}

void SettingsStore::SayLoadWriteFailed(const std::filesystem::path& file) {
    // An unwritable folder was said at boot already; anything else is said once here.
    if (!_folderSaid)
        SayOnce(_writeSaid,
                "Settings could not be written to " + file.string() + ": " + _saveProblem);
}

void SettingsStore::Load() {
    _dirty = false;
    if (_folder.empty()) return;
    RemoveStaleTemporaries();
    CheckSaving();  // says at boot, once, when nothing can be saved
    std::error_code ec;
    std::string problem;  // set when the main file was there but unreadable
    if (fs::exists(File(), ec)) {
        Values values;
        std::vector<BadKey> bad;
        std::string why;
        if (ReadFile(File(), values, bad, why)) {
            LoadGoodFile(std::move(values), bad);
            return;
        }
        // A link to a file is kept and written through; a link to anything else moves aside.
        problem = MoveAside(File(), AtomicFile::Target(File()) != File(), why);
    }
    Values backup;
    std::string backupProblem;  // set when the backup was there but unreadable
    const bool restored = ReadBackup(backup, backupProblem);
    Take(restored ? std::move(backup) : Values{});
    // The main file is written back at once: from the backup, or as a fresh new game.
    const bool written = !(restored || !problem.empty()) || WriteAtomically(File(), ToJson());
    // One line says what was wrong and what the store starts from.
    const std::string backupName = BackupFile().filename().string();
    std::string source = "starting from defaults";
    if (restored && written)
        source = "restored from " + backupName;
    else if (restored)
        source = backupName + " was loaded but could not be written back to " +
                 File().filename().string() + " (" + _saveProblem + ")";
    else if (!written)
        source +=
            " (" + File().filename().string() + " could not be written: " + _saveProblem + ")";
    if (!backupProblem.empty()) source = backupProblem + "; " + source;
    if (!problem.empty())
        _log.Error(problem + "; " + source);
    else if (!backupProblem.empty() || !written)
        _log.Error("Settings: " + source);
    else if (restored)
        _log.Warning("Settings " + source);
}

void SettingsStore::LoadGoodFile(Values values, const std::vector<BadKey>& bad) {
    Take(std::move(values));
    Values backup;
    std::string backupProblem;
    const bool backupGood = ReadBackup(backup, backupProblem);
    // There is always one good copy to fall back on: a bad or missing backup is replaced by
    // what was just loaded.
    const std::string replaced = backupProblem.empty()
                                     ? std::string()
                                     : backupProblem + "; replaced by the settings just loaded";
    if (!bad.empty()) {
        // A good backup stays as it is; the repaired file is written at once.
        Repair(bad, backupGood ? &backup : nullptr, replaced);
        if (!WriteAtomically(File(), ToJson())) SayLoadWriteFailed(File());
    } else if (!replaced.empty()) {
        _log.Warning("Settings: " + replaced);
    }
    if ((bad.empty() || !backupGood) && !WriteAtomically(BackupFile(), ToJson()))
        SayLoadWriteFailed(BackupFile());
}

void SettingsStore::Repair(const std::vector<BadKey>& bad, const Values* backup,
                           const std::string& note) {
    std::string kept = MoveAside(File(), true);
    if (!note.empty()) kept += (kept.empty() ? "" : "; ") + note;
    for (auto& b : bad) {
        bool fromBackup = false;
        if (backup && b.section == "ints" && backup->ints.count(b.key))
            _ints[b.key] = backup->ints.at(b.key), fromBackup = true;
        else if (backup && b.section == "floats" && backup->floats.count(b.key))
            _floats[b.key] = backup->floats.at(b.key), fromBackup = true;
        else if (backup && b.section == "strings" && backup->strings.count(b.key))
            _strings[b.key] = backup->strings.at(b.key), fromBackup = true;
        std::string line = "Settings key \"" + b.section + (b.key.empty() ? "" : "." + b.key) +
                           "\" in " + File().filename().string() + ": " + b.problem + "; " +
                           (b.key.empty() ? "ignored"
                            : fromBackup  ? "the backup's value is used"
                                          : "its default is used");
        // The file as it was is kept aside once; the first line says where.
        if (!kept.empty()) line += "; " + kept, kept.clear();
        _log.Warning(line);
    }
}

std::string SettingsStore::MoveAside(const fs::path& file, bool keepOriginal,
                                     const std::string& problem) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    fs::path target = _folder / ("settings.corrupt-" + std::string(stamp) + ".json");
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = _folder /
                 ("settings.corrupt-" + std::string(stamp) + "-" + std::to_string(n) + ".json");
    const std::string what =
        "Settings file " + file.filename().string() + " is unreadable (" + Reason(problem) + ")";
    if (keepOriginal) {
        // A copy of what a link points to: the link stays, and is written through later.
        std::string text, why;
        const bool copied = ReadRegularFile(file, JsonReader::kMaxBytes, text, why) &&
                            AtomicFile::Write(target, text, why);
        if (!problem.empty())
            return copied ? what + "; kept as " + target.filename().string()
                          : what + " and could not be copied aside";
        return copied ? "the file as it was is kept as " + target.filename().string()
                      : std::string("the file as it was could not be copied aside");
    }
    fs::rename(file, target, ec);
    return ec ? what + " and could not be moved aside"
              : what + "; kept as " + target.filename().string();
}

bool SettingsStore::WriteAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(_folder, ec);  // a folder removed while the game runs comes back
    std::string cause;
    if (!AtomicFile::Write(file, text, cause)) {
        _saveProblem = cause;
        return false;
    }
    _saveProblem.clear();
    _writeSaid = _folderSaid = false;
    Platform::SavedFiles::Commit();
    return true;
}

void SettingsStore::Flush() {
    if (!_dirty || _folder.empty()) return;
    const std::string text = ToJson();
    // Never write what the next start would refuse to read.
    if (text.size() > JsonReader::kMaxBytes) {
        _writeFailed = true;
        _saveProblem = "larger than " + ByteLimitText(JsonReader::kMaxBytes);
        SayOnce(_writeSaid, "Settings are too large to be written to " + File().string());
        return;
    }
    if (WriteAtomically(File(), text)) {
        _dirty = false;
        _writeFailed = false;
    } else {
        _writeFailed = true;  // said once, tried again each frame
        SayOnce(_writeSaid,
                "Settings could not be written to " + File().string() + ": " + _saveProblem);
    }
}

}  // namespace Engine::Storage
