/*
 * Keeps the librarian's folder tree as a model apart from any widget: one top node per root kind
 * (device, setup, library), each holding one node per configured device, with folders below them
 * read from disk for setup and library. A sink, when set, hears of every node added, removed,
 * changed, selected, expanded or highlighted, so a view can mirror the tree. The document is told
 * which folder is selected and is asked to rename, delete, copy and paste; it calls back after it
 * changes the disk, and the tree follows. Nodes are found by path, optionally through a per-parent
 * name index cached for one batch of lookups. InitialUpdate must run before the model is used, and
 * the destructor undoes its registration.
 */
#include "librarian/CLeftViewModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "librarian/CFolderListing.h"
#include "librarian/CItemRules.h"
#include "librarian/CVelkDoc.h"
#include "librarian/VelkLauncher.h"
#include "resources/VelkStrings.h"
#include "uiservices/VelkUiServices.h"

namespace fs = std::filesystem;
using namespace itempath;

namespace {

// Any error, such as a missing path or no access, reads as "not a folder", and the error code
// keeps the call from throwing.
bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Whether a listed folder may hold folders. File systems that count a
// folder's links give a folder without subfolders exactly 2 (itself and its
// entry in the parent): that one need not be read. Others (1, or unknown)
// are.
bool MayHoldFolders(const folderlist::CFolderEntry& entry) { return entry.isFolder && entry.links != 2; }

// Every node below `node`, children before their parent.
template <typename F>
void ForEachNode(CTreeNode& node, F&& call) {
    for (auto& child : node.children) ForEachNode(*child, call);
    call(node);
}

}  // namespace

// The UI services make the hover timer once, and it calls OnHoverTimer. Starting and stopping it
// is tracked in hoverTimerRunning_.
CLeftViewModel::CLeftViewModel(CVelkDoc& doc, VelkUiServices& ui, VelkLauncher& launcher)
    : doc_(doc), ui_(ui), launcher_(launcher), hoverTimer_(ui.CreateTimer([this] { OnHoverTimer(); })) {
    root_.data = {-1, kRootDevice, -1};
}

// Only a model that InitialUpdate registered unregisters itself, so one that was never set up
// leaves the document's tree view alone.
CLeftViewModel::~CLeftViewModel() {
    if (registered_) doc_.SetTreeView(nullptr);
}

// Order matters here: ports and devices are found first, because the tree is built from the device
// configuration. The document gets the model only once the tree exists.
void CLeftViewModel::InitialUpdate() {
    doc_.SelectMidiPorts();
    doc_.DetectDevices();
    BuildTree();
    doc_.SetTreeView(this);
    registered_ = true;
}

// Rebuilding drops every node, the selection and all expansion. The document's registration stays.
void CLeftViewModel::Reconnect() {
    doc_.DetectDevices();
    BuildTree();
}

// BuildTree adds the top nodes in root-kind order, so a root kind can serve as the index.
CTreeNode* CLeftViewModel::TopNode(std::size_t index) const {
    return index < root_.children.size() ? root_.children[index].get() : nullptr;
}

// The sink hears of the node only after it is linked to its parent and stored, so it can place the
// node under the parent's view item.
CTreeNode* CLeftViewModel::AppendNode(CTreeNode* parent, const std::string& text) {
    auto node = std::make_unique<CTreeNode>();
    node->text = text;
    node->data = parent->data.Child();
    node->parent = parent;
    CTreeNode* added = node.get();
    parent->children.push_back(std::move(node));
    if (sink_) sink_->OnNodeAdded(*added);
    return added;
}

