#include "board/RTTileData.h"

#include "board/BoardJson.h"
#include "board/CellUtil.h"

std::shared_ptr<RTTileData> RTTileData::CreateTileData(const TileData& tile) {
    auto t = std::make_shared<RTTileData>();
    t->row = CellUtil::RowOf(tile.cellIndex);
    t->column = CellUtil::ColumnOf(tile.cellIndex);
    t->cellIndex = tile.cellIndex;
    return t;
}

std::array<int32_t, 4> RTTileData::GetCellIndex() const {
    constexpr int32_t g = MapDimension::GridSize;
    return {cellIndex, cellIndex + 1, cellIndex + g, cellIndex + g + 1};
}

nlohmann::ordered_json RTTileData::ToJson() const {
    nlohmann::ordered_json j;
    j["textureKey"] = textureKey;
    j["layerIndex"] = layerIndex;
    j["row"] = row;
    j["column"] = column;
    j["cellIndex"] = cellIndex;
    j["locked"] = locked;
    return j;
}

std::shared_ptr<RTTileData> RTTileData::FromJson(const nlohmann::ordered_json& j) {
    BoardJson::RequireObject(j);
    auto t = std::make_shared<RTTileData>();
    BoardJson::Int(j, "textureKey", t->textureKey);
    BoardJson::Int(j, "layerIndex", t->layerIndex);
    BoardJson::Int(j, "row", t->row);
    BoardJson::Int(j, "column", t->column);
    BoardJson::Int(j, "cellIndex", t->cellIndex);
    BoardJson::Bool(j, "locked", t->locked);
    return t;
}
