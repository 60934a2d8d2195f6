#include "gameplay/PlayLayout.h"

#include <algorithm>

#include "board/MapDimension.h"
#include "gameplay/GameLayout.h"

using engine::Rect;
using engine::Vector2;
using namespace GameLayout;

float PlayLayout::TileSize() const { return MapDimension::DoubleCellSize * tileScale / worldPerUnit; }

PlayLayout PlayLayout::For(const Input& input) {
    PlayLayout l;
    const float c = input.worldPerUnit > 0 ? input.worldPerUnit : 25.6f / 1920;
    l.worldPerUnit = c;
    const float width = input.canvas.x;
    const float top = input.canvas.y / 2;
    const float bottom = -input.canvas.y / 2;
    l.wide = width >= WIDE_CANVAS_WIDTH;
    l.hud = l.wide ? WIDE_HUD_SCALE : 1;
    const float hud = l.hud;

    l.topBarAt = {0, top + TOP_BAR.offset.y * hud};
    l.timeBarAt = {TIME_BAR_AT.x * hud, top + TIME_BAR_AT.y * hud};
    const float boardTop = l.timeBarAt.y - TIME_BAR.y / 2 * hud - BOARD_TOP_GAP;
    const float trayBottom = bottom + (l.wide ? WIDE_TRAY_BOTTOM : TRAY_BOTTOM);

    // The board with its faces, in board units.
    const float boardW = input.board.x + 2 * FACE_SIDE;
    const float boardH = input.board.y + FACE_TOP + FACE_BOTTOM;
    // The width the board and the tray may take: the whole column on a phone, what the side
    // columns leave on a wide window.
    const float column = l.wide ? width - 2 * WIDE_SIDE_COLUMN : width;
    const float byTray = (l.wide ? column : width * TRAY_SPAN) * c / TRAY_ART.x;
    // Half a tile of margin on each side.
    const float byWidth = column * c / (input.board.x + MapDimension::DoubleCellSize);
    const float byHeight = (boardTop - trayBottom - BOARD_TRAY_GAP) * c / (boardH + TRAY_ART.y);
    float s = std::min({byTray, byWidth, byHeight, MAX_TILE_SCALE});
    if (!(s > 0)) s = 0.1f;
    l.tileScale = s;

    const float trayW = TRAY_ART.x * s / c;
    const float trayH = TRAY_ART.y * s / c;
    const float w = boardW * s / c;
    const float h = boardH * s / c;
    // On a phone the tray keeps its place over the boosters; on a wide window the board and
    // the tray stay together as one piece in the middle of the height.
    float trayAt = trayBottom;
    if (l.wide) trayAt = std::max(trayBottom, (boardTop + trayBottom - (h + BOARD_TRAY_GAP + trayH)) / 2);
    l.trayBox = Rect{-trayW / 2, trayAt, trayW, trayH};
    l.trayAt = {0, trayAt + trayH / 2 + TRAY_ART_DROP * s / c};

    // The board in the middle of the room between the time bar and the tray's margin.
    const float middle = (boardTop + trayAt + trayH + BOARD_TRAY_GAP) / 2;
    l.boardBox = Rect{-w / 2, middle - h / 2, w, h};

    if (!l.wide) {
        l.starChestAt = {STAR_CHEST_AT.x, top + STAR_CHEST_AT.y};
        for (int i = 0; i < 3; ++i) {
            const float x = static_cast<float>(i - 1) * BOOSTER_PITCH;
            l.boosters[i] = {x, bottom + BOOSTER_ROW_Y};
            l.aids[i] = {x, bottom + AID_ROW_Y};
        }
        return l;
    }
    // Beside the board: the boosters on the right, the lowest level with the tray, and the
    // star chest on the left at the board's top, with the developer aids under it.
    const float right = std::max(l.boardBox.x + l.boardBox.width, l.trayBox.x + l.trayBox.width);
    const float left = std::min(l.boardBox.x, l.trayBox.x);
    const float boosterX = std::min(right + WIDE_SIDE_GAP + BOOSTER_SIZE / 2 * hud,
                                    width / 2 - WIDE_SIDE_GAP - BOOSTER_SIZE / 2 * hud);
    const float trayMiddle = trayAt + trayH / 2;
    for (int i = 0; i < 3; ++i)
        l.boosters[i] = {boosterX, trayMiddle + static_cast<float>(2 - i) * WIDE_BOOSTER_PITCH * hud};
    const float chestX = std::max(left - WIDE_SIDE_GAP - STAR_CHEST_SIZE / 2 * hud,
                                  -width / 2 + WIDE_SIDE_GAP + STAR_CHEST_SIZE / 2 * hud);
    l.starChestAt = {chestX, l.boardBox.y + l.boardBox.height - STAR_CHEST_SIZE / 2 * hud};
    for (int i = 0; i < 3; ++i)
        l.aids[i] = {chestX, trayMiddle + static_cast<float>(2 - i) * (AID_BUTTON.y + 30) * hud};
    return l;
}
