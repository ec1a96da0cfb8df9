// File checks, the enumeration-file check and the prediction of the output
// of a rule set.
#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/syserror.h"
#include "testfill/context.h"
#include "testfill/messages.h"
#include "testfill/national.h"

namespace testfill {
namespace {

// A line of 70000 bytes is handled as pieces of 32768, 32768 and 4464 bytes, and each piece raises
// the line counter by one.
constexpr std::size_t kLinePiece = 32768;

// The zero test also guards the division below it. A product past the 64-bit range becomes
// INT64_MAX instead of overflowing, so a later comparison with the size limit still works. The
// overflow test holds only for factors that are not negative.
std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > INT64_MAX / b) return INT64_MAX;
    return a * b;
}

// The error of one enumeration line for an item, 0 when it is good.
int CheckLine(const std::string& line, int attribute, int is_signed, int length, int digits, int decimals) {
    const auto size = static_cast<long>(line.size());
    switch (attribute) {
        case 1: case 2: case 3: case 6: case 7:
            // A digit count other than 0 takes the place of the length as the limit: with digits 0
            // and length 10, a line of 11 bytes gives -125.
            return size > (digits ? digits : length) ? -125 : 0;
        case 11: case 12:
            if (size > length) return -125;
            // An odd size is refused before the loop, which reads two bytes at a time and would
            // otherwise run past the last one.
            if (size % 2) return -126;
            for (std::size_t i = 0; i < line.size(); i += 2)
                if (!LegalDoubleByte(static_cast<unsigned char>(line[i]), static_cast<unsigned char>(line[i + 1])))
                    return -126;
            return 0;
        case 4: case 5: case 13: case 14: case 15: case 16: case 17: case 18: {
            // The scan runs over the whole line before the size tests below, so a bad character is
            // reported as such even when the line is also too long.
            bool sign = false, dot = false;
            long ints = 0, decs = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (c == '+' || c == '-') {
                    // A second sign is tested before its position, so "-+5" gives -128 while "5-"
                    // gives -129.
                    if (sign) return -128;
                    if (i != 0) return -129;
                    sign = true;
                } else if (c == '.') {
                    if (dot) return -131;
                    dot = true;
                } else if (c >= '0' && c <= '9') {
                    (dot ? decs : ints)++;
                } else {
                    return -127;
                }
            }
            // A signed item reserves one place for the sign even when none is written. With length
            // 6 and no decimals, "-12345" fits but "123456" gives -125.
            long allowed = is_signed ? (sign ? length : length - 1) : (decimals ? length : digits);
            if (size > allowed) return -125;
            if (!is_signed && sign) return -130;
            if (decimals == 0) return dot ? -134 : 0;
            if (decs > decimals) return -132;
            // The integer digits get what is left after the decimals, the point and, for a signed
            // item, the sign. Length 8 with 2 decimals and a sign leaves 4, so "-1234.56" fits and
            // "12345" gives -133.
            if (ints > length - decimals - 1 - (is_signed ? 1 : 0)) return -133;
            return 0;
        }
        default:
            return -137;
    }
}

}  // namespace

// Only error 2, 3 or 0 counts as a missing file. An open that fails for another reason returns 0
// here and is left to the lock and access checks that CheckEnumerationFile runs next.
int ClColMain::CheckFileExists(const std::string& path) {
    plat::File f;
    if (f.open(path, plat::Access::kRead, plat::Share::kDenyNone, plat::Disposition::kOpenExisting)) return 0;
    const auto e = plat::last_error();
    return e == 2 || e == 3 || e == 0 ? -114 : 0;
}

// Asking for the file with kDenyAll fails while somebody else has it open, which Windows reports
// as error 32. Other failures return 0.
int ClColMain::CheckFileNotLocked(const std::string& path) {
    plat::File f;
    if (f.open(path, plat::Access::kRead, plat::Share::kDenyAll, plat::Disposition::kOpenExisting)) return 0;
    return plat::last_error() == 32 ? -115 : 0;
}

// With read false, path is taken as a folder, and the test creates and deletes a small file in it.
// Both steps are needed because the right to create does not imply the right to delete.
int ClColMain::CheckFileAccess(const std::string& path, bool read) {
    if (read) {
        plat::File f;
        if (f.open(path, plat::Access::kRead, plat::Share::kDenyNone, plat::Disposition::kOpenExisting)) return 0;
        return plat::last_error() == 5 ? -111 : 0;
    }
    const std::string probe = plat::create_work_file(path, ".w");
    if (probe.empty()) return -112;
    if (!plat::delete_file(probe) && plat::last_error() == 5) return -113;
    return 0;
}

