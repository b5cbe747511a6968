/*
 * Builds the explorer's two windows on the splitter, a tree and a list that share one document,
 * and wraps each in a small adapter that the pane interfaces reach. The tree adapter passes
 * reconnection to the tree's model. The list adapter passes sorting and style changes to the
 * list's model but reads the style back from the window. The list's commands get the tree's model,
 * so opening a row acts on the tree.
 */
#include "librarian/wx/CExplorerPanes.h"

#include "librarian/VelkPanes.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkView.h"

namespace {

class CTreePane final : public VelkTreePane {
public:
    explicit CTreePane(CLeftView& view) : view_(view) {}
    void Reconnect() override { view_.Model().Reconnect(); }

private:
    CLeftView& view_;
};

class CListPane final : public VelkListPane {
public:
    explicit CListPane(CVelkView& view) : view_(view) {}
    int GetActiveSortColumn() const override { return view_.Model().GetActiveSortColumn(); }
    void SortBy(int column) override { view_.Model().SortBy(column); }
    // The window's own style, not the stored preference (the same values).
    int GetViewStyleType() const override { return view_.GetViewStyle(); }
    void SetViewStyle(int style) override { view_.Model().SetViewStyle(style); }

private:
    CVelkView& view_;
};

}  // namespace

CExplorerPanes::CExplorerPanes(wxWindow* splitter, CVelkDoc& doc, CVelkPreference& preference,
                               VelkUiServices& ui, VelkLauncher& launcher)
    : tree_(new CLeftView(splitter, doc, ui, launcher)),
      list_(new CVelkView(splitter, doc, preference, &launcher)),
      treePane_(std::make_unique<CTreePane>(*tree_)),
      listPane_(std::make_unique<CListPane>(*list_)) {
    // A folder or device row of the list opens as the tree's child.
    list_->Commands().SetTree(&tree_->Model());
}

CExplorerPanes::~CExplorerPanes() = default;

void CExplorerPanes::InitialUpdate() {
    tree_->InitialUpdate();
    list_->InitialUpdate();
}
