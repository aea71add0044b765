#include "shared/KeptReads.h"

namespace {
quint64 g_age = 1; // a value never kept has age 0
}

namespace KeptReads {
quint64 age() { return g_age; }
void forget() { ++g_age; }
} // namespace KeptReads
