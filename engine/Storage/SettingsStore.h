#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine::Storage {

// Persistent ints, floats and strings by key, in one settings.json:
//   {"ints":{"Level":3},"floats":{"LastFillValue":0.2},"strings":{"inventory":"{...}"}}
// Changes are written at the end of the frame (Flush) and at exit, atomically. After each
// good load the file is copied to settings.backup.json; an unreadable file is moved aside
// (settings.corrupt-<time>.json), logged, and the backup or the defaults are used. A
// readable file with a bad value (wrong kind, out of range) loses only that key, which
// takes the backup's value or its default; the file as it was is kept aside once. Only
// regular files are read; a settings.json that is a symbolic link is written through to its
// target. A save that fails says why, once, and CheckSaving tells the game.
class SettingsStore {
public:
    // An empty folder keeps everything in memory.
    SettingsStore(Log& log, std::filesystem::path folder);

    void Load();
    // Writes the file if anything changed since the last write.
    void Flush();
    // Whether progress can be saved now: a file can be made in the folder and the last write
    // went through. The cause is logged once (and kept in SaveProblem) when not.
    bool CheckSaving();
    const std::string& SaveProblem() const { return _saveProblem; }

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite is refused (logged): the file could not hold it.
    void SetFloat(const std::string& key, float value);
    // A value longer than kMaxStringBytes is refused (logged).
    void SetString(const std::string& key, const std::string& value);
    static constexpr size_t kMaxStringBytes = size_t{1} << 20;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    std::filesystem::path File() const { return _folder / "settings.json"; }
    std::filesystem::path BackupFile() const { return _folder / "settings.backup.json"; }
    bool Dirty() const { return _dirty; }

    // The store as the file holds it.
    std::string ToJson() const;
    // Parses the file's text; false when it is not a settings document. Keys whose value
    // is bad are left out and listed in `badKeys` ("ints.Level: expected ...").
    bool FromJson(const std::string& text, std::vector<std::string>* badKeys = nullptr);

private:
    struct Values {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
    };
    struct BadKey {
        std::string section, key, problem;
    };
    static bool Parse(const std::string& text, Values& out, std::vector<BadKey>& bad);
    // False with `problem` set ("larger than 16 MiB", "not valid JSON") when not readable.
    static bool ReadFile(const std::filesystem::path& file, Values& out, std::vector<BadKey>& bad,
                         std::string& problem);
    // The backup's values, when it is there and readable; `problem` says why when it is
    // there and not readable.
    bool ReadBackup(Values& out, std::string& problem) const;
    void Take(Values values);
    // A readable settings.json: bad keys repaired, the backup kept good.
    void LoadGoodFile(Values values, const std::vector<BadKey>& bad);
    // The bad keys of a readable main file take the backup's value or their default; `note`
    // joins the first line.
    void Repair(const std::vector<BadKey>& bad, const Values* backup, const std::string& note);
    // Renames (or copies) a bad file to settings.corrupt-<time>.json; says what it did.
    std::string MoveAside(const std::filesystem::path& file, bool keepOriginal,
                          const std::string& problem = {});
    void RemoveStaleTemporaries();
    // On failure the cause is kept in _saveProblem; the caller says it.
    bool WriteAtomically(const std::filesystem::path& file, const std::string& text);
    void SayOnce(bool& said, const std::string& line);
    void SayLoadWriteFailed(const std::filesystem::path& file);

    Log& _log;
    std::filesystem::path _folder;
    std::map<std::string, int> _ints;
    std::map<std::string, float> _floats;
    std::map<std::string, std::string> _strings;
    bool _dirty = false;
    bool _writeFailed = false;
    std::string _saveProblem;  // why the last write or folder check failed; empty when fine
    bool _folderSaid = false;  // the folder check's failure was logged
    bool _writeSaid = false;   // a failed write was logged; a write that works says again
};

}  // namespace Engine::Storage
