// Runs the three analyzer passes over one source in one session and prints
// the layout of its records.
#pragma once

#include <string>

int RunLayout(const std::string& folder, const char* source, const char* profile,
              const char* marked, const char* tokens);
