#include "world/Coinset.h"

void Coinset::Resetelements() {}