// Everything that points into the old nodes (hover, selection, drop highlight) is dropped, and the
// sink clears its view, before the nodes are freed. This way nothing is left holding a destroyed
// node.
void CLeftViewModel::BuildTree() {
    StopHover();
    selected_ = nullptr;
    dropHighlight_ = nullptr;
    if (sink_) sink_->OnTreeCleared();
    root_.children.clear();

    const MDevConfig& config = doc_.GetDevConfig();
    const char* rootTexts[] = {velk::text::kMyDevice, velk::text::kMySetup, velk::text::kMyLibrary};
    for (int kind = kRootDevice; kind <= kRootLibrary; ++kind) {
        auto top = std::make_unique<CTreeNode>();
        top->text = rootTexts[kind];
        top->data = {0, kind, -1};
        top->parent = &root_;
        CTreeNode* added = top.get();
        root_.children.push_back(std::move(top));
        if (sink_) sink_->OnNodeAdded(*added);
        // Every top node gets one child per configured device, in configuration order. A device
        // without a name shows an empty text.
        for (int i = 0; i < config.GetDeviceCount(); ++i) {
            CTreeNode* device = AppendNode(added, config.GetDeviceName(i).value_or(""));
            device->data.deviceIndex = i;
        }
    }
    // Expanding a setup or library top node reads its device folders' subfolders from disk. The
    // device top node is only marked expanded, and a top node without children is not expanded at
    // all.
    for (int kind = kRootDevice; kind <= kRootLibrary; ++kind) Expand(TopNode(kind));
    if (config.GetDeviceCount() == 0)
        ui_.ShowMessage(velk::text::kNoDeviceFound, velk::text::kAppTitle, VelkIcon::kNone);
    // selected_ was cleared above, so Select does not skip the device top node, and the document
    // is told of it as the current folder.
    Select(DeviceRoot());
}

// Null and the hidden root give an empty path. Example: for a library node chain top → "DevA" →
// "Bank", the chain holds [Bank, DevA, top]. Walking it backwards past the top node gives
// JoinPath(JoinPath(library, "DevA"), "Bank").
std::string CLeftViewModel::GetNodePath(const CTreeNode* node) const {
    if (node == nullptr || node == &root_) return {};
    std::vector<const CTreeNode*> chain;
    for (const CTreeNode* n = node; n != nullptr && n != &root_; n = n->parent) chain.push_back(n);
    std::string path;
    switch (node->data.rootKind) {
    case kRootSetup: path = doc_.GetRoots().setup; break;
    case kRootLibrary: path = doc_.GetRoots().library; break;
    // Device-tree nodes all hang under the fixed kDeviceRoot prefix.
    default: path = std::string(kDeviceRoot); break;
    }
    // The root's own text is its folder's name; the path above starts there.
    for (auto it = chain.rbegin() + 1; it < chain.rend(); ++it) path = JoinPath(path, (*it)->text);
    return path;
}

CTreeNode* CLeftViewModel::FindNodeByPath(const std::string& path) const {
    return FindNodeByPath(path, nullptr);
}

// Finds the top node whose path begins `path`, then walks the rest one name at a time. The prefix
// must be followed by a separator and at least one more character. Example: with topPath "/L"
// (size 2), the path "/L/A" (size 4 > 3) has '/' at index 2, so FindChildPath(top, "A") runs,
// while "/LX" and "/L/" take no child. SameItemPath compares with the document's roots, as item
// paths compare.
CTreeNode* CLeftViewModel::FindNodeByPath(const std::string& path, CIndexCache* cache) const {
    for (const auto& top : root_.children) {
        const std::string topPath = GetNodePath(top.get());
        if (SameItemPath(path, topPath, doc_.GetRoots())) return top.get();
        if (path.size() > topPath.size() + 1 && path[topPath.size()] == kSeparator &&
            SameItemPath(std::string_view(path).substr(0, topPath.size()), topPath, doc_.GetRoots()))
            return FindChildPath(top.get(), path.substr(topPath.size() + 1), cache);
    }
    return nullptr;
}

CTreeNode* CLeftViewModel::FindChildPath(const CTreeNode* node, const std::string& rest) const {
    return FindChildPath(node, rest, nullptr);
}

