// Tests of the table parser: line numbering, column names, row keys, short and duplicate rows, line ends.
#include "framework/refdata/D2TableMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Feeds short tab-separated texts to the table parser and looks at the keys and cells that come
// back. The parser counts lines itself and leaves empty ones out; that count decides which line
// holds the column names and where the rows begin, and it is also the number given in messages.
// Faulty rows are reported in the log and not thrown, so many tests read the table and a log
// capture together.
std::vector<std::string> Keys(const D2Table& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table)
        keys.push_back(entry.first);
    return keys;
}

// The two markers keep a missing row and a missing column apart from a cell that exists but is
// empty, which gives "".
std::string Cell(const D2Table& table, const std::string& key, const std::string& column) {
    const D2Row* row = table.Find(key);
    if (!row) return "<no row>";
    auto it = row->find(column);
    return it == row->end() ? "<no column>" : it->second;
}

D2Table Parse(const std::string& text) {
    return D2TableMgr::LoadTableByText("t", text, 2, 3);
}

// The keys come back as 7, 3, so line order is kept and not sorted. Column names are trimmed like
// cells: " Id " is found as "Id". The tab after "Tomato Bay" ends the line and leaves Desc empty.
TEST(D2TableMgrTest, RowsAreKeyedByTheirFirstCellInLineOrderWithTrimmedCells) {
    const D2Table table =
        Parse("any free text\tin line one\n Id \t Name \tDesc\n7\t  Fry Town \tx\n3\tTomato Bay\t\n");
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"7", "3"}));
    EXPECT_EQ(Cell(table, "7", "Id"), "7");
    EXPECT_EQ(Cell(table, "7", "Name"), "Fry Town");
    EXPECT_EQ(Cell(table, "3", "Desc"), "");
}

// Position alone decides, so "1" and "columns here" become the column names, record 1 is not in
// the table, and no error is logged.
TEST(D2TableMgrTest, AFileWithoutAFreeFirstLineReadsItsSecondLineAsColumnNames) {
    LogCapture cap;
    const D2Table table = Parse("Index\tName\n1\tcolumns here\n2\tfirst record\n");
    EXPECT_EQ(Keys(table), std::vector<std::string>{"2"});
    EXPECT_EQ(Cell(table, "2", "1"), "2");
    EXPECT_EQ(Cell(table, "2", "columns here"), "first record");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

TEST(D2TableMgrTest, EmptyLinesAreNotCountedButLinesOfWhiteSpaceAre) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> keys;
        std::string error;  // the one-cell error naming the line number of "x"
    };
    const std::vector<Case> cases = {
        {"empty lines anywhere", "\n\nfree\n\nA\tB\n\n1\t2\nx\n", {"1"}, "这是一个空行,表:t , 行:4"},
        {"a blank line before the columns takes line 2", "free\n  \nA\tB\n1\t2\nx\n", {}, ""},
        {"whitespace lines use up numbers",
         "free\nA\tB\n \t \n1\t2\n\t\nx\n",
         {"1"},
         "这是一个空行,表:t , 行:6"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        const D2Table table = Parse(c.text);
        EXPECT_EQ(Keys(table), c.keys) << c.what;
        // An empty text means that the case expects no particular message.
        if (!c.error.empty()) {
            EXPECT_TRUE(cap.Contains(LogLevel::Error, c.error)) << c.what;
        }
    }
}

TEST(D2TableMgrTest, RowsBeforeAnyColumnNamesStopTheParse) {
    LogCapture cap;
    // Line 2 is blank, so no column names are read before line 3.
    const D2Table table = Parse("free\n   \n1\t2\n3\t4\n");
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: t"));
    // Two rows follow, but one error is logged: the parse stops at the first row and does not
    // report each.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// A single cell is a complete row when there is one column. With two columns, "alpha" is reported
// and left out, and the parse goes on to "beta".
TEST(D2TableMgrTest, OneCellRowsAreKeptOnlyInOneColumnTables) {
    {
        LogCapture cap;
        const D2Table table = Parse("free\nKey\nalpha\nbeta\n");
        EXPECT_EQ(Keys(table), (std::vector<std::string>{"alpha", "beta"}));
        EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    }
    {
        LogCapture cap;
        const D2Table table = Parse("free\nKey\tValue\nalpha\nbeta\t2\n");
        EXPECT_EQ(Keys(table), std::vector<std::string>{"beta"});
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "这是一个空行,表:t , 行:3"));
    }
}