// kOpenExisting tests the write permission without creating anything. Any failure other than error
// 5, a missing file included, returns 0.
int ClColMain::CheckFileWritable(const std::string& path) {
    plat::File f;
    if (f.open(path, plat::Access::kWrite, plat::Share::kDenyNone, plat::Disposition::kOpenExisting)) return 0;
    return plat::last_error() == 5 ? -116 : 0;
}

// Returns the number of non-empty lines, or a negative code. Without an error file the first bad
// line ends the check with its own code; with one, each bad line is written there and the result
// is -135.
int ClColMain::CheckEnumerationFile(const std::string& path, const FmtColumnRecord& column, bool collect,
                                    int& line_counter, bool error_file) {
    message_detail = path + "\n";
    if (int rc = CheckFileExists(path)) return rc;
    if (int rc = CheckFileNotLocked(path)) return rc;
    if (int rc = CheckFileAccess(path, true)) return rc;
    line_counter = 0;
    // A file that does not open is -121; a read error part way -122, which
    // leaves the column without values.
    plat::File in;
    if (!in.open_read(path)) return -121;
    plat::File err;
    if (error_file) {
        enum_error_file = path + ".err";
        if (!err.create(enum_error_file)) return -123;
    }
    // The column gets a new, empty value list, collected or not.
    ClFmtColInf* target = fmt.GetColumn(column.i32(col::kNumber));
    // A caller that only counts lines, such as PredictRecordCount, empties the list of the column
    // as well. The failures returned above this point leave the old list in place.
    if (target) {
        target->enum_values.clear();
        target->enum_next = 0;
    }
    std::vector<std::string> values;
    // The error file is closed but stays on disk; only a run without bad lines deletes it.
    auto give_up = [&](int code) {
        if (err.is_open()) err.close();
        if (target) target->enum_values.clear();
        return code;
    };
    std::string bytes;
    {
        char chunk[65536];
        for (std::int64_t got; (got = in.read(chunk, sizeof chunk)) != 0;) {
            if (got < 0) return give_up(-122);
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        in.close();
    }

    const int attribute = column.i32(col::kAttribute), is_signed = column.i32(col::kSigned),
              length = column.i32(col::kLength), digits = column.i32(col::kDigits),
              decimals = column.i32(col::kDecimals);
    bool any_error = false;
    int non_empty = 0;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t lf = bytes.find('\n', from);
        const std::size_t stop = lf == std::string::npos ? bytes.size() : lf;
        // Lines longer than the read buffer come in pieces, each a line.
        const bool piece = stop - from > kLinePiece;
        std::string line = bytes.substr(from, piece ? kLinePiece : stop - from);
        from = piece ? from + kLinePiece : (lf == std::string::npos ? bytes.size() : lf + 1);
        // The carriage return is dropped only before a line feed. One at the very end of the file
        // stays part of the line, where a numeric item rejects it with -127.
        if (!piece && lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        // Empty lines are counted here so that the numbers in the error messages match the file,
        // but they do not enter the returned count.
        ++line_counter;
        if (line.empty()) continue;
        ++non_empty;
        const int code = CheckLine(line, attribute, is_signed, length, digits, decimals);
        if (code != 0) {
            any_error = true;
            if (!error_file) return give_up(code);
            // The message text of the code: the line errors carry the line
            // number, -137 (an attribute without enumerations) is its number
            // and text alone.
            std::string text;
            GetMessageText(code, text);
            if (code != -137) text = FillNumber(text, line_counter);
            if (!err.write(text + "\n")) {
                err.close();
                return give_up(-124);
            }
            continue;
        }
        // After the first bad line nothing more is collected, since the list is thrown away in the
        // end.
        if (collect && !any_error) values.push_back(std::move(line));
    }
    if (error_file) {
        if (!err.close()) return give_up(-124);
        if (any_error) {
            if (target) target->enum_values.clear();
            return -135;
        }
        plat::delete_file(enum_error_file);
    }
    // An empty file, or one with nothing but empty lines, fails with -136, so a result of 0 does
    // not occur.
    if (non_empty == 0) return give_up(-136);
    if (target && collect) {
        target->enum_values = std::move(values);
        target->enum_next = 0;
    }
    return non_empty;
}

void ClColMain::FreeEnumerationLists() {
    if (ClFmtLvlInf* lvl = fmt.GetCurrentLevel())
        for (auto& c : lvl->columns) c->enum_values.clear();
}

// Keeps two figures: m is the longest cycle of the columns that do not repeat, r the product over
// those that do. The larger one gives the record count, and count times the record length gives
// the size, which becomes -1 beyond size_limit.
int ClColMain::PredictRecordCount(std::int64_t& count, std::int64_t& size, bool repeats_only) {
    std::int64_t record_length = 0;
    int ruled = 0, repeating = 0;
    for (auto& e : items) {
        if (e->gen_type == 0) {
            // The assignment replaces other change flags, and the second loop skips the item
            // because of it.
            e->change_flags = kChangeDeleted;
            continue;
        }
        const ClFmtColInf* c = fmt.GetColumn(e->number);
        if (!c || c->items.empty()) continue;
        ++ruled;
        if (c->record.i32(col::kRepeat) == 1) ++repeating;
        const int len = c->record.i32(col::kLength);
        record_length += len ? len : c->record.i32(col::kDigits);
    }
    count = size = 0;
    if (ruled == 0 || (repeats_only && repeating == 0)) return -6;

    std::int64_t m = 0, r = 1;
    for (auto& e : items) {
        if (e->change_flags & kChangeDeleted) continue;
        ClFmtColInf* c = fmt.GetColumn(e->number);
        if (!c || c->items.empty()) continue;
        const FmtColumnRecord& rec = c->record;
        std::int64_t cycle = 1;
        const int type = rec.i32(col::kGenType);
        if (type == 1) {
            m = std::max<std::int64_t>(m, 1);
        } else if (type == 4) {
            int lines = 0;
            const int n = CheckEnumerationFile(rec.text(col::kEnumPath, 268), rec, false, lines, false);
            // A file that fails the check counts as 0. That leaves m as it is in a plain column
            // but turns r into 0 in a repeating one.
            cycle = n < 0 ? 0 : n;
        } else {
            const int widest = rec.i32(col::kWidestPart);
            // The widest part is numbered from 1; a number outside the list leaves the cycle at 1.
            if (widest >= 1 && widest <= static_cast<int>(c->items.size())) {
                const FmtItemRecord& p = c->items[widest - 1]->record;
                const int kind = p.i32(item::kKind);
                if (kind != item::kFixedPart) {
                    // The width is split into a low part and billions: high 2 and low 5 give
                    // 2000000005. The four kinds excluded below use the low part alone.
                    std::int64_t w = p.i32(item::kWidthLow);
                    if (kind != 906 && kind != 907 && kind != 1002 && kind != 1003)
                        w += std::int64_t(p.i32(item::kWidthHigh)) * 1000000000;
                    std::int64_t inc = std::int64_t(rec.i32(col::kIncrement + 24)) * 1000000000 +
                                       rec.i32(col::kIncrement + 8);
                    if (inc < 0) inc = -inc;
                    // Rounds up the number of steps from 0 through w. A width of 9 and an
                    // increment of 3 give (9 + 1 + 3 - 1) / 3 = 4, for 0, 3, 6 and 9. An increment
                    // of 0 gives 1.
                    cycle = inc ? (w + 1 + inc - 1) / inc : 1;
                }
            }
        }
        if (rec.i32(col::kRepeat) == 1)
            r = SaturatingMultiply(r, SaturatingMultiply(rec.i32(col::kRepeatCount), cycle));
        else
            m = std::max(m, cycle);
        const std::int64_t running = repeats_only ? (m < r ? SaturatingMultiply(record_length, r) : 0)
                                                  : SaturatingMultiply(record_length, std::max(m, r));
        // Leaving early means that count covers only the columns seen so far; size becomes -1 in
        // that case.
        if (running > size_limit) break;
    }
    // With m at 100 and r at 12, the result is 12 for repeats_only and 100 otherwise.
    count = repeats_only && r >= 2 ? r : std::max(m, r);
    size = SaturatingMultiply(count, record_length);
    if (size > size_limit) size = -1;
    return 0;
}

}  // namespace testfill
