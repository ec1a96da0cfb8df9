/*
 * Checks that lock state is read from a folder of LED entries, and that a state given by the
 * caller can stand in for the system's. The first test builds such a folder from scratch files;
 * the second swaps the current state and must put the system's back.
 */
#include "platform/keystate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

TEST(KeyState, LockStateComesFromTheMatchingIndicators) {
    ScratchFolder leds;
    auto led = [&](const std::string& name, const char* brightness) {
        std::filesystem::create_directory(leds / name);
        leds.put(name + "/brightness", brightness);
    };
    led("input3::capslock", "0\n");
    led("input7::capslock", "1\n");  // any keyboard with the lock on
    led("input3::numlock", "0\n");
    led("input3::scrolllock", "1\n");
    led("phy0-led", "1\n");
    EXPECT_TRUE(plat::led_on(leds.path(), "capslock"));
    EXPECT_FALSE(plat::led_on(leds.path(), "numlock"));
    EXPECT_FALSE(plat::led_on(leds.path(), "kanalock"));
    EXPECT_FALSE(plat::led_on(leds / "missing", "capslock"));
}

TEST(KeyState, AnInjectedStateReplacesTheSystemsUntilReset) {
    const plat::KeyState* system = &plat::key_state();
    plat::FixedKeyState fixed;
    fixed.caps = true;
    // The object itself is used, not a copy: changing fixed.caps below shows at once, so fixed
    // must live until the reset.
    plat::set_key_state(&fixed);
    EXPECT_TRUE(plat::key_state().caps_lock());
    fixed.caps = false;
    EXPECT_FALSE(plat::key_state().caps_lock());
    plat::set_key_state(nullptr);
    EXPECT_EQ(&plat::key_state(), system);
}

}  // namespace
