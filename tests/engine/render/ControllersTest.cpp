/*
 * Checks how controller input becomes key names, with no device opened: the tests build their own
 * SDL events and values and pass them straight to Controllers. An empty string stands for no key
 * throughout. Stick and trigger steps also take an int owned by the caller, which carries the
 * state of a push from one call to the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/app/Controllers.h"

using engine::Controllers;

TEST(ControllersTest, ButtonsStandForTheKeysTheGameAnswers) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
        {SDL_CONTROLLER_BUTTON_A, "Return"},
        {SDL_CONTROLLER_BUTTON_B, "Escape"},
        {SDL_CONTROLLER_BUTTON_START, "Escape"},
        {SDL_CONTROLLER_BUTTON_X, "Tab"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "U"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "H"},
        {SDL_CONTROLLER_BUTTON_Y, ""},
        {SDL_CONTROLLER_BUTTON_GUIDE, ""},
    };
    // The button's number is printed because all rows share this one check.
    for (const auto& row : table) EXPECT_EQ(Controllers::KeyOfButton(row.button), row.key) << row.button;
}

TEST(ControllersTest, EventsOfUnknownDevicesAndOtherKindsStandForNothing) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_EQ(Controllers::KeyOf(e), "Return");
    // The event still holds button A, so only its type differs from the press above.
    e.type = SDL_CONTROLLERBUTTONUP;
    EXPECT_EQ(Controllers::KeyOf(e), "") << "a key is sent on the press only";
    // A stick of a device that was never opened: nothing, and no crash.
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4711;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Far beyond the 20000 that gives a key in the next test, so the empty answer comes from the
    // unknown device, not from too small a push.
    e.caxis.value = 32000;
    EXPECT_EQ(Controllers::KeyOf(e), "");
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 4711;
    EXPECT_EQ(Controllers::KeyOf(e), "");
}

TEST(ControllersTest, ASticksKeyComesOncePerPushAndATriggerOnlyPressed) {
    const struct {
        int axis;
        int value;
        const char* key;
    } moves[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, ""},       // not yet halfway
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "Right"},  // past it
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ""},       // held: no stream
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, ""},       // easing off, still out
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, ""},        // back near the middle: re-armed
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, "Left"},
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "Right"},  // straight across
    };
    // One state runs through all rows, so their order matters: 20000 gives "Right" from rest, but
    // 32767 straight after gives nothing.
    int state = 0;
    for (const auto& m : moves) EXPECT_EQ(Controllers::AxisStep(&state, m.axis, m.value), m.key) << m.value;

    // Each axis starts from its own zero state, so no earlier push can hide a key.
    int y = 0, trigger = 0, other = 0;
    EXPECT_EQ(Controllers::AxisStep(&y, SDL_CONTROLLER_AXIS_LEFTY, -30000), "Up");
    EXPECT_EQ(Controllers::AxisStep(&trigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), "S");
    EXPECT_EQ(Controllers::AxisStep(&other, SDL_CONTROLLER_AXIS_RIGHTX, 30000), "");
}
