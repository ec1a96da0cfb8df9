// Lookups of the own conversion tables (inside the host-code library).
#pragma once

#include <cstdint>

namespace hostcode {

inline constexpr int kExceptionCount = 115;

// Binary search over a sorted array after a range test; index or -1.
int search_sorted(const std::uint16_t* keys, int count, std::uint16_t value);
bool exception_to_jis(std::uint16_t kvf, std::uint16_t* jis);
bool exception_to_kvf(std::uint16_t jis, std::uint16_t* kvf);
// Host <-> EUC tables of the host/EUC converters.
bool host_to_euc_table(std::uint16_t host, std::uint16_t* euc, bool* supplementary);
bool euc_to_host_table(std::uint16_t euc, bool supplementary, std::uint16_t* host);

}  // namespace hostcode
