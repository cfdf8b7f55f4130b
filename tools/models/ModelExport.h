#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace models {

// One model file as the tool writes it: its name in data/models/ and its whole text.
struct ModelText {
  std::string file;
  std::string text;
};

// Every model of the game, built in a world of its own and written as glTF, in a fixed order:
// per bike style, the bike then its rider; each traffic vehicle, their wheel; the coin and the
// pickup box.
std::vector<ModelText> exportModels();

// Writes exportModels() into `folder`; false (with `error`) when a file cannot be written.
bool writeModels(const std::filesystem::path& folder, std::string& error);

}  // namespace models
