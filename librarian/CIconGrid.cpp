#include "librarian/CIconGrid.h"

#include <algorithm>

void CIconGrid::Arrange(Flow flow, int count, int cellWidth, int cellHeight, int viewWidth, int viewHeight) {
    flow_ = flow;
    count_ = std::max(count, 0);
    cellWidth_ = std::max(cellWidth, 1);
    cellHeight_ = std::max(cellHeight, 1);
    viewWidth_ = std::max(viewWidth, 0);
    viewHeight_ = std::max(viewHeight, 0);
    // A line holds what fits across the view, and at least one cell.
    const int across = flow_ == Flow::kRows ? (viewWidth_ - 2 * kBorder) / cellWidth_
                                            : (viewHeight_ - 2 * kBorder) / cellHeight_;
    perLine_ = std::max(across, 1);
}

int CIconGrid::ContentWidth() const {
    const int cells = flow_ == Flow::kRows ? std::min(count_, perLine_) : LineCount();
    return 2 * kBorder + cells * cellWidth_;
}

int CIconGrid::ContentHeight() const {
    const int cells = flow_ == Flow::kRows ? LineCount() : std::min(count_, perLine_);
    return 2 * kBorder + cells * cellHeight_;
}

CIconGrid::Rect CIconGrid::CellOf(int item) const {
    const int line = LineOf(item);
    const int place = PlaceInLine(item);
    const int column = flow_ == Flow::kRows ? place : line;
    const int row = flow_ == Flow::kRows ? line : place;
    return {kBorder + column * cellWidth_, kBorder + row * cellHeight_, cellWidth_, cellHeight_};
}

int CIconGrid::ItemAt(int x, int y) const {
    if (x < kBorder || y < kBorder) return -1;
    const int column = (x - kBorder) / cellWidth_;
    const int row = (y - kBorder) / cellHeight_;
    const int line = flow_ == Flow::kRows ? row : column;
    const int place = flow_ == Flow::kRows ? column : row;
    if (place >= perLine_) return -1;
    const long long item = static_cast<long long>(line) * perLine_ + place;
    return item < count_ ? static_cast<int>(item) : -1;
}

std::pair<int, int> CIconGrid::ItemsIn(const Rect& area) const {
    if (count_ == 0 || area.width <= 0 || area.height <= 0) return {0, 0};
    const int from = flow_ == Flow::kRows ? area.y : area.x;
    const int size = flow_ == Flow::kRows ? area.height : area.width;
    const int cell = flow_ == Flow::kRows ? cellHeight_ : cellWidth_;
    const int first = std::max((from - kBorder) / cell, 0);
    const int last = std::max((from + size - 1 - kBorder) / cell, 0);
    const long long begin = std::min<long long>(static_cast<long long>(first) * perLine_, count_);
    const long long end = std::min<long long>((static_cast<long long>(last) + 1) * perLine_, count_);
    return {static_cast<int>(begin), static_cast<int>(end)};
}

int CIconGrid::LinesPerPage() const {
    const int view = flow_ == Flow::kRows ? viewHeight_ : viewWidth_;
    const int cell = flow_ == Flow::kRows ? cellHeight_ : cellWidth_;
    return std::max(view / cell, 1);
}

int CIconGrid::Moved(int item, Step step) const {
    if (count_ == 0) return -1;
    if (item < 0 || item >= count_) return 0;
    // Along a line the neighbours are the next items; across lines they
    // are a line's length away. Which keys go along depends on the flow.
    const bool rows = flow_ == Flow::kRows;
    int delta = 0;
    switch (step) {
    case Step::kHome: return 0;
    case Step::kEnd: return count_ - 1;
    case Step::kLeft: delta = rows ? -1 : -perLine_; break;
    case Step::kRight: delta = rows ? 1 : perLine_; break;
    case Step::kUp: delta = rows ? -perLine_ : -1; break;
    case Step::kDown: delta = rows ? perLine_ : 1; break;
    case Step::kPageUp: delta = -perLine_ * LinesPerPage(); break;
    case Step::kPageDown: delta = perLine_ * LinesPerPage(); break;
    }
    const long long moved = static_cast<long long>(item) + delta;
    // A page goes as far as it can; a single step stops at the edge, and a
    // step along a line does not wrap into the next one.
    if (step == Step::kPageUp || step == Step::kPageDown)
        return static_cast<int>(std::clamp<long long>(moved, 0, count_ - 1));
    if (moved < 0 || moved >= count_) {
        // Down from a row with no full row below: the last item, as the
        // platform's list does.
        if (delta == perLine_ && LineOf(count_ - 1) > LineOf(item)) return count_ - 1;
        return item;
    }
    const bool alongLine = delta == 1 || delta == -1;
    if (alongLine && perLine_ > 1 && LineOf(static_cast<int>(moved)) != LineOf(item)) return item;
    return static_cast<int>(moved);
}
