// A file manager with every entry point but ScanParmType.
#include <cstdint>

// Fixed-answer exports with C linkage and default visibility, so a loader can find them by plain
// name; they ignore their arguments and keep no state, with FileManager giving 0 and the others
// that return a value giving 1.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT std::int32_t InitFileManager() {
    return 1;
}
EXPORT void TermFileManager(std::int32_t) {}
EXPORT void InitReqMsgBuild(void*, std::uint32_t) {}
EXPORT std::uint8_t BldNumParm(std::uint32_t, std::int32_t) {
    return 1;
}
EXPORT std::uint8_t BldStrParm(std::uint32_t, std::uint32_t, const void*) {
    return 1;
}
EXPORT std::int32_t FileManager(std::int32_t, void*, void*, std::uint32_t, std::int32_t) {
    return 0;
}
EXPORT std::uint8_t InitMsgScan(void*, std::int32_t, std::uint32_t) {
    return 1;
}