// Takes one path segment per pass. With a cache, each parent's children are indexed once, on the
// first visit, and the index is reused for later paths in the same batch. Without one, the
// children are scanned in order. A trailing separator ends the walk at the node before it: "A/"
// finds A. The cache holds child pointers, so it stays usable only while no child is added to or
// removed from an indexed parent.
CTreeNode* CLeftViewModel::FindChildPath(const CTreeNode* node, std::string_view rest,
                                         CIndexCache* cache) const {
    while (true) {
        const std::size_t slash = rest.find(kSeparator);
        const std::string name(rest.substr(0, slash));
        CTreeNode* child = nullptr;
        if (cache == nullptr) {
            child = ChildNamed(node, name);
        } else {
            // try_emplace reports whether the parent is new to the cache, and only then is its
            // index built.
            auto [index, made] = cache->try_emplace(node);
            if (made) index->second = IndexChildren(node);
            const auto found = index->second.find(ChildKey(node, name));
            if (found != index->second.end()) child = found->second;
        }
        if (child == nullptr || slash == std::string_view::npos || slash + 1 == rest.size()) return child;
        // Only the first match is followed, as in a folder of unique names.
        node = child;
        rest.remove_prefix(slash + 1);
    }
}

CTreeNode* CLeftViewModel::ChildNamed(const CTreeNode* parent, const std::string& name) const {
    // As item paths compare: device names without case, names below exactly.
    const bool fold = parent->data.level == 0;
    for (const auto& child : parent->children)
        if (fold ? EqualsIgnoringCase(child->text, name) : child->text == name) return child.get();
    return nullptr;
}

// A node counts as its own ancestor, and a null node lies inside nothing.
bool CLeftViewModel::Contains(const CTreeNode* ancestor, const CTreeNode* node) const {
    for (; node != nullptr; node = node->parent)
        if (node == ancestor) return true;
    return false;
}

void CLeftViewModel::SelectChildByName(const std::string& name) {
    // Devices match without case, folders below a device exactly: with "A"
    // and "a" side by side, opening "a" selects "a".
    if (selected_ == nullptr) return;
    if (CTreeNode* child = ChildNamed(selected_, name)) Select(child);
}

// Selecting the current node again does nothing, so the document is not told twice. resetList_
// goes to the document and is then set back to true, so a caller that clears it affects only this
// one selection. Selecting null tells the sink but not the document.
void CLeftViewModel::Select(CTreeNode* node) {
    if (node == selected_) return;
    selected_ = node;
    if (sink_) sink_->OnNodeSelected(node);
    if (node != nullptr) {
        // A folder whose subfolders were not read (its link count said it had
        // none, which not every file system counts right) is read now: the
        // list shows its subfolders, and opening one finds its node.
        if (node->data.rootKind != kRootDevice && node->children.empty()) EnumerateFolders(node);
        doc_.SetCurrentFolder(node->data.deviceIndex, node->data.rootKind, node->data.level,
                              GetNodePath(node), resetList_);
    }
    resetList_ = true;
}

// Only a node with children can expand. For setup and library nodes, expanding reads each child's
// subfolders, so the level below learns whether it has children to show.
void CLeftViewModel::Expand(CTreeNode* node) {
    if (node == nullptr || node->expanded || node->children.empty()) return;
    node->expanded = true;
    if (sink_) sink_->OnNodeExpanded(*node);
    if (node->data.rootKind != kRootDevice) EnumerateFolders(node);
}

// The children are kept when a node collapses and are not read again on the next expand.
void CLeftViewModel::Collapse(CTreeNode* node) {
    if (node == nullptr || !node->expanded) return;
    node->expanded = false;
    if (sink_) sink_->OnNodeCollapsed(*node);
}

