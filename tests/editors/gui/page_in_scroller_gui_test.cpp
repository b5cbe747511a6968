// The pages inside the editor's page scroller, in an area smaller than the
// page (the editor at its smallest): the scroller shows its bars and the
// page moves under them.

#include <gtest/gtest.h>

#include "PageGuiSupport.h"
#include "controls/wx/CDialogScroller.h"
#include "editors/wx/CDialogEditPrgTab1.h"
#include "editors/wx/CDialogEditPrgTab2.h"
#include "tests/editors/InRangeProgram.h"
#include "tests/support/RecordingProgram.h"

namespace {

using namespace editorstest;
using velktest::RecordingProgram;

// Hosts editor pages in a scroller laid over a 600 x 340 panel, an area smaller than the pages, so
// the scroll bars show.
class PageInScrollerGui : public PageGuiTest {
protected:
    void SetUp() override {
        PageGuiTest::SetUp();
        PresetEveryPageIntoRange(program_);
        editor_ = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(600, 340));
        scroller_ = std::make_unique<quendar::CDialogScroller>(*editor_);
    }
    void TearDown() override {
        // The scroller goes before the base tear-down, while the panel it was built over still
        // exists.
        scroller_.reset();
        PageGuiTest::TearDown();
    }
    // Gives the page to the scroller and lays it over the whole panel, then pumps so the bars
    // reflect the page's size.
    void Show(wxWindow* page) {
        scroller_->SetPage(page);
        scroller_->SetRect(0, 0, 600, 340);
        Pump();
    }

    RecordingProgram program_;
    wxPanel* editor_ = nullptr;
    std::unique_ptr<quendar::CDialogScroller> scroller_;
};

TEST_F(PageInScrollerGui, PagesLargerThanTheAreaScrollAndStoreNothing) {
    auto* effect = new CDialogEditPrgTab1(scroller_->Viewport(), program_);
    Show(effect);
    EXPECT_TRUE(scroller_->VerticalBar()->IsShown());
    EXPECT_TRUE(scroller_->HorizontalBar()->IsShown());
    SaveShot(*editor_, "effect_page_in_scroller");
    scroller_->ScrollTo(100, 80);
    Pump();
    // ScrollTo takes the vertical offset first: (100, 80) moves the page 80 left and 100 up.
    EXPECT_EQ(effect->GetPosition(), wxPoint(-80, -100));
    SaveShot(*editor_, "effect_page_in_scroller_scrolled");
    // Only one page sits in the viewport at a time.
    effect->Destroy();

    auto* arpeggio = new CDialogEditPrgTab2(scroller_->Viewport(), program_, 2);
    Show(arpeggio);
    EXPECT_TRUE(scroller_->VerticalBar()->IsShown());
    EXPECT_FALSE(scroller_->HorizontalBar()->IsShown());
    SaveShot(*editor_, "arpeggio_page_in_scroller");
    // Showing and scrolling pages wrote nothing into the program.
    EXPECT_TRUE(program_.stores.empty());
}

}  // namespace
