// The tab-separated table parser.
#include "framework/refdata/D2TableMgr.h"

#include <string_view>
#include <vector>

#include "framework/refdata/TableText.h"

namespace fry {

// Turns tab-separated text into an ordered table of rows, each mapping column names to trimmed
// cells. The asset form passes its name and text to the text form, which makes one pass over the
// lines. The header line has to come before the first content line, because cells are matched to
// column names by position.
D2Table D2TableMgr::LoadTable(const TextAsset* asset, int fieldLine, int contentLine) {
    if (!asset) return {};
    return LoadTableByText(asset->name, asset->text, fieldLine, contentLine);
}

D2Table D2TableMgr::LoadTableByText(const std::string& tableName, const std::string& tableText, int fieldLine,
                                    int contentLine) {
    D2Table table;
    std::vector<std::string> fields;
    int n = 0;
    for (std::string_view piece : SplitText(tableText, '\n')) {
        // Files saved on Windows end their lines with "\r\n"; the "\r" is part of the line end, so such a
        // file numbers and reads its lines exactly like one with "\n" alone.
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (piece.empty()) continue;
        // For example, the lines "A", "", "  ", "7" are numbered 1, dropped, 2, 3.
        ++n;
        if (TrimSpace(piece).empty()) continue;
        if (n == fieldLine) {
            fields.clear();
            for (std::string_view name : SplitText(piece, '\t'))
                fields.emplace_back(TrimSpace(name));
        } else if (n >= contentLine) {
            // No header has been seen, so no row can have been added and the returned table is
            // empty.
            if (fields.empty()) {
                Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                           "), name: " + tableName);
                return table;
            }
            const std::vector<std::string_view> cells = SplitText(piece, '\t');
            // A single cell is accepted only when the header has just one column.
            if (cells.size() <= 1 && cells.size() < fields.size()) {
                Log::Error("这是一个空行,表:" + tableName + " , 行:" + std::to_string(n));
                continue;
            }
            D2Row row;
            // Short rows are padded and surplus cells ignored: under three columns, the cells "7",
            // "x" are stored as "7", "x", "".
            for (size_t i = 0; i < fields.size(); ++i)
                row[fields[i]] = i < cells.size() ? std::string(TrimSpace(cells[i])) : std::string();
            const std::string key(cells[0]);
            // The first row with a key wins; a later one is logged and dropped.
            if (!table.TryAdd(key, std::move(row)))
                Log::Error("An item with the same key has already been added, 表:" + tableName +
                           " , key:" + key + " , 行:" + std::to_string(n));
        }
    }
    return table;
}

}  // namespace fry
