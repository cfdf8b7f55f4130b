// Remakes the committed models of data/models/ (glTF 2.0, buffers embedded) from the modelling
// code in tools/models/:  make_models <output folder>
// Deterministic: a rerun writes the same bytes (a test checks the committed files against it).
#include <cstdio>
#include <string>

#include "models/ModelExport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_models <output folder>\n");
    return 2;
  }
  std::string error;
  if (!models::writeModels(argv[1], error)) {
    std::fprintf(stderr, "make_models: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
