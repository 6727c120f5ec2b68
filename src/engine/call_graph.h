// The TeX definitions the output holds, by name: which names each one's
// text calls and how far a call of it expands. TeX looks a name up when a
// call is expanded, so the graph follows the latest definition of every
// name, whether a .de macro or an eqn define wrote it. It is kept free of
// loops (a definition that would call itself is refused) and of
// expansions past a budget (a chain of definitions each calling the one
// before twice doubles at each step).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvex {

// The most bytes the full expansion of one definition may take: far above
// any real macro, far below what makes TeX work for long.
constexpr size_t EXPANSION_MAX = 1 << 20;

// The TeX names a text calls, with how many times.
using CallCounts = std::map<std::string, size_t, std::less<>>;

class CallGraph {
public:
    enum class Verdict { admitted, calls_itself, too_large };

    // Takes in the definition of `name` whose text is `own` bytes long and
    // calls `calls`, unless it would make a name call itself, directly or
    // through others, or make a name (itself, or one that calls it) expand
    // past EXPANSION_MAX; a refused definition leaves the graph as it was.
    Verdict admit(const std::string& name, const CallCounts& calls, size_t own);
    // The bytes a call of `name` expands to: 0 for a name with no definition.
    size_t expansion(std::string_view name) const;
    // The bytes the calls `calls` expand to together (at most a little
    // over EXPANSION_MAX times their count).
    size_t expansion(const CallCounts& calls) const;

private:
    struct Node {
        CallCounts calls;
        size_t own = 0;
        size_t expanded = 0;
    };
    // Expands every node again; false when a name reaches itself.
    bool settle();
    // Whether a name expands past EXPANSION_MAX.
    bool outgrown() const;
    bool settle_node(const std::string& name, Node& node, std::unordered_map<std::string_view, int>& state);
    std::unordered_map<std::string, Node> nodes_;
};

}  // namespace quorvex
