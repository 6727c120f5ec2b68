// Rewriting the input into the canonical escape and control characters,
// and the translation table of .tr.
#include "roff/input_chars.h"

#include <atomic>

namespace quorvex::roff {

namespace {

// The canonical spelling of one original character (and, after the escape
// character, of the one after it): `taken` is how many original bytes it
// spells.
std::string_view canonical(std::string_view text, size_t i, const InputChars& ch, bool line_start, size_t& taken,
                           char (&buf)[3]) {
    const char c = text[i];
    taken = 1;
    if (line_start) {
        if (ch.control != '.' && c == ch.control) return ".";
        if (ch.control != '.' && c == '.') return "\\&.";
        if (ch.nobreak != '\'' && c == ch.nobreak) return "'";
        if (ch.nobreak != '\'' && c == '\'') return "\\&'";
    }
    if (!ch.escapes_on || ch.escape == '\\') {
        if (c == '\\' && !ch.escapes_on) return "\\(rs";
        return text.substr(i, 1);
    }
    if (c == '\\') return "\\(rs";
    if (c != ch.escape) return text.substr(i, 1);
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == '\0') return "\\";
    taken = 2;
    if (next == 'e') {   // the escape character printed
        buf[0] = '\\', buf[1] = '&', buf[2] = c;
        return std::string_view(buf, 3);
    }
    if (next == '\\') return "\\(rs";
    if (next == c) return "\\\\";
    buf[0] = '\\', buf[1] = next;
    return std::string_view(buf, 2);
}

}  // namespace

size_t rewrite_input(std::string_view text, const InputChars& chars, bool line_start, std::string* out, size_t stop) {
    // The bytes that may be spelt otherwise; runs of the others are copied whole.
    const bool lines = chars.control != '.' || chars.nobreak != '\'';
    bool special[256] = {};
    special[static_cast<unsigned char>('\\')] = !chars.escapes_on || chars.escape != '\\';
    if (chars.escapes_on) special[static_cast<unsigned char>(chars.escape)] = chars.escape != '\\';
    special[static_cast<unsigned char>('\n')] = lines;
    line_start = line_start && lines;
    size_t written = 0, i = 0;
    char buf[3];
    while (i < text.size()) {
        if (!line_start && !special[static_cast<unsigned char>(text[i])]) {
            size_t j = i + 1;
            while (j < text.size() && !special[static_cast<unsigned char>(text[j])]) ++j;
            if (stop != std::string::npos && written + (j - i) > stop) return i + (stop - written);
            if (out != nullptr) out->append(text.data() + i, j - i);
            written += j - i;
            i = j;
            continue;
        }
        size_t taken = 0;
        const std::string_view s = canonical(text, i, chars, line_start, taken, buf);
        if (stop != std::string::npos && written + s.size() > stop) break;
        if (out != nullptr) out->append(s);
        written += s.size();
        line_start = lines && text[i + taken - 1] == '\n';
        i += taken;
    }
    return i;
}

char* LevelInput::change(char* p, char before, const InputChars& now, size_t& spent) {
    if (!active_) {
        original_.assign(p);
        origin_ = 0;
    } else {
        // How much of the original the text read so far spells.
        const size_t done = size_t(p - (text_.data() + 1));
        origin_ += rewrite_input(std::string_view(original_).substr(origin_), chars_, text_[0] == '\n', nullptr, done);
    }
    active_ = true;
    chars_ = now;
    text_.assign(1, before);
    const std::string_view rest = std::string_view(original_).substr(origin_);
    text_.reserve(rest.size() + rest.size() / 8 + 2);
    rewrite_input(rest, now, before == '\n', &text_);
    spent += rest.size();
    return text_.data() + 1;
}

namespace {

std::string special_key(std::string_view name) {
    std::string key(1, '\\');
    key.append(name);
    return key;
}

// One character of .tr's argument at `s[i]`, as its key: the byte, the
// bytes of a UTF-8 character, "\" and the name of a special character, or
// an escape and its character.
std::string tr_char(std::string_view s, size_t& i) {
    const size_t start = i;
    if (s[i] == '\\' && i + 1 < s.size()) {
        if (s[i + 1] == '(' && i + 3 < s.size()) {
            i += 4;
            return special_key(s.substr(start + 2, 2));
        }
        if (s[i + 1] == '[') {
            const size_t close = s.find(']', i);
            if (close != std::string_view::npos) {
                i = close + 1;
                return special_key(s.substr(start + 2, close - start - 2));
            }
        }
        i += 2;
        return std::string(s.substr(start, 2));
    }
    ++i;
    if (static_cast<unsigned char>(s[start]) >= 0xC0)
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return std::string(s.substr(start, i - start));
}

// The troff text that prints a character read by tr_char.
std::string spelling(const std::string& key, std::string_view raw) {
    if (key == " ") return "\\ ";
    if (raw.size() > 1 && raw[0] == '\\') return std::string(raw);
    return key;
}

// Whether a key names a character the token loop can look up: a byte that
// is not the escape character, or a special character by name.
bool mappable(const std::string& key) {
    if (key.size() == 1) return key[0] != '\\';
    return key.size() > 2 && key[0] == '\\';
}

std::atomic<uint32_t> next_tr_id{0};

}  // namespace

void set_translations(CharState& s, std::string_view args) {
    size_t i = 0;
    while (i < args.size()) {
        const std::string from = tr_char(args, i);
        std::string to = "\\ ", to_key = " ";
        if (i < args.size()) {
            const size_t b = i;
            to_key = tr_char(args, i);
            to = spelling(to_key, args.substr(b, i - b));
        }
        if (!mappable(from)) continue;
        if (from == to_key) s.tr.erase(from);
        else s.tr.insert_or_assign(from, to);
    }
    for (bool& b : s.byte_mapped) b = false;
    s.specials.clear();
    for (const auto& entry : s.tr) {
        if (entry.first.size() == 1) s.byte_mapped[static_cast<unsigned char>(entry.first[0])] = true;
        else s.specials.emplace_back(entry.first.substr(1), entry.second);
    }
    s.byte_mapped[static_cast<unsigned char>('\\')] = !s.specials.empty();
    s.tr_on = !s.tr.empty();
    s.tr_id = ++next_tr_id;
    s.tr_key = s.tr_on ? s.tr_id : 0;
    s.attention = s.attention || s.tr_on;
}

}  // namespace quorvex::roff
