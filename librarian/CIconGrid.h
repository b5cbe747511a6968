#pragma once
// Where the list's icon and list styles place their items: cells of one
// size, filled row by row, left to right, in the icon styles (the view then
// scrolls down), or column by column, top to bottom, in the list style (it
// then scrolls sideways). A position is worked out from the item's index,
// so a sort or a refill moves nothing but the texts drawn in the cells.

#include <utility>

class CIconGrid {
public:
    enum class Flow { kRows, kColumns };
    enum class Step { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };
    // Room kept around the cells, as the control keeps it.
    static constexpr int kBorder = 2;

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool Contains(int px, int py) const {
            return px >= x && px < x + width && py >= y && py < y + height;
        }
    };

    // Places `count` cells of `cellWidth` x `cellHeight` in a view of
    // `viewWidth` x `viewHeight` (the visible part of the window).
    void Arrange(Flow flow, int count, int cellWidth, int cellHeight, int viewWidth, int viewHeight);

    Flow GetFlow() const { return flow_; }
    int Count() const { return count_; }
    // Cells in one line: a row in the icon styles, a column in the list style.
    int PerLine() const { return perLine_; }
    // The size of the whole content, in unscrolled coordinates.
    int ContentWidth() const;
    int ContentHeight() const;

    // The cell of an item, in unscrolled coordinates.
    Rect CellOf(int item) const;
    // The item whose cell holds a point; -1 for none.
    int ItemAt(int x, int y) const;
    // The first and one past the last item whose lines cross a rectangle
    // (a superset of the cells it touches); an empty range for none.
    std::pair<int, int> ItemsIn(const Rect& area) const;
    // The item a key moves to from `item` (-1: none yet, the first);
    // `item` itself at an edge.
    int Moved(int item, Step step) const;

private:
    int LineOf(int item) const { return item / perLine_; }
    int PlaceInLine(int item) const { return item % perLine_; }
    int LineCount() const { return (count_ + perLine_ - 1) / perLine_; }
    // Whole lines the view shows, at least one.
    int LinesPerPage() const;

    Flow flow_ = Flow::kRows;
    int count_ = 0;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int perLine_ = 1;
};
