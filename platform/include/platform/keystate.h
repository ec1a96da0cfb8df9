// The keyboard's lock and shift state (target platform_ui).
//
// Qt tells which modifiers a key event carries but not whether Caps Lock or
// Num Lock is on, so windows that type by lock state ask this service. The
// process has one current service: the system's by default, a test's after
// set_key_state. The system's reads Shift from Qt and the lock states from
// the keyboard indicators the kernel exposes (/sys/class/leds); where none
// can be read the lock counts as off.
#pragma once

#include <string>

namespace plat {

class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual bool caps_lock() const = 0;
    virtual bool num_lock() const = 0;
    virtual bool shift() const = 0;
};

// A state the caller sets (tests, scripted input).
class FixedKeyState : public KeyState {
  public:
    bool caps = false, num = false, shift_down = false;
    bool caps_lock() const override { return caps; }
    bool num_lock() const override { return num; }
    bool shift() const override { return shift_down; }
};

// The current service.
const KeyState& key_state();
// Makes state the current service; null puts the system's back.
void set_key_state(const KeyState* state);

// Whether any indicator "<device>::<name>" (name "capslock", "numlock")
// under leds_folder has a non-zero brightness.
bool led_on(const std::string& leds_folder, const std::string& name);

}  // namespace plat
