// mdoc's fixed texts: the systems, the standards and libraries, the exit
// and return value sentences, and the references of .Rs.
#include "mdoc/mdoc.h"

#include <algorithm>
#include <string_view>

namespace quorvex {

namespace {

using Words = std::vector<std::string>;

// One row of a lookup table: the word a macro line gives and the text written for it. The views
// point at string literals, so a row or its text can be held for the whole run. The texts are roff
// source, with escapes such as \(lq and \~, and so go out through mdoc_text, which translates
// them, and not straight to emit.
struct Named {
    std::string_view key;
    std::string_view text;
};

// The standards .St names, as groff prints them.
constexpr Named standards[] = {
    {"-ansiC", "ANSI X3.159-1989 (\\(lqANSI C89\\(rq)"},
    {"-ansiC-89", "ANSI X3.159-1989 (\\(lqANSI C89\\(rq)"},
    {"-isoC", "ISO/IEC 9899:1990 (\\(lqISO C90\\(rq)"},
    {"-isoC-90", "ISO/IEC 9899:1990 (\\(lqISO C90\\(rq)"},
    {"-isoC-99", "ISO/IEC 9899:1999 (\\(lqISO C99\\(rq)"},
    {"-isoC-2011", "ISO/IEC 9899:2011 (\\(lqISO C11\\(rq)"},
    {"-iso9945-1-90", "ISO/IEC 9945-1:1990 (\\(lqPOSIX.1\\(rq)"},
    {"-iso9945-1-96", "ISO/IEC 9945-1:1996 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1", "IEEE Std 1003.1 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-88", "IEEE Std 1003.1-1988 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-90", "ISO/IEC 9945-1:1990 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-96", "ISO/IEC 9945-1:1996 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1b-93", "IEEE Std 1003.1b-1993 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1c-95", "IEEE Std 1003.1c-1995 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1g-2000", "IEEE Std 1003.1g-2000 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1i-95", "IEEE Std 1003.1i-1995 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-2001", "IEEE Std 1003.1-2001 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-2004", "IEEE Std 1003.1-2004 (\\(lqPOSIX.1\\(rq)"},
    {"-p1003.1-2008", "IEEE Std 1003.1-2008 (\\(lqPOSIX.1\\(rq)"},
    {"-iso9945-2-93", "ISO/IEC 9945-2:1993 (\\(lqPOSIX.2\\(rq)"},
    {"-p1003.2", "IEEE Std 1003.2 (\\(lqPOSIX.2\\(rq)"},
    {"-p1003.2-92", "IEEE Std 1003.2-1992 (\\(lqPOSIX.2\\(rq)"},
    {"-p1003.2a-92", "IEEE Std 1003.2a-1992 (\\(lqPOSIX.2\\(rq)"},
    {"-susv2", "Version 2 of the Single UNIX Specification"},
    {"-susv3", "Version 3 of the Single UNIX Specification"},
    {"-svid4", "System V Interface Definition, Fourth Edition"},
    {"-xbd5", "X/Open Base Definitions Issue 5 (\\(lqXBD5\\(rq)"},
    {"-xcu5", "X/Open Commands and Utilities Issue 5 (\\(lqXCU5\\(rq)"},
    {"-xcurses4.2", "X/Open Curses Issue 4, Version 2 (\\(lqXCURSES4.2\\(rq)"},
    {"-xns5", "X/Open Networking Services Issue 5 (\\(lqXNS5\\(rq)"},
    {"-xns5.2", "X/Open Networking Services Issue 5.2 (\\(lqXNS5.2\\(rq)"},
    {"-xpg3", "X/Open Portability Guide Issue 3 (\\(lqXPG3\\(rq)"},
    {"-xpg4", "X/Open Portability Guide Issue 4 (\\(lqXPG4\\(rq)"},
    {"-xpg4.2", "X/Open Portability Guide Issue 4, Version 2"},
    {"-xsh5", "X/Open System Interfaces and Headers Issue 5"},
    {"-ieee754", "IEEE Std 754-1985"},
    {"-iso8601", "ISO 8601"},
    {"-iso8802-3", "ISO/IEC 8802-3:1989"},
};

// The libraries .Lb names: their descriptions.
constexpr Named libraries[] = {
    {"libarchive", "Reading and Writing Streaming Archives Library"},
    {"libarm", "ARM Architecture Library"},
    {"libarm32", "ARM32 Architecture Library"},
    {"libbluetooth", "Bluetooth Library"},
    {"libbsm", "Basic Security Module Library"},
    {"libc", "Standard C Library"},
    {"libc_r", "Reentrant C Library"},
    {"libcalendar", "Calendar Arithmetic Library"},
    {"libcam", "Common Access Method User Library"},
    {"libcdk", "Curses Development Kit Library"},
    {"libcipher", "FreeSec Crypt Library"},
    {"libcompat", "Compatibility Library"},
    {"libcrypt", "Crypt Library"},
    {"libcurses", "Curses Library"},
    {"libdevinfo", "Device and Resource Information Utility Library"},
    {"libdevstat", "Device Statistics Library"},
    {"libdisk", "Interface to Slice and Partition Labels Library"},
    {"libdwarf", "DWARF Access Library"},
    {"libedit", "Command Line Editor Library"},
    {"libelf", "ELF Access Library"},
    {"libevent", "Event Notification Library"},
    {"libfetch", "File Transfer Library for URLs"},
    {"libform", "Curses Form Library"},
    {"libgeom", "Userland API Library for kernel GEOM subsystem"},
    {"libgpib", "General-Purpose Instrument Bus (GPIB) library"},
    {"libi386", "i386 Architecture Library"},
    {"libintl", "Internationalized Message Handling Library"},
    {"libipsec", "IPsec Policy Control Library"},
    {"libipx", "IPX Address Conversion Support Library"},
    {"libiscsi", "iSCSI protocol library"},
    {"libjail", "Jail Library"},
    {"libkiconv", "Kernel side iconv library"},
    {"libkse", "N:M Threading Library"},
    {"libkvm", "Kernel Data Access Library"},
    {"libm", "Math Library"},
    {"libm68k", "m68k Architecture Library"},
    {"libmagic", "Magic Number Recognition Library"},
    {"libmd", "Message Digest (MD4, MD5, etc.) Support Library"},
    {"libmemstat", "Kernel Memory Allocator Statistics Library"},
    {"libmenu", "Curses Menu Library"},
    {"libnetgraph", "Netgraph User Library"},
    {"libnetpgp", "Netpgp signing, verification, encryption and decryption"},
    {"libossaudio", "OSS Audio Emulation Library"},
    {"libpam", "Pluggable Authentication Module Library"},
    {"libpcap", "Packet Capture Library"},
    {"libpci", "PCI Bus Access Library"},
    {"libpmc", "Performance Counters Library"},
    {"libposix", "POSIX Compatibility Library"},
    {"libprop", "Property Container Object Library"},
    {"libpthread", "POSIX Threads Library"},
    {"libpuffs", "puffs Convenience Library"},
    {"librefuse", "File System in Userspace Convenience Library"},
    {"libresolv", "DNS Resolver Library"},
    {"librpcsec_gss", "RPC GSS-API Authentication Library"},
    {"librpcsvc", "RPC Service Library"},
    {"librt", "POSIX Real-time Library"},
    {"libsdp", "Bluetooth Service Discovery Protocol User Library"},
    {"libssp", "Buffer Overflow Protection Library"},
    {"libSystem", "System Library"},
    {"libtermcap", "Termcap Access Library"},
    {"libterminfo", "Terminal Information Library"},
    {"libthr", "1:1 Threading Library"},
    {"libufs", "UFS File System Access Library"},
    {"libugidfw", "File System Firewall Interface Library"},
    {"libulog", "User Login Record Library"},
    {"libusbhid", "USB Human Interface Devices Library"},
    {"libutil", "System Utilities Library"},
    {"libvgl", "Video Graphics Library"},
    {"libx86_64", "x86_64 Architecture Library"},
    {"libz", "Compression Library"},
};

// The releases .At names.
constexpr Named releases[] = {
    {"v1", "Version\\~1 AT&T UNIX"}, {"v2", "Version\\~2 AT&T UNIX"}, {"v3", "Version\\~3 AT&T UNIX"},
    {"v4", "Version\\~4 AT&T UNIX"}, {"v5", "Version\\~5 AT&T UNIX"}, {"v6", "Version\\~6 AT&T UNIX"},
    {"v7", "Version\\~7 AT&T UNIX"}, {"32v", "Version\\~32V AT&T UNIX"}, {"III", "AT&T System\\~III UNIX"},
    {"V", "AT&T System\\~V UNIX"}, {"V.1", "AT&T System\\~V Release\\~1 UNIX"},
    {"V.2", "AT&T System\\~V Release\\~2 UNIX"}, {"V.3", "AT&T System\\~V Release\\~3 UNIX"},
    {"V.4", "AT&T System\\~V Release\\~4 UNIX"},
};

// The order of a reference's fields after its authors.
constexpr std::string_view field_order = "TBJRICVNPQUDO";

// Scans the table from its start and returns the first row whose key equals the word exactly, case
// included, or nullptr. The array is taken by reference so that N, the row count, is deduced: a
// table can grow without a size to keep in step, and its rows need no sorted order.
template <size_t N>
const Named* find_named(const Named (&table)[N], const std::string& key) {
    const auto* it = std::find_if(std::begin(table), std::end(table), [&](const Named& n) { return n.key == key; });
    return it == std::end(table) ? nullptr : it;
}

// Whether word i exists and is a plain argument of the macro, neither a callable macro nor a
// delimiter. The handlers below ask this before they take a word, so a closing period or a
// following macro stays in the list for rest() to write or call. An index past the end gives
// false, which lets callers test words 0 and 1 without looking at the size.
bool own_word(const Converter& c, const Words& w, size_t i) {
    return i < w.size() && mdoc_callable(c, w[i]) == nullptr && mdoc_delimiter(w[i]) == 0;
}

// The common ending of the handlers that write text at once: words[from...] are written or called
// as macros, then the line is ended. `from` must be past the words the handler has used, or they
// would be printed a second time.
char* rest(Converter& c, Frame& f, char* p, Words& w, size_t from) {
    return mdoc_line_end(c, f, mdoc_words(c, f, p, w, from, MdocStyle{}));
}

// The names a sentence is about: the words after -std, or the page's name.
Words sentence_names(const Converter& c, const Words& w, size_t& from) {
    // `from` is purely a result here: whatever the caller set is overwritten, first with the index
    // after an optional -std and then, by the loop, with the first word that is not a name. For
    // the words "-std", "cp", "mv", "." it ends at 3, with cp and mv as the names.
    from = !w.empty() && w[0] == "-std" ? 1 : 0;
    Words names;
    for (; own_word(c, w, from); ++from) names.push_back(w[from]);
    // The page's name stands in when the line gives none. If no .Nm has set it either, the list
    // stays empty, and callers must allow for that.
    if (names.empty() && !c.mdoc.name.empty()) names.push_back(c.mdoc.name);
    return names;
}

// "a", "a and b", "a, b, and c", each name in bold with `suffix`.
void name_list(Converter& c, Frame& f, const Words& names, const char* suffix) {
    for (size_t i = 0; i < names.size(); ++i) {
        // The comma is emitted directly so that it touches the name before it, while "and" and the
        // next name get their blanks from mdoc_text and mdoc_space. With two names no comma is
        // written; with three, i = 1 writes "," and i = 2 writes "," and then "and", giving "a, b,
        // and c".
        if (i > 0 && names.size() > 2) c.emit(f.out, ",");
        if (i > 0 && i + 1 == names.size()) mdoc_text(c, f, "and");
        mdoc_space(c, f);
        mdoc_word(c, f, names[i], "\\bf{}");
        // Written after the word is finished, so the suffix stays outside the bold and follows
        // with no blank, as the "()" of a function name must.
        c.emit(f.out, suffix);
    }
}

}  // namespace

// The sentence or name comes from the request table's row, so one handler serves several macros.
// The words on the line follow the text.
char* mdoc_fixed(Converter& c, Frame& f, char* p, Args& a) {
    mdoc_text(c, f, a.row->latex);
    return rest(c, f, p, a.list, 0);
}

// .Fx .Nx ...: the system's name and the release, if one is given.
char* mdoc_bsd(Converter& c, Frame& f, char* p, Args& a) {
    std::string text = a.row->latex;
    // Tested once and kept, because the same answer decides both whether the release is added to
    // the name and whether rest() starts after it. The \~ joins the two with a blank that no line
    // break can replace.
    const bool release = own_word(c, a.list, 0);
    if (release) text += "\\~" + mdoc_unquoted(a.list[0]);
    mdoc_text(c, f, text);
    return rest(c, f, p, a.list, release ? 1 : 0);
}

// .Bx release variant: "4.3BSD-Tahoe".
char* mdoc_bx(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    std::string text = "BSD";
    size_t from = 0;
    // The release goes in front of "BSD" and the variant behind it. For the words "4.3" and
    // "Tahoe" the text becomes "4.3BSD", then "4.3BSD-Tahoe", and `from` ends at 2.
    if (own_word(c, w, 0)) text.insert(0, mdoc_unquoted(w[from++]));
    // A variant is looked for only when a release was taken, since `from` is then 1 and word 1 is
    // the next unused word.
    if (from == 1 && own_word(c, w, 1)) {
        text += '-';
        text += mdoc_unquoted(w[from++]);
    }
    mdoc_text(c, f, text);
    return rest(c, f, p, w, from);
}

// A word that names no known release is not used up: the general "AT&T UNIX" is written and rest()
// prints the word after it.
char* mdoc_at(Converter& c, Frame& f, char* p, Args& a) {
    const Named* n = own_word(c, a.list, 0) ? find_named(releases, a.list[0]) : nullptr;
    mdoc_text(c, f, n != nullptr ? n->text : "AT&T UNIX");
    return rest(c, f, p, a.list, n != nullptr ? 1 : 0);
}

// Unlike .At, the first word is used up whether or not it is known: a name missing from the table
// is printed in place of the standard's text, so rest() starts at 1 in both cases. With no
// argument of its own the macro adds no text.
char* mdoc_st(Converter& c, Frame& f, char* p, Args& a) {
    if (!own_word(c, a.list, 0)) return rest(c, f, p, a.list, 0);
    const Named* n = find_named(standards, a.list[0]);
    mdoc_text(c, f, n != nullptr ? std::string(n->text) : mdoc_unquoted(a.list[0]));
    return rest(c, f, p, a.list, 1);
}

// .Lb library: "Description (library, -lname)"; an unknown one is named.
char* mdoc_lb(Converter& c, Frame& f, char* p, Args& a) {
    if (!own_word(c, a.list, 0)) return rest(c, f, p, a.list, 0);
    const std::string lib = mdoc_unquoted(a.list[0]);
    const Named* n = find_named(libraries, lib);
    // In the LIBRARY section the text is preceded by this command in the output; it has to go out
    // before mdoc_text writes anything. The heading is compared as it was written in the source,
    // so the match is exact.
    if (c.mdoc.heading == "LIBRARY") c.emit(f.out, "\\nwl ");
    // rfind with position 0 tests for a prefix without searching further. "libm" gives "-lm", and
    // the whole text is then "Math Library (libm, -lm)".
    const std::string flag = lib.rfind("lib", 0) == 0 ? "-l" + lib.substr(3) : lib;
    mdoc_text(c, f, n != nullptr ? std::string(n->text) + " (" + lib + ", " + flag + ")" : "library \\(lq" + lib + "\\(rq");
    return rest(c, f, p, a.list, 1);
}

// sentence_names must run first, since it sets `from` to the word where rest() takes over. The
// verb agrees with the number of names, and an empty list takes the singular form.
char* mdoc_ex(Converter& c, Frame& f, char* p, Args& a) {
    size_t from = 0;
    const Words names = sentence_names(c, a.list, from);
    mdoc_text(c, f, "The");
    name_list(c, f, names, "");
    mdoc_text(c, f, names.size() > 1 ? "utilities exit 0 on success, and >0 if an error occurs."
                                     : "utility exits 0 on success, and >0 if an error occurs.");
    return rest(c, f, p, a.list, from);
}

char* mdoc_rv(Converter& c, Frame& f, char* p, Args& a) {
    size_t from = 0;
    const Words names = sentence_names(c, a.list, from);
    // With no name to put in the sentence a different opening is used. Both openings end in a
    // semicolon, because the shared text below goes on with "otherwise".
    if (names.empty()) {
        mdoc_text(c, f, "Upon successful completion, the value 0 is returned;");
    } else {
        mdoc_text(c, f, "The");
        name_list(c, f, names, "()");
        mdoc_text(c, f, names.size() > 1 ? "functions return" : "function returns");
        mdoc_text(c, f, "the value 0 if successful;");
    }
    mdoc_text(c, f, "otherwise the value \\-1 is returned and the global variable");
    // A call of its own because the font applies to the whole text passed; mdoc_text supplies the
    // blanks between the pieces.
    mdoc_text(c, f, "errno", "\\it{}");
    mdoc_text(c, f, "is set to indicate the error.");
    return rest(c, f, p, a.list, from);
}

// ---- References --------------------------------------------------------------

char* mdoc_rs(Converter& c, Frame& f, char* p, Args&) {
    // Starts collecting: until .Re, mdoc_field stores its text instead of writing it. Clearing
    // both lists here is what keeps an earlier reference's fields out of this one, as .Re leaves
    // them filled.
    c.mdoc.in_reference = true;
    c.mdoc.reference[0].clear();
    c.mdoc.reference[1].clear();
    (void)f;
    return p;
}

// A field: its words translated, kept until .Re (outside a reference, set
// where it stands). A title is quoted, a book or journal in italic.
char* mdoc_field(Converter& c, Frame& f, char* p, Args& a) {
    // The first character of the row's text tells which field this is: it picks the decoration,
    // the list and the place in the order.
    const char kind = a.row->latex[0];
    // The rendered text is already LaTeX. That is why the quotes and the italic group are added as
    // TeX, and why the result is passed to emit and not translated again by mdoc_text.
    std::string text = mdoc_render(c, f, p, a.list, 0);
    if (kind == 'T') text = "``" + text + "''";
    else if (kind == 'B' || kind == 'J') text = "{\\it{}" + text + "}";
    if (!c.mdoc.in_reference) {
        mdoc_space(c, f);
        c.emit(f.out, text);
        return mdoc_line_end(c, f, p);
    }
    // Authors are kept apart and unranked, in the order given, because .Re joins them with "and"
    // and places them before the other fields.
    if (kind == 'A') {
        c.mdoc.reference[0].push_back(text);
        return p;
    }
    // The field's place in field_order is stored as one letter in front of its text, so .Re can
    // sort plain strings. T is at 0 and gets 'A', J at 2 gets 'C', D at 11 gets 'L'. The rank has
    // meaning only for kinds listed in field_order.
    const size_t rank = field_order.find(kind);
    c.mdoc.reference[1].push_back(std::string(1, char('A' + rank)) + text);
    return p;
}

// .Re: the authors, then the other fields in their order, a comma between
// them and a period at the end.
char* mdoc_re(Converter& c, Frame& f, char* p, Args&) {
    MdocState& m = c.mdoc;
    // Without an open .Rs there is nothing to finish, and the lists may still hold the fields of
    // the last reference, which would otherwise be printed again.
    if (!m.in_reference) return p;
    m.in_reference = false;
    std::string text;
    const Words& authors = m.reference[0];
    for (size_t i = 0; i < authors.size(); ++i) {
        // Two authors give "a and b"; three give "a, b, and c", the comma before "and" appearing
        // only when there are more than two.
        if (i > 0) text += authors.size() > 2 ? (i + 1 == authors.size() ? ", and " : ", ") : " and ";
        text += authors[i];
    }
    Words& fields = m.reference[1];
    // Compares just the rank letter, which mdoc_field puts in front of each text, so x[0] exists
    // even for an empty field. The stable sort keeps fields of the same kind in the order they
    // were given.
    std::stable_sort(fields.begin(), fields.end(), [](const std::string& x, const std::string& y) { return x[0] < y[0]; });
    for (const std::string& field : fields) {
        if (!text.empty()) text += ", ";
        // Drops the rank letter, which must not reach the output.
        text += field.substr(1);
    }
    mdoc_space(c, f);
    c.emit(f.out, text);
    // The period and the line end are written here directly, so this handler does not go through
    // mdoc_line_end.
    c.emit(f.out, ".\n");
    return p;
}

}  // namespace quorvex