// Row 1 has two of three cells, and its C is present but empty, not absent. Row 4 has five, of
// which 7 and 8 are dropped, leaving three entries.
TEST(D2TableMgrTest, MissingCellsAreEmptyAndCellsBeyondTheColumnsAreIgnored) {
    const D2Table table = Parse("free\nA\tB\tC\n1\t2\n4\t5\t6\t7\t8\n");
    EXPECT_EQ(Cell(table, "1", "B"), "2");
    EXPECT_EQ(Cell(table, "1", "C"), "");
    EXPECT_EQ(table.Find("4")->size(), 3u);
    EXPECT_EQ(Cell(table, "4", "C"), "6");
}

TEST(D2TableMgrTest, ADuplicateKeyKeepsTheFirstRowAndLogsTheKeyAndLine) {
    LogCapture cap;
    const D2Table table = Parse("free\nA\tB\n5\tfirst\n 5\tblank before\n5\tsecond\n");
    // Keys are compared as written: " 5" is another key than "5".
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"5", " 5"}));
    EXPECT_EQ(Cell(table, "5", "B"), "first");
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "An item with the same key has already been added, 表:t , key:5 , 行:5"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST(D2TableMgrTest, WindowsLineEndsParseExactlyLikePlainOnes) {
    const std::string plain = "free\n\nA\tB\tLast\n1\tx\ty\n\n \n2\tz\nonly\n3\tu\tv\n";
    std::string windows;
    // Building the second text from the first means that they differ in nothing but the line ends.
    for (char c : plain) {
        if (c == '\n') windows += '\r';
        windows += c;
    }
    LogCapture plainLog;
    const D2Table fromPlain = Parse(plain);
    // Copied before the second parse, so that its messages cannot get into this list.
    const std::vector<LogCapture::Line> plainLines = plainLog.Lines();
    LogCapture windowsLog;
    const D2Table fromWindows = Parse(windows);
    EXPECT_EQ(fromWindows.Entries(), fromPlain.Entries());
    EXPECT_EQ(Cell(fromWindows, "3", "Last"), "v");
    EXPECT_EQ(Cell(fromWindows, "2", "Last"), "");
    // The same line numbers in the messages: the "\r" of a blank line does not make it a numbered line.
    ASSERT_EQ(windowsLog.Lines().size(), plainLines.size());
    // The ASSERT above stops the test if the lengths differ, which keeps this index inside both
    // lists.
    for (size_t i = 0; i < plainLines.size(); ++i)
        EXPECT_EQ(windowsLog.Lines()[i].text, plainLines[i].text);
    EXPECT_TRUE(windowsLog.Contains(LogLevel::Error, "这是一个空行,表:t , 行:6"));
}

// In a one-column table the key is also the last cell of its line. Keys are not trimmed, so a
// carriage return left there would make the key "alpha\r".
TEST(D2TableMgrTest, OneColumnWindowsTablesDoNotKeepTheCarriageReturnInTheKey) {
    const D2Table table = Parse("free\r\nKey\r\nalpha\r\n");
    EXPECT_EQ(Keys(table), std::vector<std::string>{"alpha"});
}

// U+3000 and U+00A0 lie outside ASCII and take several bytes in UTF-8, so a trim that looks for
// plain spaces and tabs would leave them.
TEST(D2TableMgrTest, CellsLoseUnicodeSpacesAtTheirEnds) {
    const D2Table table = Parse("free\nA\tB\n1\t\u3000中文\u00A0\n");
    EXPECT_EQ(Cell(table, "1", "B"), "中文");
}

TEST(D2TableMgrTest, OtherFieldAndContentLinesAreHonoured) {
    const D2Table table = D2TableMgr::LoadTableByText("t", "a\nb\nA\tB\nskipped\n1\t2\n", 3, 5);
    EXPECT_EQ(Keys(table), std::vector<std::string>{"1"});
    EXPECT_EQ(Cell(table, "1", "B"), "2");
}

// A null asset gives an empty table. Otherwise the asset's own name, "floor", appears in the
// message where the other tests have "t".
TEST(D2TableMgrTest, AnAssetIsParsedUnderItsNameAndNoAssetIsAnEmptyTable) {
    EXPECT_EQ(D2TableMgr::LoadTable(nullptr, 2, 3).Count(), 0u);
    LogCapture cap;
    const TextAsset asset{"floor", "free\nA\tB\nx\n"};
    const D2Table table = D2TableMgr::LoadTable(&asset, 2, 3);
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "这是一个空行,表:floor , 行:3"));
}

}  // namespace
}  // namespace fry
