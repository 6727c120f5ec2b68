// The output of one translation: the text written so far and the two
// positions that guard it. Every write and every rewrite goes through this
// type, so that what it holds is the one account of what was written.
//
// - The mark is where the running call of `translate` began writing: a
//   backward rewrite (accents, over, scripts, define, an empty display, a
//   table's last row end) never reaches before it. Each call sets it on entry
//   and puts the caller's back when it leaves (Frame).
// - The settled point: text before it is final. The top-level call settles
//   the document's output at the start of each line read outside an
//   equation, where nothing written can still change; rewrites stay after
//   it too.
//   With -do the settled text is echoed, so the echo is the text the
//   document's output holds, in its order.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quorvex {

class Output {
public:
    // An output of its own (a document's).
    Output() = default;
    // A scratch text of a caller, written through this output while one
    // call of translate fills it (a nested call writes its argument, cell or
    // operand so, and the caller writes the result through its own output).
    explicit Output(std::string& scratch) : text_(&scratch), mark_(scratch.size()) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Reading.
    size_t size() const { return text_->size(); }
    bool empty() const { return text_->empty(); }
    char back() const { return text_->back(); }
    char operator[](size_t i) const { return (*text_)[i]; }
    const char* c_str() const { return text_->c_str(); }
    std::string_view view() const { return *text_; }
    operator std::string_view() const { return *text_; }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return text_->substr(pos, n); }
    int compare(size_t pos, size_t n, const char* s) const { return text_->compare(pos, n, s); }
    void reserve(size_t n) { text_->reserve(n); }

    // Writing at the end (Converter::emit checks the size).
    void append(std::string_view s) { text_->append(s.data(), s.size()); }
    // Lets `write` append to the text in place (formatted output); it must
    // change nothing that is already there.
    template <class Write>
    void append_by(Write&& write) {
        write(*text_);
    }

    // The first position a rewrite may change.
    size_t floor() const { return std::max(mark_, settled_); }
    size_t mark() const { return mark_; }

    // Rewrites; none reaches before floor().
    void truncate(size_t pos) {
        assert(pos >= floor() && pos <= size());
        text_->resize(pos);
    }
    void insert(size_t pos, std::string_view s) {
        assert(pos >= floor() && pos <= size());
        text_->insert(pos, s.data(), s.size());
    }
    void put(size_t pos, char ch) {
        assert(pos >= floor() && pos < size());
        (*text_)[pos] = ch;
    }
    // Takes the text from `pos` on off the end and returns it.
    std::string cut(size_t pos) {
        std::string rest = text_->substr(pos);
        truncate(pos);
        return rest;
    }

    // A call of translate begins writing here; returns the caller's mark,
    // which leave() puts back.
    size_t enter() { return std::exchange(mark_, text_->size()); }
    void leave(size_t outer) { mark_ = outer; }

    // The settled text is echoed to `echo` (nullptr: not echoed).
    void echo_to(std::ostream* echo) { echo_ = echo; }
    // All that is written is final.
    void settle() {
        if (echo_ != nullptr && settled_ < text_->size()) [[unlikely]]
            echo_->write(text_->data() + settled_, std::streamsize(text_->size() - settled_));
        settled_ = text_->size();
    }

    std::string release() {
        mark_ = settled_ = 0;
        std::string text = std::move(*text_);
        text_->clear();
        return text;
    }

private:
    std::string own_;
    std::string* text_ = &own_;
    size_t mark_ = 0;
    size_t settled_ = 0;
    std::ostream* echo_ = nullptr;
};

}  // namespace quorvex
