// The explorer's windows on a folder of many subfolders or files (argument:
// the count): the same steps as bench_librarian's models, each followed by
// the controls' layout (idle processing) and their next paint, so the wx
// tree and list are part of the figure. Goals for 10,000: the tree built
// and the folder expanded within 100 ms, the tree's refresh after a paste
// within 50 ms, the list's steps within 100 ms each in every style; a bare
// walk of the folder and its subfolders is measured beside them, as the
// disk's share.
// Needs a display:
//   tests/guitest/run-with-display.sh build/bench/bench_librarian_wx

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/splitter.h>

#include "../librarian/FolderBenchRig.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkView.h"
#include "tests/support/FakeLauncher.h"

namespace {

using folderbench::Content;

class Explorer {
public:
    Explorer(int count, Content content) {
        ok = rig.ok && folderbench::Fill(rig.Library(), rig.LibraryFolder(), count, content);
        frame = new wxFrame(nullptr, wxID_ANY, "Explorer", wxPoint(0, 0), wxSize(1000, 700));
        auto* splitter = new wxSplitterWindow(frame, wxID_ANY);
        tree = new CLeftView(splitter, rig.Doc(), rig.ui_, launcher);
        list = new CVelkView(splitter, rig.Doc(), rig.preference_);
        splitter->SplitVertically(tree, list, 200);
        frame->Show();
        tree->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            treePainted = true;
            event.Skip();
        });
        // The list shows its rows in one window or another by its style.
        for (wxWindow* rows : list->GetChildren())
            rows->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                listPainted = true;
                event.Skip();
            });
        tree->InitialUpdate();
        list->InitialUpdate();
        Settle();
    }
    ~Explorer() {
        tree->Destroy();
        list->Destroy();
        frame->Destroy();
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
    }

    // Idle processing (the controls lay out there), then the events until
    // both panes have painted (GTK paints on its frame clock).
    void Settle() {
        wxTheApp->ProcessIdle();
        treePainted = listPainted = false;
        tree->Refresh();
        list->GetRowsWindow()->Refresh();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!(treePainted && listPainted) && std::chrono::steady_clock::now() < end) wxTheApp->Yield(true);
    }
    CTreeNode* DeviceFolder() { return tree->Model().FindNodeByPath(rig.LibraryFolder()); }
    CTreeNode* LibraryRoot() { return tree->Model().FindNodeByPath(rig.Doc().GetRoots().library); }
    void ShowDeviceFolder() {
        tree->Model().Select(DeviceFolder());
        Settle();
    }

    folderbench::FolderRig rig;
    bool ok = false;
    velktest::FakeLauncher launcher;
    wxFrame* frame = nullptr;
    CLeftView* tree = nullptr;
    CVelkView* list = nullptr;
    bool treePainted = false;
    bool listPainted = false;
};

// The folder and each of its subfolders read (opened and listed), as a
// bare recursive walk does: what the disk costs without the tree.
void BM_BareWalkOfTheFolder(benchmark::State& state) {
    folderbench::FolderRig rig;
    if (!rig.ok || !folderbench::Fill(rig.Library(), rig.LibraryFolder(), static_cast<int>(state.range(0)),
                                      Content::kSubfolders))
        return state.SkipWithError("no library");
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(rig.LibraryFolder())) {
            benchmark::DoNotOptimize(entry.path());
            ++entries;
        }
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BareWalkOfTheFolder)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WxTreeBuildAndExpand(benchmark::State& state) {
    Explorer explorer(static_cast<int>(state.range(0)), Content::kSubfolders);
    if (!explorer.ok) return state.SkipWithError("no library");
    for (auto _ : state) {
        explorer.tree->Model().BuildTree();
        explorer.tree->Model().Expand(explorer.DeviceFolder());
        explorer.Settle();
    }
}
BENCHMARK(BM_WxTreeBuildAndExpand)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WxTreeRefreshAfterPaste(benchmark::State& state) {
    Explorer explorer(static_cast<int>(state.range(0)), Content::kSubfolders);
    if (!explorer.ok) return state.SkipWithError("no library");
    explorer.tree->Model().Expand(explorer.DeviceFolder());
    explorer.Settle();
    for (auto _ : state) {
        explorer.tree->Model().OnPasted(CFNameList(), explorer.rig.LibraryFolder(), false);
        explorer.Settle();
    }
}
BENCHMARK(BM_WxTreeRefreshAfterPaste)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The list showing the library's device folder of `count` entries in
// `style` (0 large icons, 1 details, 2 small icons, 3 list); each iteration
// runs `step`, then the windows' layout and paint.
template <typename Step>
void RunOnTheList(benchmark::State& state, int count, Content content, int style, Step step) {
    Explorer explorer(count, content);
    if (!explorer.ok) return state.SkipWithError("no library");
    explorer.ShowDeviceFolder();
    explorer.list->Model().SetViewStyle(style);
    explorer.Settle();
    CVelkViewModel& model = explorer.list->Model();
    const std::string folder = explorer.rig.LibraryFolder();
    for (auto _ : state) {
        step(model, folder);
        explorer.Settle();
    }
    state.counters["rows"] = explorer.list->GetItemCount();
}

