#include "gameplay/DesktopControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFocus.h"
#include "gameplay/BoardFocus.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameController.h"
#include "gameplay/PausePopup.h"
#include "ui_kit/PopupController.h"
#include "ui_kit/TutorialCard.h"

using namespace engine;

namespace {
void Press(Button* button) {
    if (button) button->Click();
}
}  // namespace

void DesktopControls::SetFocus(const RTTilePtr& tile) {
    focused_ = tile;
    if (tile) {
        focusPoint_ = BoardFocus::Centre(*tile);
        hadFocus_ = true;
    }
    if (game && game->tileMapDataSource) game->tileMapDataSource->ShowFocus(tile);
}

void DesktopControls::Update() {
    if (!game || !game->tileMapDataSource) return;
    RTTileMap* board = game->tileMapDataSource->Map();
    const uint64_t generation = game->tileMapDataSource->Generation();
    if (board != board_ || generation != generation_) {
        // A new deal (restart, next level): the old tiles are gone, and the new board may sit
        // where the old one did; the next arrow starts afresh from where the focus was.
        board_ = board;
        generation_ = generation;
        focused_ = hovered_ = nullptr;
        return;
    }
    // The focused tile went to the tray (or the board was dealt anew): the focus passes to the
    // free tile nearest to where it was, so Return, Return, Return plays on.
    if (focused_ && (!board || !BoardFocus::IsFree(*board, focused_)))
        SetFocus(board ? BoardFocus::NearestTo(*board, focusPoint_) : nullptr);
    // A tile that flew (a shuffle, an undo) drops its glow on the way: the board shows it again.
    if (focused_) game->tileMapDataSource->ShowFocus(focused_);
    if (hovered_ && (!board || !BoardFocus::IsFree(*board, hovered_))) {
        hovered_ = nullptr;
        game->tileMapDataSource->ShowHover(nullptr);
    }
}

void DesktopControls::OnBoardHovered(Vector2 screenPoint) {
    if (!game || !game->tileMapDataSource) return;
    RTTilePtr tile = game->TileAtScreenPoint(screenPoint);
    if (tile == hovered_) return;
    hovered_ = tile;
    game->tileMapDataSource->ShowHover(tile);
}

void DesktopControls::OnBoardLeft() {
    if (!hovered_ || !game || !game->tileMapDataSource) return;
    hovered_ = nullptr;
    game->tileMapDataSource->ShowHover(nullptr);
}

void DesktopControls::MoveFocus(const std::string& key) {
    RTTileMap* board = game->tileMapDataSource->Map();
    if (!board) return;
    const auto direction = FocusDirectionOfKey(key);
    RTTilePtr next;
    if (focused_ && BoardFocus::IsFree(*board, focused_)) {
        next = BoardFocus::Move(*board, focused_, *direction);
        if (!next) next = focused_;
    } else {
        next = hadFocus_ ? BoardFocus::NearestTo(*board, focusPoint_) : BoardFocus::First(*board);
    }
    SetFocus(next);
}

bool DesktopControls::Pick() {
    RTTileMap* board = game->tileMapDataSource->Map();
    if (!focused_ || !board || !BoardFocus::IsFree(*board, focused_)) return false;
    Vector2 at;
    if (!game->ScreenPointOfTile(focused_->layerIndex, focused_->cellIndex, &at)) return false;
    game->OnBoardPressed(at);
    return true;
}

void DesktopControls::OnKey(const std::string& name) {
    if (!game || !game->IsLoaded() || EventSystem::KeyTaken()) return;
    if (name == "Escape") {
        if (game->pause && PopupController::TopPopup() == game->pause->GetNode()) {
            EventSystem::TakeKey();
            game->pause->OnButtonContinueClicked();
        } else if (!PopupController::BlocksBack() && !game->gameCompleted) {
            EventSystem::TakeKey();
            Press(game->buttonPause);
        }
        return;
    }
    // A popup has the keys: its buttons are walked by the UI focus, its back key is its own.
    if (PopupController::BlocksBack() || game->gameCompleted) return;
    if (TutorialCard::IsHelpKey(name)) {
        EventSystem::TakeKey();
        game->OpenHelp();
    } else if (name == "U" || name == "Ctrl+Z") {
        EventSystem::TakeKey();
        Press(game->buttonUndo);
    } else if (name == "H") {
        EventSystem::TakeKey();
        Press(game->buttonHint);
    } else if (name == "S") {
        EventSystem::TakeKey();
        Press(game->buttonShuffle);
    } else if (FocusDirectionOfKey(name)) {
        EventSystem::TakeKey();
        UiFocus::Clear();
        MoveFocus(name);
    } else if (name == "Return" || name == "Keypad Enter" || name == "Space") {
        // A button the Tab key focused takes Return itself.
        if (UiFocus::Current()) return;
        if (Pick()) EventSystem::TakeKey();
    } else if (name == "Tab" || name == "Shift+Tab") {
        // Tab goes over to the buttons: the board's focus steps aside, to come back on an arrow.
        focused_ = nullptr;
        game->tileMapDataSource->ShowFocus(nullptr);
    }
}
