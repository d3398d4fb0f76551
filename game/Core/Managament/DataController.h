#pragma once
#include <string>

namespace Engine {
class Runtime;
}

namespace Core::Managament {

class Data;

// Hands out the shared Data. Cheap to make: every component makes one when it needs it.
class DataController {
public:
    explicit DataController(Engine::Runtime& runtime) : _runtime(runtime) {}

    // The shared Data, loaded on first use; null when "Data/Database" is missing or is not
    // a Data asset.
    Data* GetData();
    Data* GetData(const std::string& connectionString);

private:
    static constexpr const char* _connectionString = "Data/Database";
    Engine::Runtime& _runtime;
};

}  // namespace Core::Managament
