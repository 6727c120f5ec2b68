// The table of strings and macros (one name space, as in troff), copy mode,
// and macro arguments.
#include "roff/roff.h"

namespace quorvex::roff {

// Keeps named strings and macros as shared objects, and reads copy-mode text and request arguments
// from a Reader. Since the map holds shared pointers, two names can lead to one object: appending
// or setting a flag changes it for both, while defining gives one name a new object. The Reader
// functions consume their input as they go, and the scan of a body for the arguments it uses works
// on plain text.
const Macro* Strings::find(std::string_view name) const {
    auto it = map_.find(name);
    return it == map_.end() ? nullptr : it->second.get();
}

// The reference lasts only while something still holds the object; redefining or removing its last
// name destroys it.
Macro& Strings::define(std::string_view name, std::string body, bool macro) {
    auto m = std::make_shared<Macro>();
    m->body = std::move(body);
    m->macro = macro;
    map_[std::string(name)] = m;   // an alias keeps the old object
    return *m;
}

void Strings::append(std::string_view name, std::string_view text, bool macro) {
    auto it = map_.find(name);
    if (it == map_.end()) {
        define(name, std::string(text), macro);
        return;
    }
    // The body grows in place, so aliases see the new text; `macro` counts only when the name is
    // new.
    it->second->body += text;
    it->second->appended = true;
}

bool Strings::remove(std::string_view name) {
    return map_.erase(std::string(name)) > 0;
}

bool Strings::rename(std::string_view from, std::string_view to) {
    auto it = map_.find(from);
    if (it == map_.end()) return false;
    // This copy keeps the object alive through the erase. Erasing before inserting also lets a
    // rename to the same name keep its entry.
    std::shared_ptr<Macro> m = it->second;
    map_.erase(it);
    m->renamed = true;
    map_[std::string(to)] = m;
    return true;
}

bool Strings::alias(std::string_view new_name, std::string_view old_name) {
    auto it = map_.find(old_name);
    if (it == map_.end()) return false;
    // The flag sits on the shared object, so the old name shows it too.
    it->second->renamed = true;
    map_[std::string(new_name)] = it->second;
    return true;
}

Macro& Strings::diversion(std::string_view name, bool append) {
    // Without `append` the lookup is skipped, and a fresh empty object replaces what the name
    // held.
    auto it = append ? map_.find(name) : map_.end();
    if (it != map_.end()) return *it->second;
    return define(name, std::string(), true);
}

void Strings::set_compat_off(std::string_view name, bool v) {
    auto it = map_.find(name);
    if (it != map_.end()) it->second->compat_off = v;
}

// ---- copy mode ---------------------------------------------------------

namespace {

// What copy mode does with the escape character and the character after it;
// 0 where the pair stays as it is.
struct CopyRule {
    char after;
    char becomes;
};
constexpr CopyRule COPY_RULES[] = {{'.', '.'}, {'t', '\t'}};

}  // namespace

std::string copy_mode(Reader& in, bool& joins) {
    std::string out;
    joins = false;
    for (int c = in.peek(); c >= 0; c = in.peek()) {
        in.next();
        // The cast matters because peek gives an int: a negative char would never equal it.
        if (c != static_cast<unsigned char>(in.esc())) { out += char(c); continue; }
        int d = in.take_raw();
        if (d < 0) { out += char(c); break; }
        if (d == '\\' || d == 'E') { out += in.esc(); continue; }
        if (d == '"') { in.rest(); break; }
        // Unlike \", these set `joins`, which tells the caller that the text goes on.
        if (d == '#' || d == '\n') { in.rest(); joins = true; break; }
        bool ruled = false;
        for (const CopyRule& r : COPY_RULES)
            if (r.after == d) { out += r.becomes; ruled = true; }
        // Other pairs stay whole, so \*x comes out as \*x.
        if (!ruled) { out += char(c); out += char(d); }
    }
    return out;
}

// ---- arguments ---------------------------------------------------------

namespace {

// One escape inside an argument, in copy mode: false where \" ends the line.
bool arg_escape(Reader& in, std::string& arg) {
    int d = in.take_raw();
    if (d < 0 || d == '"' || d == '#') return false;
    if (d == '\\' || d == 'E') arg += in.esc();
    else if (d == '.') arg += '.';
    else if (d != '\n') { arg += in.esc(); arg += char(d); }
    return true;
}

// A quoted argument: up to the closing quote; "" is one quote.
bool quoted_arg(Reader& in, std::string& arg) {
    for (int c = in.peek(); c >= 0; c = in.peek()) {
        in.next();
        if (c == '"') {
            // One character of lookahead tells a closing quote from a doubled one: "a""b" gives
            // a"b.
            if (in.peek() != '"') return true;
            in.next();
            arg += '"';
        } else if (c == static_cast<unsigned char>(in.esc())) {
            if (!arg_escape(in, arg)) return false;
        } else arg += char(c);
    }
    return true;
}

}  // namespace

std::vector<std::string> parse_args(Reader& in, EqnSpan eqn) {
    std::vector<std::string> args;
    const int esc = static_cast<unsigned char>(in.esc());
    for (;;) {
        while (in.peek() == ' ') in.next();
        int c = in.peek();
        if (c < 0 || c == '\n') break;
        std::string arg;
        if (c == '"') {
            in.next();
            bool more = quoted_arg(in, arg);
            // Pushed even when empty, so "" counts as an argument.
            args.push_back(std::move(arg));
            if (!more) break;
            continue;
        }
        bool more = true;
        bool in_eqn = false;
        // Inside an equation spaces do not split: with $ as both delimiters, $a b$ c gives $a b$
        // and c.
        for (; c >= 0 && (in_eqn || c != ' ') && c != '\n'; c = in.peek()) {
            in.next();
            if (c == esc) more = arg_escape(in, arg);
            else arg += char(c);
            if (!more) break;
            if (eqn.open != '\0' && c == (in_eqn ? eqn.close : eqn.open)) in_eqn = !in_eqn;
        }
        // A comment right after a space leaves no empty argument behind.
        if (!arg.empty() || more) args.push_back(std::move(arg));
        if (!more) break;
    }
    return args;
}

std::vector<std::string> parse_args(std::string_view text, char esc) {
    Reader in(text, nullptr, esc);
    return parse_args(in);
}

ArgUse arguments_used(std::string_view body, char esc) {
    ArgUse use;
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        if (body[i] != esc) continue;
        // Stepping over the escaped character keeps \\$1 from counting as a use of argument 1.
        char d = body[++i];
        if (d != '$' || i + 1 >= body.size()) continue;
        char k = body[i + 1];
        // \$3 raises `highest` to 3, \$0 changes nothing, and forms such as \$* or \$( set `all`.
        if (k >= '1' && k <= '9') use.highest = std::max(use.highest, k - '0');
        else if (k != '0') use.all = true;
    }
    for (size_t p = body.find(".$"); p != std::string_view::npos; p = body.find(".$", p + 1))
        if (p > 0 && (body[p - 1] == '(' || body[p - 1] == '[')) use.all = true;
    // A plain text search, so .shift anywhere in the body counts, even inside a line.
    use.shift = body.find(".shift") != std::string_view::npos;
    return use;
}

}  // namespace quorvex::roff
