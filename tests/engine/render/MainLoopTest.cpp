#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include "engine/app/MainLoop.h"

using namespace engine;

namespace {

// The window's loop as the game drives it: a turn reads every queued event and, finding none to
// act on, asks to sleep until the next one.
struct Counted {
    int turns = 0;
    bool quit = false;
};

LoopTurn PollingTurn(Counted& c, bool (*afterFirst)()) {
    ++c.turns;
    SDL_Event e;
    while (SDL_PollEvent(&e)) c.quit = c.quit || e.type == SDL_QUIT;
    // A loop that never hears the quit stops here, far past the few turns it takes.
    if (c.quit || c.turns > 1000) return {LoopTurn::Kind::Stop};
    if (c.turns == 1 && afterFirst && !afterFirst()) return {LoopTurn::Kind::Stop};
    return {LoopTurn::Kind::WaitForInput};
}

class MainLoopTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// A SIGTERM (SDL's quit) ends the loop in the turn after it, however the poll markers lie.
TEST_F(MainLoopTest, AQuitWhileAsleepEndsTheRun) {
    struct Case {
        const char* why;
        bool (*afterFirst)();
    } cases[] = {
        {"a signal", [] { return std::raise(SIGTERM) == 0; }},
        {"a quit behind a poll marker",
         [] {
             // What a wait leaves queued when it takes the event after a marker.
             SDL_Event marker{};
             marker.type = SDL_POLLSENTINEL;
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             return SDL_PeepEvents(&marker, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                    SDL_PeepEvents(&quit, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
         }},
    };
    for (const Case& c : cases) {
        Counted counted;
        const int status =
            MainLoop::Run([&] { return PollingTurn(counted, c.afterFirst); }, [] { return 7; });
        EXPECT_EQ(status, 7) << c.why;
        EXPECT_TRUE(counted.quit) << c.why;
        EXPECT_LE(counted.turns, 3) << c.why;
    }
}

}  // namespace