int Arg(const benchmark::State& state, int index) { return static_cast<int>(state.range(index)); }

Content ContentArg(int value) {
    return value == 0 ? Content::kSubfolders : value == 1 ? Content::kFiles : Content::kDatedFiles;
}

// Arguments: count, content (0 subfolders, 1 files, 2 files of differing
// dates), list style. The folder shown filled again.
void BM_WxListFill(benchmark::State& state) {
    RunOnTheList(state, Arg(state, 0), ContentArg(Arg(state, 1)), Arg(state, 2),
                 [](CVelkViewModel& list, const std::string& folder) { list.FillList(folder, true); });
}
BENCHMARK(BM_WxListFill)
    ->Args({10000, 0, kStyleIcon})
    ->Args({10000, 1, kStyleIcon})
    ->Args({10000, 1, kStyleReport})
    ->Args({10000, 1, kStyleSmallIcon})
    ->Args({10000, 1, kStyleList})
    ->Unit(benchmark::kMillisecond);

// The folder opened by a click in the tree, from its parent: every row made
// anew. Arguments: count, list style.
void BM_WxListOpenFromTheTree(benchmark::State& state) {
    Explorer explorer(Arg(state, 0), Content::kDatedFiles);
    if (!explorer.ok) return state.SkipWithError("no library");
    explorer.ShowDeviceFolder();
    explorer.list->Model().SetViewStyle(Arg(state, 1));
    explorer.Settle();
    for (auto _ : state) {
        state.PauseTiming();
        explorer.tree->Model().Select(explorer.LibraryRoot());
        explorer.Settle();
        state.ResumeTiming();
        explorer.tree->Model().Select(explorer.DeviceFolder());
        explorer.Settle();
    }
    state.counters["rows"] = explorer.list->GetItemCount();
}

// Arguments: count, list style. Each iteration turns the order round
// (ascending, then descending): every row moves.
void BM_WxListSortByDate(benchmark::State& state) {
    RunOnTheList(state, Arg(state, 0), Content::kDatedFiles, Arg(state, 1),
                 [](CVelkViewModel& list, const std::string&) { list.SortBy(1); });
}

void BM_WxListSortByName(benchmark::State& state) {
    RunOnTheList(state, Arg(state, 0), Content::kDatedFiles, Arg(state, 1),
                 [](CVelkViewModel& list, const std::string&) { list.SortBy(0); });
}

// A paint that comes between a sort and the control's layout, which wx does
// in idle time (GTK paints first after a menu closed over the list, say):
// the time of that paint alone; the layout and the next paint follow
// untimed.
void BM_WxListPaintBetweenSortAndLayout(benchmark::State& state) {
    Explorer explorer(Arg(state, 0), Content::kFiles);
    if (!explorer.ok) return state.SkipWithError("no library");
    explorer.ShowDeviceFolder();
    explorer.list->Model().SetViewStyle(Arg(state, 1));
    explorer.Settle();
    wxWindow& rows = *explorer.list->GetRowsWindow();
    for (auto _ : state) {
        state.PauseTiming();
        explorer.list->Model().SortBy(0);
        state.ResumeTiming();
        rows.Refresh();
        rows.Update();
        state.PauseTiming();
        explorer.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WxListPaintBetweenSortAndLayout)
    ->Args({10000, kStyleIcon})
    ->Args({10000, kStyleSmallIcon})
    ->Args({10000, kStyleList})
    ->Iterations(20)  // each also sorts, lays out and paints untimed
    ->Unit(benchmark::kMillisecond);

void BM_WxListRefreshAfterPaste(benchmark::State& state) {
    RunOnTheList(
        state, Arg(state, 0), Content::kDatedFiles, Arg(state, 1),
        [](CVelkViewModel& list, const std::string& folder) { list.OnPasted(CFNameList(), folder, false); });
}

// Every step of the list in every style.
void InEveryStyle(benchmark::internal::Benchmark* bench) {
    for (const int style : {kStyleIcon, kStyleReport, kStyleSmallIcon, kStyleList})
        bench->Args({10000, style});
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WxListOpenFromTheTree)->Apply(InEveryStyle);
BENCHMARK(BM_WxListSortByDate)->Apply(InEveryStyle);
BENCHMARK(BM_WxListSortByName)->Apply(InEveryStyle);
BENCHMARK(BM_WxListRefreshAfterPaste)->Apply(InEveryStyle);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);  // takes its own options out first
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
