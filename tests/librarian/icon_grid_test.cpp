// The places of the list's icon and list styles: rows left to right (icons)
// or columns top to bottom (list), what a point hits, which cells a paint
// touches, and where the keys move.
#include <gtest/gtest.h>

#include "librarian/CIconGrid.h"

namespace {

using Flow = CIconGrid::Flow;
using Step = CIconGrid::Step;
// B is the margin around all cells; each expected coordinate below is offset by it once, and each
// content size adds it on both sides.
constexpr int B = CIconGrid::kBorder;

// 10 cells of 100 x 50 in a view of 4 cells and a bit across, 3 high.
CIconGrid Grid(Flow flow, int count = 10) {
    CIconGrid grid;
    // After the borders the view is 430 wide and 160 high. So rows hold floor(430 / 100) = 4 cells
    // and columns hold floor(160 / 50) = 3, and 10 cells then need 3 rows or 4 columns.
    grid.Arrange(flow, count, 100, 50, 2 * B + 430, 2 * B + 160);
    return grid;
}

TEST(CIconGrid, RowsFillLeftToRightAndGrowDownColumnsFillTopToBottomAndGrowSideways) {
    const CIconGrid rows = Grid(Flow::kRows);
    EXPECT_EQ(rows.PerLine(), 4);
    EXPECT_EQ(rows.CellOf(1).x, B + 100);
    EXPECT_EQ(rows.CellOf(1).y, B);
    EXPECT_EQ(rows.CellOf(4).x, B);
    EXPECT_EQ(rows.CellOf(4).y, B + 50);
    EXPECT_EQ(rows.ContentHeight(), 2 * B + 3 * 50);  // 4 + 4 + 2
    EXPECT_EQ(rows.ContentWidth(), 2 * B + 4 * 100);

    const CIconGrid columns = Grid(Flow::kColumns);
    EXPECT_EQ(columns.PerLine(), 3);
    EXPECT_EQ(columns.CellOf(1).x, B);
    EXPECT_EQ(columns.CellOf(1).y, B + 50);
    EXPECT_EQ(columns.CellOf(3).x, B + 100);
    EXPECT_EQ(columns.ContentWidth(), 2 * B + 4 * 100);  // 3 + 3 + 3 + 1
    EXPECT_EQ(columns.ContentHeight(), 2 * B + 3 * 50);

    // A view narrower than a cell still holds one a line; none is lost.
    CIconGrid narrow;
    narrow.Arrange(Flow::kRows, 3, 100, 50, 20, 20);
    EXPECT_EQ(narrow.PerLine(), 1);
    // With one cell a line, item 2 starts the third line, at B + 2 * 50.
    EXPECT_EQ(narrow.CellOf(2).y, B + 100);
}

TEST(CIconGrid, APointHitsTheItemOfItsCellAndNothingBeyondTheItems) {
    const CIconGrid rows = Grid(Flow::kRows);
    // In rows of 4, x = B + 150 is column 1 and y = B + 60 is row 1, so the item is 1 * 4 + 1 = 5;
    // y = B + 110 is row 2, giving 9.
    EXPECT_EQ(rows.ItemAt(B + 150, B + 60), 5);
    EXPECT_EQ(rows.ItemAt(B + 150, B + 110), 9);
    EXPECT_EQ(rows.ItemAt(B + 250, B + 110), -1) << "past the last item";
    EXPECT_EQ(rows.ItemAt(B + 420, B + 10), -1) << "right of the last cell of a row";
    EXPECT_EQ(rows.ItemAt(0, 0), -1) << "the border";
    const CIconGrid columns = Grid(Flow::kColumns);
    // In columns of 3 the same point is column 1, row 1, giving 1 * 3 + 1 = 4. Column 3 at x = B +
    // 350 starts with item 9, so row 1 there would be 10, beyond the items.
    EXPECT_EQ(columns.ItemAt(B + 150, B + 60), 4);
    EXPECT_EQ(columns.ItemAt(B + 350, B + 60), -1);
    EXPECT_EQ(columns.ItemAt(B + 50, B + 160), -1) << "below the last cell of a column";
}

TEST(CIconGrid, ThePaintedRangeCoversEveryCellTheAreaTouches) {
    const CIconGrid rows = Grid(Flow::kRows, 1000);
    // Rows 20 and 21 (a line starts at B + 50 * n).
    const auto [first, end] = rows.ItemsIn({0, B + 20 * 50 + 49, 50, 2});
    EXPECT_EQ(first, 80);
    EXPECT_EQ(end, 88);
    // An area of zero width touches no cell and gives an empty range.
    const auto [none, stillNone] = rows.ItemsIn({0, 0, 0, 10});
    EXPECT_EQ(none, stillNone);
    const CIconGrid columns = Grid(Flow::kColumns, 10);
    // Column 3 would hold items 9 to 11, but only item 9 exists.
    const auto [from, to] = columns.ItemsIn({B + 350, 0, 10, 500});
    EXPECT_EQ(from, 9);
    EXPECT_EQ(to, 10) << "clipped to the items";
}

TEST(CIconGrid, KeysMoveAlongAndAcrossLinesAndStopAtTheEdges) {
    struct Case {
        Flow flow;
        int from;
        Step step;
        int to;
    };
    // Rows of 4 (10 items: 0-3, 4-7, 8-9); columns of 3 (0-2, 3-5, 6-8, 9).
    const Case cases[] = {
        {Flow::kRows, 5, Step::kRight, 6},    {Flow::kRows, 5, Step::kLeft, 4},
        {Flow::kRows, 5, Step::kDown, 9},     {Flow::kRows, 5, Step::kUp, 1},
        {Flow::kRows, 3, Step::kRight, 3},    {Flow::kRows, 4, Step::kLeft, 4},
        {Flow::kRows, 1, Step::kUp, 1},       {Flow::kRows, 6, Step::kDown, 9},
        {Flow::kRows, 9, Step::kDown, 9},     {Flow::kRows, 1, Step::kPageDown, 9},
        {Flow::kRows, 9, Step::kPageUp, 0},   {Flow::kRows, 5, Step::kEnd, 9},
        {Flow::kRows, 5, Step::kHome, 0},     {Flow::kRows, -1, Step::kDown, 0},
        {Flow::kColumns, 4, Step::kDown, 5},  {Flow::kColumns, 4, Step::kUp, 3},
        {Flow::kColumns, 4, Step::kRight, 7}, {Flow::kColumns, 4, Step::kLeft, 1},
        {Flow::kColumns, 5, Step::kDown, 5},  {Flow::kColumns, 6, Step::kUp, 6},
        {Flow::kColumns, 7, Step::kRight, 9}, {Flow::kColumns, 1, Step::kLeft, 1},
    };
    // Each case arranges a fresh grid of 10 items. A move past the last item stops at it (6 down,
    // 7 right), a move off the end of a line stays put instead of wrapping, and from -1, no
    // current item, a key goes to the first item.
    for (const Case& c : cases) {
        const CIconGrid grid = Grid(c.flow);
        EXPECT_EQ(grid.Moved(c.from, c.step), c.to)
            << (c.flow == Flow::kRows ? "rows" : "columns") << " from " << c.from << " step "
            << static_cast<int>(c.step);
    }
    EXPECT_EQ(Grid(Flow::kRows, 0).Moved(-1, Step::kDown), -1) << "no items";
}

}  // namespace
