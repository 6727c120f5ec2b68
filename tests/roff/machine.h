// A small troff machine built from the roff module alone, for the tests:
// control lines, conditionals and blocks, the register, string and macro
// requests, macro calls and .tm (its lines are the output). Text lines only
// have their escapes interpolated. It is also a sketch of how the translator
// drives the module.
#pragma once

#include "roff/roff.h"

#include <algorithm>
#include <string>

namespace roff_test {

namespace roff = quorvex::roff;

// run() walks a document by position: line() handles one line or request and returns where the
// next begins. Requests either act on the shared Roff state in r or come back into run() and
// line() for macro bodies and taken branches, so nested input sees the same registers, strings and
// .ie stack. The positions always refer to the text being run, and a macro body is a text of its
// own. Only .tm adds to out.
class Machine {
public:
    std::string out;
    roff::Roff r;
    roff::CondEnv env;

    Machine() {
        // Answers the c condition: a single byte is known, and so is the em dash in either
        // spelling. Without this callback the condition would be reported as unknown.
        env.char_known = [](std::string_view s) { return s.size() == 1 || s == "\\(em" || s == "\\[em]"; };
    }
    void run(std::string_view doc) {
        for (size_t pos = 0; pos < doc.size();) pos = line(doc, pos);
    }

private:
    static size_t eol(std::string_view doc, size_t pos) {
        size_t e = doc.find('\n', pos);
        return e == std::string_view::npos ? doc.size() : e;
    }
    // The logical line at pos: physical lines joined where one ends in an
    // escaped line end. Sets `next` to the position after it.
    static std::string logical(std::string_view doc, size_t pos, size_t& next) {
        std::string text;
        for (;;) {
            size_t e = eol(doc, pos);
            text += doc.substr(pos, e - pos);
            next = std::min(e + 1, doc.size());
            size_t n = 0;
            while (n < text.size() && text[text.size() - 1 - n] == '\\') ++n;
            if (n % 2 == 0 || e >= doc.size()) return text;
            text.pop_back();
            pos = next;
        }
    }
    size_t line(std::string_view doc, size_t pos) {
        if (doc[pos] != '.' && doc[pos] != '\'') {
            size_t next = 0;
            // The result is dropped; the call is made for its side effects, such as a \n+r that
            // steps a register.
            r.interpolate_line(logical(doc, pos, next));
            return next;
        }
        size_t p = pos + 1;
        while (p < doc.size() && (doc[p] == ' ' || doc[p] == '\t')) ++p;
        size_t q = p;
        while (q < doc.size() && doc[q] != ' ' && doc[q] != '\t' && doc[q] != '\n') ++q;
        // q stays on the blank after the name, so a request receives its arguments with the
        // leading blanks still there.
        return request(doc, std::string(doc.substr(p, q - p)), q);
    }
    size_t branch(std::string_view doc, size_t at, bool take) {
        if (!take) return at + roff::skip_block(doc.substr(at));
        bool opened = false;
        std::string_view body = roff::branch_body(doc.substr(at), opened);
        // body is the tail of doc, so its length gives its position. Only the first line of the
        // branch runs here; the later lines of an opened block are left to the loop in run().
        size_t q = doc.size() - body.size();
        return q < doc.size() ? line(doc, q) : q;
    }
    size_t conditional(std::string_view doc, size_t at, bool ie) {
        roff::Reader in(doc.substr(at), &r, r.esc);
        roff::Cond c = roff::eval_cond(in, r, env);
        // Pushed before the branch runs, because the branch may itself be an .ie whose result has
        // to land above this one.
        if (ie) r.ie.push_ie(c.value);
        return branch(doc, at + c.used, c.value);
    }
    size_t definition(std::string_view doc, const std::string& name, std::string_view rest, size_t next) {
        // Hands out the body one physical line at a time, unjoined and uninterpolated. It moves
        // next by reference, so after define() next is the first line the definition did not take.
        auto source = [&]() -> std::optional<std::string> {
            if (next >= doc.size()) return std::nullopt;
            size_t e = eol(doc, next);
            std::string l(doc.substr(next, e - next));
            next = std::min(e + 1, doc.size());
            return l;
        };
        roff::Definition d = r.define(name, rest, source);
        if (!d.end_call.empty()) run(d.end_call + "\n");
        return next;
    }
    void call(const std::string& name, std::string_view rest) {
        const roff::Macro* m = r.strings.find(name);
        if (!m || !r.push_call(name, rest)) return;
        // Copied because the macro may redefine or remove itself while it runs. Unknown names and
        // refused calls have already returned, so pop_call() matches a push that succeeded.
        std::string body = m->body;
        run(body);
        r.pop_call();
    }
    // One branch per request the cases use.
    size_t request(std::string_view doc, const std::string& name, size_t at) {
        // Conditionals work on the document itself, before any logical line is cut out, since
        // their block may span many lines.
        if (name == "if" || name == "ie") return conditional(doc, at, name == "ie");
        if (name == "el") {
            bool unbalanced = false;
            // True when the matching .ie was false. With no .ie to match it is false too, and the
            // block is skipped.
            return branch(doc, at, r.ie.pop_el(unbalanced));
        }
        size_t next = 0;
        std::string rest = logical(doc, at, next);
        std::string_view args = rest;
        while (!args.empty() && (args[0] == ' ' || args[0] == '\t')) args.remove_prefix(1);
        static const char* const DEFINITIONS[] = {"de", "de1", "dei", "am", "am1", "ami", "ig"};
        for (const char* d : DEFINITIONS)
            if (name == d) return definition(doc, name, args, next);
        if (name == "tm") {
            roff::Reader in(args, &r, r.esc);
            bool joins = false;
            out += roff::copy_mode(in, joins) + "\n";
        } else if (name == "nr") r.nr(args);
        else if (name == "ds" || name == "as") r.ds(args, name == "as");
        else if (name == "af") r.af(args);
        else if (name == "shift") r.shift(args.empty() ? 1 : roff::eval_num(args).value);
        else if (name == "rr" || name == "rm" || name == "rnn" || name == "rn" || name == "als") names(name, args);
        else call(name, args);
        return next;
    }
    void names(const std::string& name, std::string_view args) {
        std::vector<std::string> w = roff::parse_args(r.interpolate_line(args));
        // Pads missing names with empty strings, so w[0] and w[1] exist for every request below.
        w.resize(2);
        if (name == "rr") r.regs.remove(w[0]);
        else if (name == "rm") r.strings.remove(w[0]);
        else if (name == "rnn") r.regs.rename(w[0], w[1]);
        else if (name == "rn") r.strings.rename(w[0], w[1]);
        else r.strings.alias(w[0], w[1]);
    }
};

}  // namespace roff_test
