// The window manager the window tests run under (guitest::WindowManager):
// once it has started, a window shown at that very moment is managed and
// gets the focus, also when nothing else happens on the display meanwhile.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <gtk/gtk.h>

#include "tests/guitest/RealInput.h"

namespace {

// Started one after the other, as the tests of one process start them; the
// frame is realized beforehand, as the main window realizes itself before it
// is shown, so it is mapped the moment the window manager has started.
TEST(TestWindowManager, ManagesAWindowShownTheMomentItHasStarted) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("start " + std::to_string(round + 1));
        auto* frame = new wxFrame(nullptr, wxID_ANY, "shown at once");
        gtk_widget_realize(static_cast<GtkWidget*>(frame->GetHandle()));
        bool managed = false;
        {
            guitest::WindowManager wm;
            if (wm.IsRunning()) {
                frame->Show();
                managed =
                    guitest::Until([frame] { return guitest::WmStateOf(*frame) == 1 && frame->IsActive(); });
            }
            frame->Destroy();
            guitest::Settle();
        }
        ASSERT_TRUE(managed) << "the window was not managed and activated";
    }
}

}  // namespace
