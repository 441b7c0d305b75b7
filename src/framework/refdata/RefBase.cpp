// Column readers of reference records and their messages.
#include "framework/refdata/RefBase.h"

#include <cctype>

namespace fry {

// Gives reference records their table name and their column readers. LoadByLine copies the row
// into lineValue, which all record classes share, and the getters look their columns up there, so
// only one record can be read at a time. GetInt, GetFloat, GetBool and GetString fall back to a
// default, whereas ReadNumber notes a reason through Fail and returns false so that the caller can
// drop the record.
std::string RefTableName(std::string_view className) {
    // A class name of three characters or fewer gives an empty table name.
    std::string name(className.size() > 3 ? className.substr(3) : std::string_view());
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool RefBase::LoadByLine(const D2Row& row, int lineNumber) {
    lineValue = row;
    line = lineNumber;
    m_failure.clear();
    return true;
}

// The pointer refers into lineValue, so it holds only until the next row is loaded or the row is
// cleared.
const std::string* RefBase::Cell(const std::string& key) const {
    auto it = lineValue.find(key);
    if (it == lineValue.end()) {
        ReportColumn(key, "");
        return nullptr;
    }
    return &it->second;
}

void RefBase::ReportColumn(const std::string& key, const std::string& value) const {
    // RefBase is polymorphic, so typeid on *this names the derived record class.
    Log::Error("表\"" + TypeName(typeid(*this)) + "\"：第" + std::to_string(line) + "行第" + key +
               "列数据填写错误: " + value);
}

void RefBase::ReportUnknownEnum(const std::string& key, const std::string& enumName,
                                const std::string& text) {
    Log::Error("字段名" + key + ":填写错误 " + enumName + "枚举不存在" + text + "这个值, 将返回一个默认值");
}

void RefBase::ReportParseValue(const std::string& typeName, const std::string& text,
                               const std::string& reason) {
    Log::Error("ParseValue type:" + typeName + ", value:" + text + ", failed: " + reason);
}

int32_t RefBase::GetInt(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return 0;
    return ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return 0.f;
    return static_cast<float>(ParseNumber(*cell).value_or(0.0));
}

bool RefBase::GetBool(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return false;
    if (auto value = ParseBoolText(*cell)) return *value;
    ReportColumn(key, *cell);
    return false;
}

std::string RefBase::GetString(const std::string& key) const {
    const std::string* cell = Cell(key);
    return cell ? *cell : std::string();
}

bool RefBase::ReadNumber(const std::string& column, const std::string& text, double& out) {
    if (auto value = ParseNumber(text)) {
        // Written only on success, so a failed column leaves the caller's value as it was.
        out = *value;
        return true;
    }
    return Fail("column \"" + column + "\": \"" + text + "\" is not a number");
}

bool RefBase::Fail(std::string reason) {
    m_failure = std::move(reason);
    return false;
}

}  // namespace fry
