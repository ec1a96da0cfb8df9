// The timing trace: labelled time stamps of long operations, written at exit
// as one line per stamp with the time since the start of its operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

class ClTraceList {
  public:
    ClTraceList();
    int IsEnabled() const { return enabled_; }
    void SetEnable(int flag) { enabled_ = flag; }
    // The next entry starts a new measured operation.
    void ResetStart() { started_ = 0; }
    // 0, or -5 when the clock cannot be read (nothing added).
    int AddEntry(const std::string& label);
    void SetResolution(int resolution) { resolution_ = resolution; }
    // Lines "%-36s,%02u:%02u:%02u:%03u"; 0, -2 not created, -3 disk full, -4 write error.
    int WriteFile(const std::string& path) const;
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        int start;
        std::string label;
        uint64_t counter;
    };
    int enabled_ = 0;
    int started_ = 0;
    uint64_t frequency_ = 0;
    int resolution_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace editor
