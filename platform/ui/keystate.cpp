/*
 * Tells whether Caps Lock, Num Lock and Shift are on, reading the locks from LED files under /sys
 * and Shift from Qt, unless set_key_state has put another source in front.
 */
#include "platform/keystate.h"

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

namespace plat {

namespace {

class SystemKeyState : public KeyState {
  public:
    bool caps_lock() const override { return led_on(kLeds, "capslock"); }
    bool num_lock() const override { return led_on(kLeds, "numlock"); }
    bool shift() const override {
        return qGuiApp && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    }

  private:
    static constexpr const char* kLeds = "/sys/class/leds";
};

const KeyState* g_state = nullptr;

}  // namespace

const KeyState& key_state() {
    static const SystemKeyState system;
    return g_state ? *g_state : system;
}

// The pointer is kept but not owned, so the object must outlive its use; null brings the system's
// state back.
void set_key_state(const KeyState* state) {
    g_state = state;
}

bool led_on(const std::string& leds_folder, const std::string& name) {
    std::error_code ec;
    const std::string suffix = "::" + name;
    // A folder that cannot be opened sets ec and yields no entries, so the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(leds_folder, ec)) {
        const std::string led = entry.path().filename().string();
        // For capslock, an entry such as input3::capslock matches; one lit LED among several
        // keyboards is enough.
        if (led.size() < suffix.size() ||
            led.compare(led.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::ifstream in(entry.path() / "brightness");
        int brightness = 0;
        if (in >> brightness && brightness != 0) return true;
    }
    return false;
}

}  // namespace plat
