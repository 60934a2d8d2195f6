#include "app/SandboxController.h"

#include <algorithm>

#include "app/SandboxBoard.h"
#include "core/Util.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvent.h"

using namespace engine;

namespace {
constexpr float FLIGHT_SECONDS = 0.3f;
constexpr float SLIDE_SECONDS = 0.15f;
constexpr float CLEAR_SECONDS = 0.1f;
constexpr float LOCK_FADE_SECONDS = 0.1f;
}  // namespace

void SandboxController::Attach(SandboxWorld world, SandboxHud hud, SandboxRewardPopup* popup) {
    world_ = world;
    hud_ = hud;
    popup_ = popup;
}

void SandboxController::Start() {
    world_.board->UpdateLocks(0);
    hud_.ShowBoosters(boosters_);
}

void SandboxController::Update() {
    // 18 units of height, widened on narrow screens so the tray's 10 units always fit.
    world_.camera->orthographicSize = std::max(9.0f, 5.0f / world_.camera->Aspect());
}

void SandboxController::OnBoardPressed(const PointerEvent& event) {
    const int index = world_.board->TileUnder(world_.camera->ScreenToWorld(event.position));
    if (index < 0) return;
    if (world_.board->At(index).locked) {
        Shake(index);
        return;
    }
    Pick(index);
}

void SandboxController::Shake(int index) {
    // A covered tile gives a small shake instead of moving.
    Node* n = world_.board->At(index).node;
    Tween::KillAll(n);
    n->localRotation = 0;
    Sequence(n)
        .Then([n] { return Tween::RotateZ(n, 8, 0.05f); })
        .Then([n] { return Tween::RotateZ(n, -8, 0.1f); })
        .Then([n] { return Tween::RotateZ(n, 0, 0.05f); })
        .Play();
}

void SandboxController::Pick(int index) {
    SandboxBoard& board = *world_.board;
    if (board.TrayFull()) {
        hud_.SetMessage("The tray is full: undo a tile");
        return;
    }
    board.AddToTray(index);
    SandboxBoard::Tile& t = board.At(index);
    t.flying = true;
    picks_.push_back(index);
    Tween::KillAll(t.node);
    t.node->localRotation = 0;
    board.SetTopMost(t, true);
    t.shade->color.a = 0;
    board.UpdateLocks(LOCK_FADE_SECONDS);
    board.RelayoutTray(SLIDE_SECONDS);
    StartRoutine(AsyncFly(index));
}

Routine SandboxController::AsyncFly(int index) {
    SandboxBoard* board = world_.board;
    // The tiles already in the tray start sliding aside first.
    co_await NextFrame();
    Node* node = board->At(index).node;
    co_await Tween::Move(node, board->SlotWorld(board->SlotOf(index)), FLIGHT_SECONDS, Ease::OutQuad);
    SandboxBoard::Tile& t = board->At(index);
    t.flying = false;
    if (!t.inTray) co_return;
    // The flight may have ended in a slot that moved meanwhile: settle into the current one.
    Tween::Move(t.node, board->SlotWorld(board->SlotOf(index)), 0.05f);

    std::vector<int> same;
    for (int i : board->TrayOrder()) {
        const SandboxBoard::Tile& other = board->At(i);
        if (other.key == t.key && !other.flying) same.push_back(i);
    }
    if (same.size() >= 3) {
        same.resize(3);
        co_await AsyncClearThree(same);
    }
}

Routine SandboxController::AsyncClearThree(std::vector<int> three) {
    SandboxBoard* board = world_.board;
    std::vector<Tween> shrinks;
    for (int i : three) {
        SandboxBoard::Tile& c = board->At(i);
        board->RemoveFromTray(i);
        c.cleared = true;
        std::erase(picks_, i);
        Tween::KillAll(c.node);
        shrinks.push_back(Tween::Scale(c.node, {0, 0}, CLEAR_SECONDS, Ease::Linear));
    }
    co_await All(std::move(shrinks));
    for (int i : three) board->At(i).node->SetActive(false);
    board->RelayoutTray(SLIDE_SECONDS);
    if (board->AllCleared()) popup_->Open();
}

void SandboxController::OnButtonUndoClicked() {
    SandboxBoard& board = *world_.board;
    if (picks_.empty() || boosters_[UNDO] == 0) return;
    const int index = picks_.back();
    SandboxBoard::Tile& t = board.At(index);
    if (t.flying) return;
    picks_.pop_back();
    board.RemoveFromTray(index);
    --boosters_[UNDO];
    SandboxBoard* b = world_.board;
    Tween::LocalMove(t.node, t.home, 0.25f).OnComplete([b, index] {
        b->SetTopMost(b->At(index), false);
        b->UpdateLocks(LOCK_FADE_SECONDS);
    });
    board.UpdateLocks(LOCK_FADE_SECONDS);
    board.RelayoutTray(0.05f);
    hud_.ShowBoosters(boosters_);
}

void SandboxController::OnButtonHintClicked() {
    if (boosters_[HINT] == 0) return;
    const int index = world_.board->FreeTile(true);
    if (index < 0) return;
    --boosters_[HINT];
    hud_.ShowBoosters(boosters_);
    Pick(index);
}

void SandboxController::OnButtonShuffleClicked() {
    if (boosters_[SHUFFLE] == 0) return;
    --boosters_[SHUFFLE];
    hud_.ShowBoosters(boosters_);
    SandboxBoard& board = *world_.board;
    std::vector<int> keys;
    for (const SandboxBoard::Tile& t : board.Tiles()) {
        if (!t.inTray && !t.cleared) keys.push_back(t.key);
    }
    Util::Shuffle(keys);
    size_t k = 0;
    for (SandboxBoard::Tile& t : board.Tiles()) {
        if (t.inTray || t.cleared) continue;
        board.SetPicture(t, keys[k++]);
        t.node->localScale = {0.8f, 0.8f};
        Tween::Scale(t.node, {1, 1}, 0.25f, Ease::OutBack);
    }
    world_.sparkle->Play();
}

void SandboxController::OnButtonSettingsClicked() { popup_->Open(); }

void SandboxController::OnButtonContinueClicked() { popup_->Dismiss(); }