// Example: under a top node, "DevA" and "deva" both give the key "deva"; below that level, names
// stay as they are. Only ASCII letters fold.
std::string CLeftViewModel::ChildKey(const CTreeNode* parent, std::string_view name) {
    // A root's children are device folders, whose names ignore case.
    std::string key(name);
    if (parent->data.level == 0)
        for (char& c : key) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

CLeftViewModel::CChildIndex CLeftViewModel::IndexChildren(const CTreeNode* parent) {
    CChildIndex index;
    index.reserve(parent->children.size());
    // The first of equal keys wins, as in a lookup by position.
    for (const auto& child : parent->children) index.emplace(ChildKey(parent, child->text), child.get());
    return index;
}

// keep, when given, collects every listing read, keyed by folder path, so PruneGone can check
// children without reading the folder again.
void CLeftViewModel::EnumerateFolders(CTreeNode* node, CListings* keep) {
    const std::string nodePath = GetNodePath(node);
    // The path scheme decides whether anything below is listed: a folder
    // that is gone or reached through a link shows nothing.
    const CItemPathInfo info = doc_.ClassifyPath(nodePath);
    if (info.valid && info.isFolder) ListSubfolders(node, nodePath, keep);
}

// Adds a node for each listed subfolder that is not yet a child and never removes any; new nodes
// follow the listing's order. Recursion reaches one level below the expanded nodes: a child that
// is not expanded is listed by names only, and its own children are not looked into.
void CLeftViewModel::ListSubfolders(CTreeNode* node, const std::string& nodePath, CListings* keep) {
    CChildIndex known = IndexChildren(node);
    // Below an expanded node each subfolder is looked into too: the link
    // counts, read beside the folder, tell which of them may hold folders.
    const unsigned detail = node->expanded ? folderlist::kListFolderLinks : folderlist::kListNames;
    // The listing holds item names only and no links: below a device folder
    // every folder it lists is a valid item.
    std::vector<folderlist::CFolderEntry> listing = folderlist::ListFolder(nodePath, detail);
    for (const folderlist::CFolderEntry& entry : listing) {
        if (!entry.isFolder) continue;
        // A folder at device level must name a device.
        if (node->data.level == 0 && !doc_.ClassifyPath(JoinPath(nodePath, entry.name)).valid) continue;
        // The reference into `known` both finds an existing child and records a new one. So a
        // second entry with the same key, such as two device folders that differ only in case,
        // reuses the first node.
        CTreeNode*& child = known[ChildKey(node, entry.name)];
        if (child == nullptr) child = AppendNode(node, entry.name);
        // A child that already holds nodes is always read again. An empty one is read only when
        // its link count does not say it has no subfolders.
        if (node->expanded && (!child->children.empty() || MayHoldFolders(entry)))
            ListSubfolders(child, JoinPath(nodePath, entry.name), keep);
    }
    if (keep) (*keep)[nodePath] = std::move(listing);
}

void CLeftViewModel::RemoveNode(CTreeNode* node) {
    if (node != nullptr) RemoveChildren(node->parent, {node});
}

// The sink is told of each node before any is erased, while all of them still exist. Selection
// moves to the parent, and hover and drop highlight are dropped, when they lie at or below a
// removed node. Nulls, duplicates and nodes not directly under `parent` are skipped.
void CLeftViewModel::RemoveChildren(CTreeNode* parent, const std::vector<CTreeNode*>& nodes) {
    // The roots stay, whatever the disk says: they are no folder to delete.
    if (parent == nullptr || parent == &root_ || nodes.empty()) return;
    std::unordered_set<const CTreeNode*> gone;
    for (CTreeNode* node : nodes) {
        if (node == nullptr || node->parent != parent || !gone.insert(node).second) continue;
        if (Contains(node, selected_)) Select(parent);
        if (Contains(node, hover_)) StopHover();
        if (Contains(node, dropHighlight_)) SetDropHighlight(nullptr);
        if (sink_) sink_->OnNodeRemoving(*node);
    }
    // Erasing the owning pointers destroys each removed subtree.
    std::erase_if(parent->children, [&gone](const auto& child) { return gone.count(child.get()) != 0; });
}

// Example: removing [A, A/B, C] drops A/B, because its ancestor A is in the set. A and C are then
// removed under their own parents, with one RemoveChildren call per parent in first-seen order.
void CLeftViewModel::RemoveNodes(const std::vector<CTreeNode*>& nodes) {
    const std::unordered_set<const CTreeNode*> all(nodes.begin(), nodes.end());
    // A node below another that goes, goes with it.
    const auto belowAnother = [&all](const CTreeNode* node) {
        for (const CTreeNode* up = node->parent; up != nullptr; up = up->parent)
            if (all.count(up) != 0) return true;
        return false;
    };
    std::unordered_map<CTreeNode*, std::vector<CTreeNode*>> byParent;
    std::vector<CTreeNode*> parents;  // in the order met, for a stable order of removal
    for (CTreeNode* node : nodes) {
        if (belowAnother(node)) continue;
        auto [group, made] = byParent.try_emplace(node->parent);
        if (made) parents.push_back(node->parent);
        group->second.push_back(node);
    }
    for (CTreeNode* parent : parents) RemoveChildren(parent, byParent[parent]);
}

// A node whose path no longer classes as a valid folder goes with its subtree; otherwise its
// children are checked against the disk. A top node never goes this way, because RemoveChildren
// keeps the root's children.
void CLeftViewModel::RemoveIfGone(CTreeNode* node, const CListings* kept) {
    const std::string path = GetNodePath(node);
    const CItemPathInfo info = doc_.ClassifyPath(path);
    if (!info.valid || !info.isFolder) {
        RemoveNode(node);
        return;
    }
    PruneGone(node, path, kept);
}

void CLeftViewModel::PruneGone(CTreeNode* node, const std::string& nodePath, const CListings* kept) {
    if (node->children.empty()) return;
    // One listing per folder: a child stays when a folder of exactly its
    // name is there (a link is not listed, so a folder become a link goes).
    const std::vector<folderlist::CFolderEntry>* listing = nullptr;
    std::vector<folderlist::CFolderEntry> read;
    // A listing kept by EnumerateFolders is reused; otherwise the folder is read now, by names
    // only.
    if (kept != nullptr)
        if (const auto found = kept->find(nodePath); found != kept->end()) listing = &found->second;
    if (listing == nullptr) {
        read = folderlist::ListFolder(nodePath, folderlist::kListNames);
        listing = &read;
    }
    // The listing is in ListedBefore's order.
    const auto folderThere = [listing](const std::string& name) {
        const auto at =
            std::lower_bound(listing->begin(), listing->end(), name,
                             [](const folderlist::CFolderEntry& entry, const std::string& sought) {
                                 return folderlist::ListedBefore(entry.name, sought);
                             });
        // lower_bound stops where the name would stand, and the exact compare then rejects a
        // neighbour that differs only in case. So a folder named "bank" does not keep a child
        // named "Bank".
        return at != listing->end() && at->name == name && at->isFolder;
    };
    std::vector<CTreeNode*> gone;
    for (const auto& child : node->children)
        if (!folderThere(child->text)) gone.push_back(child.get());
    // Children are removed before recursing, so only the surviving children that have children of
    // their own are pruned.
    RemoveChildren(node, gone);
    for (const auto& child : node->children)
        if (!child->children.empty()) PruneGone(child.get(), JoinPath(nodePath, child->text), kept);
}

// The device top node is never refreshed. For each other top node, new folders are added first
// while the listings are gathered, and those listings are then reused to drop vanished folders, so
// most folders are read once per pass.
void CLeftViewModel::RefreshFolders() {
    for (CTreeNode* top : {SetupRoot(), LibraryRoot()}) {
        if (top == nullptr) continue;
        CListings listings;
        EnumerateFolders(top, &listings);
        RemoveIfGone(top, &listings);
    }
}

// Mirrors a pasted folder under `target`. A node is made, or an existing one is reused through the
// target's index, only when the folder exists on disk at the target; the source's children then
// recurse against that new path. So a partial paste mirrors only what arrived. The expansion and
// the cut mark are copied, and on a move of the selected node the selection follows to the copy
// without resetting the document's list.
void CLeftViewModel::CopySubtree(CTreeNode* source, CTreeNode* target, CChildIndex& targetIndex,
                                 const std::string& targetPath, bool move) {
    const std::string copyPath = JoinPath(targetPath, source->text);
    if (!IsDirectory(copyPath)) return;
    CTreeNode*& copy = targetIndex[ChildKey(target, source->text)];
    if (copy == nullptr) copy = AppendNode(target, source->text);
    CTreeNode* const made = copy;
    // The data is set again even on a reused node, so it follows the new parent as AppendNode
    // would set it.
    made->data = target->data.Child();
    CChildIndex madeIndex = IndexChildren(made);
    for (const auto& child : source->children) CopySubtree(child.get(), made, madeIndex, copyPath, move);
    if (source->expanded) Expand(made);
    SetCut(made, source->cut);
    if (move && selected_ == source) {
        resetList_ = false;
        Select(made);
    }
}

void CLeftViewModel::SetCut(CTreeNode* node, bool cut) {
    if (node->cut == cut) return;
    node->cut = cut;
    if (sink_) sink_->OnNodeChanged(*node);
}

void CLeftViewModel::SetDropHighlight(CTreeNode* node) {
    if (dropHighlight_ == node) return;
    dropHighlight_ = node;
    if (sink_) sink_->OnDropHighlight(node);
}

// Clearing hoverTimerRunning_ makes a timer tick that is already queued do nothing.
void CLeftViewModel::StopHover() {
    if (hoverTimerRunning_) hoverTimer_->Stop();
    hoverTimerRunning_ = false;
    hover_ = nullptr;
}

// ---------------------------------------------------------------- label editing

bool CLeftViewModel::BeginLabelEdit(const CTreeNode* node) const {
    // Null cannot be edited; any other node goes by CanRename on its root kind, level and current
    // text.
    return node != nullptr && CanRename(node->data.rootKind, node->data.level, node->text);
}

// The node's text is not changed here: it changes only when OnItemRenamed reports the rename.
void CLeftViewModel::EndLabelEdit(const CTreeNode* node, const std::string& text, bool cancelled) {
    if (node == nullptr || cancelled) return;
    doc_.RenameItem(GetNodePath(node), text);
}

// ---------------------------------------------------------------- drag and drop

void CLeftViewModel::BeginDrag(const CTreeNode* node) {
    // Top nodes, and the device folders under setup and library, cannot be dragged. A drag from
    // the device tree offers copy only; a drag from anywhere else offers copy or move.
    if (node == nullptr || node->data.level == 0) return;
    const bool deviceNode = node->data.rootKind == kRootDevice;
    if (node->data.level == 1 && !deviceNode) return;
    CFNameList names;
    names.Add(GetNodePath(node));
    doc_.PutItems(0, names, true, deviceNode ? kDropCopy : (kDropCopy | kDropMove));
}

// Each new node under the drag restarts the hover timer, and when the timer fires over the same
// node, still highlighted, that node expands. The node is highlighted even when the paste is
// refused, and the effect is then kDropNone.
int CLeftViewModel::DragOver(CTreeNode* node, const VelkPayload* payload, bool ctrlDown, int allowedEffects) {
    if (payload == nullptr || !doc_.HasClipboardItems(payload)) return kDropNone;
    if (node == nullptr) {
        SetDropHighlight(nullptr);
        return kDropNone;
    }
    if (node != hover_) {
        StopHover();
        hover_ = node;
        hoverTimer_->Start(std::chrono::milliseconds(kHoverExpandMs));
        hoverTimerRunning_ = true;
    }
    SetDropHighlight(node);
    const CTreeItemData& data = node->data;
    if (!doc_.CanPaste(payload, data.deviceIndex, data.rootKind, data.level)) return kDropNone;
    return ChooseDropEffect(data.rootKind, ctrlDown, allowedEffects);
}

void CLeftViewModel::DragLeave() {
    StopHover();
    SetDropHighlight(nullptr);
}

// A hover node that is no longer highlighted, for example after DragOver found no node and cleared
// the highlight, is not expanded.
void CLeftViewModel::OnHoverTimer() {
    if (!hoverTimerRunning_) return;
    hoverTimerRunning_ = false;
    if (hover_ != nullptr && dropHighlight_ == hover_) Expand(hover_);
    hover_ = nullptr;
}

// A drop into setup or library takes only copy or move, and a move is passed on as forced; a drop
// into the device tree takes any effect. The paste itself is left to the caller, with the target's
// path, device, root kind and level.
std::optional<CTreeDropPaste> CLeftViewModel::Drop(CTreeNode* node, const VelkPayload* payload, int effect) {
    SetDropHighlight(nullptr);
    StopHover();
    if (payload == nullptr || !doc_.HasClipboardItems(payload) || node == nullptr) return std::nullopt;
    const CTreeItemData& data = node->data;
    bool forceMove = false;
    if (data.rootKind != kRootDevice && effect == kDropMove) forceMove = true;
    else if (data.rootKind != kRootDevice && effect != kDropCopy) return std::nullopt;
    if (!doc_.CanPaste(payload, data.deviceIndex, data.rootKind, data.level)) return std::nullopt;
    return CTreeDropPaste{*payload,         GetNodePath(node), forceMove,
                          data.deviceIndex, data.rootKind,     data.level};
}

// The node is selected first, so the menu's commands act on it.
void CLeftViewModel::PrepareContextMenu(CTreeNode* node) {
    if (node != nullptr) Select(node);
}

// ---------------------------------------------------------------- commands

bool CLeftViewModel::CanToggleExpand() const { return selected_ != nullptr && !selected_->children.empty(); }

void CLeftViewModel::ToggleExpand() {
    if (!CanToggleExpand()) return;
    if (selected_->expanded) Collapse(selected_);
    else Expand(selected_);
}

bool CLeftViewModel::CanExplore() const {
    return selected_ != nullptr && selected_->data.rootKind != kRootDevice;
}

// Only setup and library nodes pass CanExplore, and the launcher opens their folder path.
void CLeftViewModel::Explore() {
    if (CanExplore()) launcher_.Open(GetNodePath(selected_));
}

bool CLeftViewModel::CanDeleteSelected() const {
    return selected_ != nullptr && CanDelete(selected_->data.rootKind, selected_->data.level);
}

// The node stays in the tree until OnItemsDeleted reports the deletion.
void CLeftViewModel::DeleteSelected() {
    if (!CanDeleteSelected()) return;
    CFNameList names;
    names.Add(GetNodePath(selected_));
    doc_.DeleteItems(names);
}

bool CLeftViewModel::CanRenameSelected() const { return BeginLabelEdit(selected_); }

void CLeftViewModel::RenameSelected() {
    if (CanRenameSelected() && sink_) sink_->OnStartLabelEdit(*selected_);
}

bool CLeftViewModel::CanCopySelected(bool cut) const {
    return selected_ != nullptr && CanCopy(selected_->data.rootKind, selected_->data.level, cut);
}

void CLeftViewModel::CopySelected(bool cut) {
    if (!CanCopySelected(cut)) return;
    CFNameList names;
    names.Add(GetNodePath(selected_));
    doc_.PutItems(cut ? 1 : 0, names, false, 0);
}

bool CLeftViewModel::CanPasteSelected() const {
    if (selected_ == nullptr || !doc_.HasClipboardItems()) return false;
    const CTreeItemData& data = selected_->data;
    return doc_.CanPaste(nullptr, data.deviceIndex, data.rootKind, data.level) != 0;
}

void CLeftViewModel::PasteSelected() {
    if (!CanPasteSelected()) return;
    const CTreeItemData& data = selected_->data;
    doc_.Paste(nullptr, GetNodePath(selected_), false, data.deviceIndex, data.rootKind, data.level);
}

// ---------------------------------------------------------------- document callbacks

void CLeftViewModel::UpdateCutMarks(const CFNameList& cutNames) {
    std::unordered_set<const CTreeNode*> marked;
    CIndexCache cache;
    CFNameList names(cutNames.GetText());
    for (std::string name = names.GetNext(); !name.empty(); name = names.GetNext())
        if (const CTreeNode* node = FindNodeByPath(name, &cache)) marked.insert(node);
    for (auto& top : root_.children)
        ForEachNode(*top, [&](CTreeNode& node) { SetCut(&node, marked.count(&node) != 0); });
}

void CLeftViewModel::OnItemsDeleted(const CFNameList& deleted) {
    // All found first, then removed at once per parent: the nodes stay put
    // while they are looked up.
    CIndexCache cache;
    std::vector<CTreeNode*> nodes;
    CFNameList names(deleted.GetText());
    for (std::string name = names.GetNext(); !name.empty(); name = names.GetNext()) {
        CTreeNode* node = FindNodeByPath(name, &cache);
        // Device-tree nodes are never removed here.
        if (node != nullptr && node->data.rootKind != kRootDevice) nodes.push_back(node);
    }
    std::vector<CTreeNode*> gone;
    std::vector<CTreeNode*> kept;
    for (CTreeNode* node : nodes) {
        // A path that still classes as a valid folder was not itself deleted, so only what went
        // below it is pruned.
        const CItemPathInfo info = doc_.ClassifyPath(GetNodePath(node));
        (info.valid && info.isFolder ? kept : gone).push_back(node);
    }
    // The gone ones first: a kept folder's pruning may take a gone node
    // below it. A kept folder lies below none that went (its path is valid).
    RemoveNodes(gone);
    for (CTreeNode* node : kept) PruneGone(node, GetNodePath(node));
}

// Nothing happens when the parent is not in the tree. An existing child of that name is not
// duplicated, and the parent is expanded so the new folder shows.
void CLeftViewModel::OnFolderCreated(const std::string& path) {
    CTreeNode* parent = FindNodeByPath(GetParentPath(path));
    if (parent == nullptr) return;
    const std::string leaf = GetLeafName(path);
    if (ChildNamed(parent, leaf) == nullptr) AppendNode(parent, leaf);
    Expand(parent);
}

// Only the leaf of newName is used. Child nodes stay as they are, and their paths follow, because
// paths are built from the node texts.
void CLeftViewModel::OnItemRenamed(const std::string& oldPath, const std::string& newName) {
    CTreeNode* node = FindNodeByPath(oldPath);
    if (node == nullptr) return;
    node->text = GetLeafName(newName);
    if (sink_) sink_->OnNodeChanged(*node);
}

// Each pasted source outside the device tree that is neither the target nor above it, and not
// already directly under it, is mirrored under the target from what now exists on disk.
// RefreshFolders then brings setup and library in line with the disk.
void CLeftViewModel::OnPasted(const CFNameList& pasted, const std::string& target, bool move) {
    CIndexCache cache;  // of the sources' folders; the target's own grows below
    CTreeNode* targetNode = FindNodeByPath(target);
    std::vector<CTreeNode*> moved;
    bool mirrored = false;
    if (targetNode != nullptr) {
        const std::string targetPath = GetNodePath(targetNode);
        CChildIndex targetIndex = IndexChildren(targetNode);
        CFNameList names(pasted.GetText());
        for (std::string name = names.GetNext(); !name.empty(); name = names.GetNext()) {
            CTreeNode* source = FindNodeByPath(name, &cache);
            if (source == nullptr || source->data.rootKind == kRootDevice) continue;
            // Pasting a folder into itself, into a folder below it, or into its own parent changes
            // no node here.
            if (Contains(source, targetNode) || targetNode == source->parent) continue;
            // Moved: the source node goes once its folder has (a subfolder left
            // behind by a partial move stays with it).
            if (move && !IsDirectory(GetNodePath(source))) moved.push_back(source);
            CopySubtree(source, targetNode, targetIndex, targetPath, move);
            mirrored = true;
        }
    }
    // The moved sources are removed only after all copying, so the cached indexes of their parents
    // stay usable through the loop.
    RemoveNodes(moved);
    if (mirrored) Expand(targetNode);
    RefreshFolders();
}
