// The call graph of the output's TeX definitions.
#include "engine/call_graph.h"

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

// A sum that stops just past the budget, so that no count can overflow.
size_t add_bounded(size_t a, size_t b) {
    const size_t cap = 2 * EXPANSION_MAX;
    return a >= cap || b >= cap - a ? cap : a + b;
}

size_t times_bounded(size_t a, size_t n) {
    const size_t cap = 2 * EXPANSION_MAX;
    return a == 0 || n == 0 ? 0 : (n >= cap / a + 1 ? cap : std::min(cap, a * n));
}

enum : int { unseen = 0, open = 1, done = 2 };

}  // namespace

CallGraph::Verdict CallGraph::admit(const std::string& name, const CallCounts& calls, size_t own) {
    std::optional<Node> before;
    if (const auto it = nodes_.find(name); it != nodes_.end()) before = it->second;
    Node& node = nodes_[name];
    node.calls = calls;
    node.own = own;
    Verdict verdict = Verdict::admitted;
    if (!settle()) verdict = Verdict::calls_itself;
    else if (outgrown()) verdict = Verdict::too_large;
    if (verdict != Verdict::admitted) {
        // Only the new node can have made a loop or outgrown the budget, its
        // own or that of a name calling it: the graph before it had neither.
        if (before) nodes_[name] = *before;
        else nodes_.erase(name);
        settle();
    }
    return verdict;
}

bool CallGraph::outgrown() const {
    for (const auto& entry : nodes_)
        if (entry.second.expanded > EXPANSION_MAX) return true;
    return false;
}

size_t CallGraph::expansion(std::string_view name) const {
    const auto it = nodes_.find(std::string(name));
    return it == nodes_.end() ? 0 : it->second.expanded;
}

size_t CallGraph::expansion(const CallCounts& calls) const {
    size_t sum = 0;
    for (const auto& [name, count] : calls) sum = add_bounded(sum, times_bounded(expansion(name), count));
    return sum;
}

bool CallGraph::settle() {
    std::unordered_map<std::string_view, int> state;
    for (auto& [name, node] : nodes_)
        if (!settle_node(name, node, state)) return false;
    return true;
}

// A depth-first walk: a node still open when it is reached again lies on a
// loop. The walk is as deep as the longest chain of definitions, which the
// tables' MAXDEF entries bound.
bool CallGraph::settle_node(const std::string& name, Node& node, std::unordered_map<std::string_view, int>& state) {
    int& s = state[name];
    if (s == done) return true;
    if (s == open) return false;
    s = open;
    size_t expanded = node.own;
    for (const auto& [callee, count] : node.calls) {
        const auto it = nodes_.find(callee);
        if (it == nodes_.end()) continue;
        if (!settle_node(it->first, it->second, state)) return false;
        expanded = add_bounded(expanded, times_bounded(it->second.expanded, count));
    }
    node.expanded = expanded;
    state[name] = done;
    return true;
}

}  // namespace quorvex
