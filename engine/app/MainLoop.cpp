#include "engine/app/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int Milliseconds(double seconds) {
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), 3600.0 * 1000.0));
}

// The event that ended a wait goes back to the queue, for the next turn to handle in order.
// (Waiting without taking it would leave SDL's poll marker behind and wake more often.) A poll
// marker still queued would stand before it: the turn's poll would stop at the marker, find
// nothing, and the loop would wait, wake on the same event and put it back for ever, spinning
// (a SIGTERM's quit did, at full processor time). So the marker goes first.
void KeepForTheTurn(SDL_Event& e) {
    SDL_FlushEvent(SDL_POLLSENTINEL);
    SDL_PeepEvents(&e, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}
}  // namespace

int MainLoop::Run(Turn turn, Finish finish) {
    for (;;) {
        const LoopTurn next = turn();
        SDL_Event e;
        switch (next.kind) {
            case LoopTurn::Kind::Stop:
                return finish();
            case LoopTurn::Kind::WaitForInput:
                // No timeout: a wake-up a second would cost an idle game its processor time for
                // nothing.
                if (SDL_WaitEvent(&e)) {
                    KeepForTheTurn(e);
                } else {
                    SDL_Delay(10);  // the queue failed: do not spin on it
                }
                break;
            case LoopTurn::Kind::WaitFor:
                if (next.seconds > 0 && SDL_WaitEventTimeout(&e, Milliseconds(next.seconds)))
                    KeepForTheTurn(e);
                break;
            case LoopTurn::Kind::Frame:
                // Without vsync (software renderer), keep to the target frame rate.
                if (next.seconds > 0) SDL_Delay(static_cast<Uint32>(next.seconds * 1000.0));
                break;
        }
    }
}

}  // namespace engine
