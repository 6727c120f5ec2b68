// Reading the labels out of a picture's source.
#include "ms/picture_labels.h"

#include "engine/chars.h"

#include <cstring>
#include <unordered_map>

namespace quorvex {

namespace {

// ---- pic's output ---------------------------------------------------------

// The escapes whose delimited argument prints nothing: motions, drawings,
// widths, device controls.
bool draws_or_moves(char e) { return std::strchr("hvDwlLXxSH", e) != nullptr && e != '\0'; }

constexpr int nesting_bound = 16;

// The position after the delimited argument whose delimiter is at s[i];
// the escapes inside it with arguments of their own are passed over whole.
size_t skip_delimited(std::string_view s, size_t i, int depth) {
    const char d = s[i++];
    while (i < s.size() && s[i] != d) {
        if (s[i] == '\\' && i + 2 < s.size() && draws_or_moves(s[i + 1]) && depth < nesting_bound) {
            i = skip_delimited(s, i + 2, depth + 1);
        } else {
            i += s[i] == '\\' ? 2 : 1;
        }
    }
    return std::min(s.size(), i + 1);
}

std::string visible_text(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\\' && i + 2 < line.size() && draws_or_moves(line[i + 1])) {
            i = skip_delimited(line, i + 2, 0);
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            out.append(line, i, 2);
            i += 2;
        } else {
            out += line[i++];
        }
    }
    return out;
}

// Whether the text has something to print: more than blanks and the
// zero-width \& .
bool prints(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '&') ++i;
        else if (!is_space(t[i])) return true;
    }
    return false;
}

template <class Each>
void each_line(std::string_view body, Each each) {
    while (!body.empty()) {
        const size_t n = std::min(body.find('\n'), body.size());
        each(body.substr(0, n));
        body.remove_prefix(std::min(body.size(), n + 1));
    }
}

// ---- pic's language -------------------------------------------------------

// The words after which a quoted text is no label.
constexpr std::string_view not_label_words[] = {"copy", "sh", "command", "print", "sprintf", "until", "include"};
constexpr int macro_depth_bound = 16;
constexpr size_t label_bound = 4096;
constexpr size_t scan_bound = size_t(4) << 20;  // bytes read, macro bodies included

struct Scan {
    std::unordered_map<std::string, std::string> macros;
    std::vector<std::string> labels;
    size_t read = 0;
};

bool is_name_start(char ch) { return is_letter(ch) || ch == '_'; }
bool is_name_char(char ch) { return is_name_start(ch) || is_digit(ch); }

// A quoted text from s[i] (the opening quote): its text, \" read as a quote.
std::string quoted(std::string_view s, size_t& i) {
    std::string t;
    for (++i; i < s.size() && s[i] != '"' && s[i] != '\n'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '"') ++i;
        else if (s[i] == '\\' && i + 1 < s.size()) t += s[i++];
        t += s[i];
    }
    if (i < s.size() && s[i] == '"') ++i;
    return t;
}

// A body in braces (nested) or between two of one character, from s[i].
std::string_view delimited_body(std::string_view s, size_t& i) {
    while (i < s.size() && is_space(s[i])) ++i;
    if (i >= s.size()) return {};
    const char open = s[i];
    const char close = open == '{' ? '}' : open;
    const size_t start = ++i;
    int depth = 1;
    for (; i < s.size(); ++i) {
        if (open == '{' && s[i] == '{') ++depth;
        else if (s[i] == close && --depth == 0) break;
    }
    const std::string_view body = s.substr(start, i - start);
    if (i < s.size()) ++i;
    return body;
}

std::string name_at(std::string_view s, size_t& i) {
    while (i < s.size() && is_blank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && is_name_char(s[i])) ++i;
    return std::string(s.substr(start, i - start));
}

// The arguments of a macro use "name(a, b)" from s[i], if any.
std::vector<std::string> macro_arguments(std::string_view s, size_t& i) {
    std::vector<std::string> args;
    size_t j = i;
    while (j < s.size() && is_blank(s[j])) ++j;
    if (j >= s.size() || s[j] != '(') return args;
    int depth = 0;
    bool in_quote = false;
    args.emplace_back();
    for (i = j + 1; i < s.size() && s[i] != '\n'; ++i) {
        const char ch = s[i];
        if (ch == '"') in_quote = !in_quote;
        else if (!in_quote && ch == '(') ++depth;
        else if (!in_quote && ch == ')' && depth-- == 0) break;
        else if (!in_quote && ch == ',' && depth == 0) {
            args.emplace_back();
            continue;
        }
        args.back() += ch;
    }
    if (i < s.size() && s[i] == ')') ++i;
    return args;
}

std::string with_arguments(const std::string& body, const std::vector<std::string>& args) {
    std::string r;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '$' && i + 1 < body.size() && body[i + 1] >= '1' && body[i + 1] <= '9') {
            const size_t n = size_t(body[++i] - '1');
            if (n < args.size()) r += args[n];
        } else {
            r += body[i];
        }
    }
    return r;
}

void scan(Scan& s, std::string_view text, int depth);

// The word at text[i] (its first character): a definition, a macro's use
// or a word that makes the next quoted text no label.
void scan_word(Scan& s, std::string_view text, size_t& i, int depth, bool& skip_next) {
    const std::string word = name_at(text, i);
    if (word == "define") {
        const std::string name = name_at(text, i);
        s.macros[name] = std::string(delimited_body(text, i));
    } else if (word == "sh") {
        delimited_body(text, i);
    } else if (const auto m = s.macros.find(word); m != s.macros.end() && depth < macro_depth_bound) {
        const std::string body = with_arguments(m->second, macro_arguments(text, i));
        scan(s, body, depth + 1);
    } else {
        for (const std::string_view w : not_label_words) skip_next = skip_next || w == word;
    }
}

void scan(Scan& s, std::string_view text, int depth) {
    s.read += text.size() + 1;
    if (s.read > scan_bound) return;
    bool skip_next = false;
    bool line_start = true;
    for (size_t i = 0; i < text.size() && s.labels.size() < label_bound;) {
        const char ch = text[i];
        if (line_start && (ch == '.' || ch == '\'')) {
            while (i < text.size() && text[i] != '\n') ++i;  // a troff line
        } else if (ch == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (ch == '"') {
            std::string label = quoted(text, i);
            if (!skip_next && !label.empty()) s.labels.push_back(std::move(label));
            skip_next = false;
        } else if (is_name_start(ch)) {
            scan_word(s, text, i, depth, skip_next);
        } else {
            ++i;
        }
        line_start = ch == '\n' || (line_start && is_blank(ch));
    }
}

}  // namespace

bool drawn_picture(std::string_view body) {
    bool drawn = false;
    each_line(body, [&drawn](std::string_view line) {
        drawn = drawn || line.starts_with("\\h'") || line.starts_with("\\v'") || line.find("\\D'") != line.npos;
    });
    return drawn;
}

std::vector<std::string> drawn_labels(std::string_view body) {
    std::vector<std::string> labels;
    each_line(body, [&labels](std::string_view line) {
        if (line.empty() || line[0] == '.' || line[0] == '\'' || labels.size() >= label_bound) return;
        std::string text = visible_text(line);
        if (prints(text)) labels.push_back(std::move(text));
    });
    return labels;
}

std::vector<std::string> picture_labels(std::string_view body) {
    Scan s;
    scan(s, body, 0);
    return std::move(s.labels);
}

}  // namespace quorvex
