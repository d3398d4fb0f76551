// The settings file: whatever it holds, reading it never crashes, and what the store then
// writes it reads back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Log log;
    Engine::Storage::SettingsStore store(log, {});
    if (!store.FromJson(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    const std::string written = store.ToJson();
    Engine::Storage::SettingsStore again(log, {});
    std::vector<std::string> bad;
    if (!again.FromJson(written, &bad) || !bad.empty() || again.ToJson() != written) std::abort();
    return 0;
}
