/*
 * Checks CDialogScroller, which shows a page larger than its area through a viewport flanked by a
 * vertical and a horizontal bar, 16 pixels thick in these checks. SetRect takes the area's left,
 * top, right and bottom edges, shows a bar only where the page does not fit, and gives the
 * viewport what the shown bars leave. Bar events move the page inside the viewport, here by 10
 * pixels per line and 50 per page, and positions are kept within the page's range. The scroller
 * forgets a page that is destroyed, takes a new one through SetPage, and keeps pages on tabs that
 * are not chosen out of wx's idle handling.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include "ControlsGuiFixture.h"
#include "controls/wx/CDialogScroller.h"

namespace {

using quendar::CDialogScroller;

class CDialogScrollerGui : public ControlsGuiTest {
protected:
    void SetUp() override {
        ControlsGuiTest::SetUp();
        scroller_ = std::make_unique<CDialogScroller>(*page_, 16);
        // The page is a child of the viewport, so the viewport's bounds clip it.
        bigPage_ = new wxPanel(scroller_->Viewport(), wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        new wxStaticText(bigPage_, wxID_ANY, "last", wxPoint(760, 580));
        scroller_->SetPage(bigPage_);
    }
    void TearDown() override {
        // The scroller, built on page_, is dropped before the fixture's own teardown runs.
        scroller_.reset();
        ControlsGuiTest::TearDown();
    }

    void Scroll(wxScrollBar* bar, wxEventType type, int thumb = 0) {
        // The orientation follows the bar. thumb matters only for the thumb events.
        wxScrollEvent e(type, bar->GetId(), thumb, bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
        e.SetEventObject(bar);
        bar->ProcessWindowEvent(e);
    }

    std::unique_ptr<CDialogScroller> scroller_;
    wxPanel* bigPage_ = nullptr;
};

TEST_F(CDialogScrollerGui, BigPageIsClippedToTheAreaLeftOfAndAboveTheBars) {
    // The edges give a 400 by 300 area. The vertical bar sits at 410 - 16 = 394 and is 300 - 16 =
    // 284 tall. The horizontal bar sits at 320 - 16 = 304 and is 384 wide. The viewport gets the
    // rest, 384 by 284.
    scroller_->SetRect(10, 20, 410, 320);
    EXPECT_TRUE(scroller_->VerticalBar()->IsShown());
    EXPECT_TRUE(scroller_->HorizontalBar()->IsShown());
    EXPECT_EQ(scroller_->VerticalBar()->GetRect(), wxRect(394, 20, 16, 284));
    EXPECT_EQ(scroller_->HorizontalBar()->GetRect(), wxRect(10, 304, 384, 16));
    EXPECT_EQ(scroller_->Viewport()->GetRect(), wxRect(10, 20, 384, 284));
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(bigPage_->GetParent(), scroller_->Viewport()) << "the viewport clips the page";
}

// An editor laid out before it has its size gives a tiny area, smaller than
// the bars: nothing gets a negative size (GTK refuses one, with a critical
// warning), and the real size later lays everything out.
TEST_F(CDialogScrollerGui, AreaSmallerThanTheBarsGivesNothingANegativeSize) {
    // Taking 16-pixel bars out of a 1 by 1 area would give negative sizes.
    scroller_->SetRect(0, 0, 1, 1);
    for (const wxWindow* window :
         {static_cast<wxWindow*>(scroller_->VerticalBar()),
          static_cast<wxWindow*>(scroller_->HorizontalBar()), scroller_->Viewport()}) {
        EXPECT_GE(window->GetSize().x, 0);
        EXPECT_GE(window->GetSize().y, 0);
    }
    scroller_->SetRect(10, 20, 410, 320);
    EXPECT_EQ(scroller_->Viewport()->GetRect(), wxRect(10, 20, 384, 284));
}

TEST_F(CDialogScrollerGui, BarsScrollByTheirOwnStepsAndBottomShowsTheLastPixels) {
    scroller_->SetRect(0, 0, 400, 300);
    wxScrollBar* v = scroller_->VerticalBar();
    wxScrollBar* h = scroller_->HorizontalBar();
    // One line down moves the page by 10, and a page down then takes it to -60. The thumb follows
    // the offset.
    Scroll(v, wxEVT_SCROLL_LINEDOWN);
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(0, -10));
    Scroll(v, wxEVT_SCROLL_PAGEDOWN);
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(0, -60));
    EXPECT_EQ(v->GetThumbPosition(), 60);
    Scroll(h, wxEVT_SCROLL_THUMBTRACK, 123);
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(-123, -60));
    // The bottom puts the page at 284 - 600 = -316.
    Scroll(v, wxEVT_SCROLL_BOTTOM);
    // Visible height 284: the page's last row lands on the area's last row.
    EXPECT_EQ(bigPage_->GetPosition().y + 600, scroller_->Viewport()->GetSize().y);
    Scroll(v, wxEVT_SCROLL_LINEDOWN);
    // Another line down at the bottom is clamped, so the position stays at 316.
    EXPECT_EQ(scroller_->VerticalPosition(), 600 - 284);
    Scroll(h, wxEVT_SCROLL_TOP);
    EXPECT_EQ(bigPage_->GetPosition().x, 0);
}

TEST_F(CDialogScrollerGui, EnlargedAreaKeepsPositionsUntilThePageFits) {
    scroller_->SetRect(0, 0, 400, 300);
    Scroll(scroller_->VerticalBar(), wxEVT_SCROLL_THUMBTRACK, 250);
    Scroll(scroller_->HorizontalBar(), wxEVT_SCROLL_THUMBTRACK, 100);
    // At 650 by 450, the page's 800 pixels are still wider than 650 - 16 = 634, so the horizontal
    // bar stays and the viewport is 434 tall. The vertical 250 is clamped to 600 - 434 = 166,
    // while 100 fits the horizontal range of 800 - 634 = 166.
    scroller_->SetRect(0, 0, 650, 450);
    EXPECT_EQ(scroller_->VerticalPosition(), 600 - 434) << "clamped to the new range";
    EXPECT_EQ(scroller_->HorizontalPosition(), 100);
    // At 816, the viewport next to the vertical bar is 800 wide, so the horizontal bar goes and
    // the full 450 is visible. The vertical position is clamped to 600 - 450 = 150, and the
    // horizontal one goes back to 0.
    scroller_->SetRect(0, 0, 816, 450);  // wide enough once the vertical bar is in
    EXPECT_FALSE(scroller_->HorizontalBar()->IsShown());
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(0, -150));
    // Both dimensions fit, so neither bar shows and the page sits at the origin.
    scroller_->SetRect(0, 0, 700, 700);
    EXPECT_FALSE(scroller_->VerticalBar()->IsShown());
    EXPECT_EQ(bigPage_->GetPosition(), wxPoint(0, 0));
}

TEST_F(CDialogScrollerGui, DestroyedPageIsForgotten) {
    scroller_->SetRect(0, 0, 400, 300);
    bigPage_->Destroy();
    Pump();
    // The scroller has to notice on its own that its page was destroyed.
    EXPECT_EQ(scroller_->Page(), nullptr);
    // Laying out, scrolling by a bar and ScrollTo must all work with no page.
    scroller_->SetRect(0, 0, 300, 200);
    Scroll(scroller_->VerticalBar(), wxEVT_SCROLL_LINEDOWN);
    scroller_->ScrollTo(10, 10);
    // The next page takes over.
    auto* next = new wxPanel(scroller_->Viewport(), wxID_ANY, wxPoint(0, 0), wxSize(200, 900));
    scroller_->SetPage(next);
    // The 200-pixel width fits beside the vertical bar, so only that bar shows and the viewport is
    // the full 300 tall. A page down still moves the page by 50.
    scroller_->SetRect(0, 0, 400, 300);
    EXPECT_TRUE(scroller_->VerticalBar()->IsShown());
    EXPECT_FALSE(scroller_->HorizontalBar()->IsShown());
    Scroll(scroller_->VerticalBar(), wxEVT_SCROLL_PAGEDOWN);
    EXPECT_EQ(next->GetPosition(), wxPoint(0, -50));
}

}  // namespace

// A page on a tab that is not chosen is out of sight: wx's idle time passes
// its controls by (an editor keeps pages of hundreds of controls on its
// other tabs, each visited at every idle time otherwise), and reaches them
// again once their tab is chosen.
TEST_F(CDialogScrollerGui, IdleTimeReachesOnlyThePageInSight) {
    // Two tabs, each with its own scroller and a page holding one control that counts the idle
    // events it receives. Only the first tab is chosen at the start.
    auto* tabs = new wxNotebook(page_, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    std::unique_ptr<CDialogScroller> scrollers[2];
    int idles[2] = {0, 0};
    for (int n = 0; n < 2; ++n) {
        auto* tab = new wxPanel(tabs, wxID_ANY);
        tabs->AddPage(tab, n == 0 ? "one" : "two", n == 0);
        scrollers[n] = std::make_unique<CDialogScroller>(*tab, 16);
        auto* page = new wxPanel(scrollers[n]->Viewport(), wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        auto* control = new wxStaticText(page, wxID_ANY, "control");
        control->Bind(wxEVT_IDLE, [&idles, n](wxIdleEvent& event) {
            ++idles[n];
            event.Skip();
        });
        scrollers[n]->SetPage(page);
        scrollers[n]->SetRect(0, 0, 300, 200);
    }
    Pump();
    // The counts come from one explicit idle pass after the pending events have run.
    wxTheApp->ProcessIdle();
    EXPECT_GT(idles[0], 0) << "the page in sight";
    EXPECT_EQ(idles[1], 0) << "the page on the other tab";

    tabs->SetSelection(1);
    Pump();
    idles[0] = idles[1] = 0;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(idles[0], 0);
    EXPECT_GT(idles[1], 0);
    // The scrollers go before the notebook that holds their tabs.
    for (auto& scroller : scrollers) scroller.reset();
    tabs->Destroy();
}
