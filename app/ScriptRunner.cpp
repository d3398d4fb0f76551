#include "app/ScriptRunner.h"

namespace App {

bool ScriptRunner::Load(const std::filesystem::path&, std::string& error) {
    error = "scenarios are not supported yet";
    return false;
}

void ScriptRunner::BeforeFrame(Engine::Runtime&, Presentation*) {}

}  // namespace App
