// Record conversion by field tables.
#include "records.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "formdesc/hostcode.h"
#include "formfile.h"

namespace formdesc {

namespace {

// The record layouts, field by field: a bare number is that many opaque
// bytes; N16 and N32 are numbers; SBn, DBn and MXn text fields of n bytes;
// "kx" repeats a field k times.
struct Layout {
    // The number is the index in Tables::records where the parsed layout lands, so it must stay
    // between 1 and 83.
    int desc;
    // Tokens are parted by exactly one space. Where a layout is split over two literals the first
    // must end in a space, or the tokens on both sides would join.
    const char* fields;
};

// Adds up to 128 bytes. Desc 3 begins with the same fields and goes on to 768 bytes.
constexpr const char* kDesc2 = "3xN16 6 11xN32 3xN16 N16 9xN32 14xN16";

const Layout kLayouts[] = {
    {1, "SB8 8 N32 3xN16 4 2xSB1 14 N16 16 N32 4 12xN16 2 15xN16 N32 2xN16 4 N32 4 N32 3xN16 2 "
        "16xN32 16xN16"},
    {2, kDesc2},
    {3, "3xN16 6 11xN32 3xN16 N16 9xN32 14xN16 2xN16 124 2xN32 248 2xN16 124 4 2xN16 4 4 112"},
    {4, "2 SB4"},           {5, "16"},
    {6, "N16 2 6xN16"},     {7, "2xN16"},
    {8, "N16"},             {9, "SB6 N16"},
    {10, "SB6 N16"},        {11, "SB6 N16"},
    {12, "8xN16"},          {13, "4 N16 2 N16 SB1 1"},
    {14, "SB1 1 N16"},      {15, "N16 4"},
    {16, "N16 4 N16"},      {17, "SB1 1 N16 N16 4"},
    {18, "N16 6 2xN16"},    {19, "N16 6 3xN16 6 2xN16"},
    {20, "2 N16 2"},        {21, "2 2xN16 2 N16 2"},
    {22, "N16 6"},          {23, "N16 6 2xN16 4 N16 10"},
    {24, "2xN16"},          {25, "4 4xN16"},
    {26, "2xN16 2 N16"},    {27, "4 4xN16 2 N16"},
    {28, "4 2xN16 4"},      {29, "2 SB4"},
    {30, "2 2xN16 2 3xN16 6"}, {31, "4 SB8 7xN16 22"},
    {32, "4xN16"},          {33, "N16 SB1 1"},
    {34, "N16 2 2xN16"},    {35, "2xN16"},
    {36, "N16 2 2xN16"},    {37, "2xN16"},
    {38, "8 SB4"},          {39, "4"},
    {40, "SB8"},            {41, "N16 6 SB6 2"},
    {42, "2xN16"},          {43, "2xN16 4"},
    {44, "N16"},            {45, "4 4xN16"},
    {46, "2 N16"},          {47, "N16 2 2xN16"},
    {48, "4 3xN16"},        {49, "N16"},
    {50, "3xN16"},          {51, "2xN16 4 6xN16"},
    {52, "2 3xN16"},        {53, "4 3xN16 6"},
    {54, "N16 2"},          {55, "N16 SB8"},
    {56, "N32"},            {57, "10xN16 12"},
    {58, "SB8"},            {59, "SB8"},
    {60, "SB8"},            {61, "SB8"},
    {62, "SB8"},            {63, "16xN16"},
    {64, "SB8 SB16"},       {65, "SB4 SB16"},
    {66, "N16 SB16"},       {67, "N16 SB16"},
    {68, "2xN16"},          {69, "N16 SB16"},
    {70, "2xN16"},          {71, "N16 SB16"},
    {72, "N16 SB16"},       {73, "N16 SB16"},
    {74, "2 N16 2 N16 2 3xN16 SB6 N16"},
    {75, "2 N16"},          {76, "2xN16"},
    {77, "2 N16 12"},       {78, "2 N16"},
    {79, "2xN16"},          {80, "2 N16 12"},
    {81, "N16 66"},         {82, "2xN16"},
    {83, "2 N16"},
};

// Desc 41 of the newer generations, kept behind the numbered descriptions.
constexpr const char* kDesc41Newer = "N16 6 N16 6";
// Equals 84, one past the numbered layouts. record_desc refuses 84 as a desc, so through it this
// entry is reached by asking for desc 41 only.
constexpr int kDesc41NewerIndex = kRecordDescs;

// The layouts share one flat field vector. Each record holds an index into it rather than a
// pointer, because the vector may move its storage while parsing still appends.
struct Tables {
    std::vector<FieldDesc> fields;
    // The extra element holds the newer desc 41. Entry 0 has no layout and stays zeroed, with no
    // fields and size 0.
    RecordDesc records[kRecordDescs + 1] = {};

    Tables() {
        for (const Layout& l : kLayouts) records[l.desc] = parse(l.fields);
        records[kDesc41NewerIndex] = parse(kDesc41Newer);
    }

    // Appends the fields of one layout to the shared vector and returns the record that covers
    // them. "SB6 N16" gives a single-byte field of 6 at offset 0, a number of 2 at offset 6, and a
    // record size of 8.
    RecordDesc parse(std::string_view text) {
        // first_field is taken before the first field is pushed, so it names this layout's start.
        // The count of 1 is a default that many() replaces in its own copy.
        RecordDesc rd{0, static_cast<std::uint16_t>(fields.size()), 0, 1};
        std::uint16_t offset = 0;
        while (!text.empty()) {
            const std::size_t space = text.find(' ');
            std::string_view token = text.substr(0, space);
            // The test for npos has to come first: npos + 1 wraps to 0, and the loop would then
            // parse the same text forever.
            text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
            std::uint16_t count = 1;
            // The search is for a lower-case x, so the capital X of an MXn token is not taken for
            // a repeat count.
            const std::size_t x = token.find('x');
            if (x != std::string_view::npos) {
                // std::stoi throws when the text does not start with a number, so such a token
                // shows up when the tables are first built.
                count = static_cast<std::uint16_t>(std::stoi(std::string(token.substr(0, x))));
                token = token.substr(x + 1);
            }
            // A bare number keeps this opaque kind. Its value is 0, so it matches no bit of a kind
            // mask and cvt_record copies such bytes unchanged.
            FieldDesc f{0, offset, count, kFieldOpaque};
            if (token == "N16") {
                f.size = 2;
                f.kind = kFieldN16;
            } else if (token == "N32") {
                f.size = 4;
                f.kind = kFieldN32;
            } else if (token.substr(0, 2) == "SB" || token.substr(0, 2) == "DB" ||
                       token.substr(0, 2) == "MX") {
                f.kind = token[0] == 'S' ? kFieldSingle : token[0] == 'D' ? kFieldDouble : kFieldMixed;
                f.size = static_cast<std::uint16_t>(std::stoi(std::string(token.substr(2))));
            } else {
                f.size = static_cast<std::uint16_t>(std::stoi(std::string(token)));
            }
            // Offsets are summed in 16 bits, so a layout has to stay below 65536 bytes. A field of
            // 2 bytes repeated 11 times moves the offset by 22.
            offset = static_cast<std::uint16_t>(offset + f.size * f.count);
            fields.push_back(f);
            ++rd.field_count;
        }
        // After the last field the running offset is the source size of the record, the step by
        // which cvt_records advances.
        rd.record_size = offset;
        return rd;
    }
};

const Tables& tables() {
    // Built on the first call and constant from then on, so pointers into the tables stay valid
    // once handed out.
    static const Tables t;
    return t;
}

// Maps a text converter's failure to the library's code.
std::int32_t text_failure(int result) {
    // Results without a case of their own, -2 for instance, become -905.
    switch (result) {
        case -1: return -903;
        case -3: return -116;
        case -4: return -401;
        default: return -905;
    }
}

// Text-field kinds handed to the converters.
enum class TextKind { kSingle, kDouble, kMixed };

// Chooses one converter from the level pair, then runs it item by item. The outputs are packed
// without gaps, so three items of 4 bytes that grow to 6 start at 0, 6 and 12 in dst.
std::int32_t cvt_field(TextKind kind, const unsigned char* src, std::uint16_t item_length,
                       unsigned char* dst, std::uint32_t capacity, std::uint16_t* total_out,
                       std::uint16_t count, ConversionParameters* params, FormError* /*error*/) {
    // The source level sits above the low three bits and the target level in them. A pair of 28
    // gives 28 >> 3 = 3 and 28 & 7 = 4, which selects euctosjis.
    const int source = params->level_pair >> 3;
    const int target = params->level_pair & 7;
    hostcode::Converter convert = nullptr;
    std::uint16_t mode = 0;
    bool touches_euc = false;
    if (source <= 2 && target == 3) {
        convert = hostcode::kvftoeuc;
        // The host level, 0 to 2, is passed on as mode 1 to 3. Conversions with no host side leave
        // the mode at 0.
        mode = static_cast<std::uint16_t>(source + 1);
        touches_euc = true;
    } else if (source <= 2 && target == 4) {
        convert = ebkvftosjis;
        mode = static_cast<std::uint16_t>(source + 1);
    } else if (source == 3 && target <= 2) {
        convert = hostcode::euctokvf;
        mode = static_cast<std::uint16_t>(target + 1);
        touches_euc = true;
    } else if (source == 3 && target == 4) {
        convert = hostcode::euctosjis;
        touches_euc = true;
    } else if (source == 4 && target <= 2) {
        convert = hostcode::sjistokvf;
        mode = static_cast<std::uint16_t>(target + 1);
    } else if (source == 4 && target == 3) {
        convert = hostcode::sjistoeuc;
        touches_euc = true;
    } else {
        // Pairs inside the host family and pairs of equal levels end here, even when count is 0.
        return -901;
    }
    // Mixed text is announced as 0x13 when EUC is on either side and as 3 otherwise. The single
    // and double kinds do not depend on the pair.
    std::uint8_t kind_byte = kind == TextKind::kSingle ? 1 : kind == TextKind::kDouble ? 2
                             : touches_euc                ? 0x13
                                                          : 3;
    std::int32_t flags = 0;
    std::uint32_t total = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Cannot wrap: each accepted item wrote no more than the room it was given, so total never
        // passes capacity.
        const std::uint32_t room = capacity - total;
        std::int32_t written = 0;
        // The source moves by the fixed item length while the destination moves by what was
        // written. One item is offered at most 2048 bytes of output.
        const int r = convert(src + std::size_t{i} * item_length, item_length, dst + total,
                              static_cast<std::int32_t>(room < 2048 ? room : 2048), &written,
                              mode, kind_byte, params->sb_substitute, params->db_substitute,
                              params->option_byte);
        // Items converted before a failure remain in dst, but total_out is left untouched, so the
        // caller must not use the output.
        if (r < 0) return text_failure(r);
        if (written < 0 || static_cast<std::uint32_t>(written) > room) return -903;
        total += static_cast<std::uint32_t>(written);
        // The total is reported in 16 bits, so a longer result is an error instead of a truncated
        // length.
        if (total > 0xFFFF) return -903;
        flags |= r;
    }
    if (total_out) *total_out = static_cast<std::uint16_t>(total);
    return flags;
}

}  // namespace

const FieldDesc* field_desc_table() { return tables().fields.data(); }
// Indexed by desc number, with the newer desc 41 in the additional last element.
const RecordDesc* record_desc_table() { return tables().records; }

const RecordDesc* record_desc(int desc, std::uint8_t generation) {
    // Rejects 0 as well as numbers past 83, so callers that take a desc from data must test for
    // null.
    if (desc <= 0 || desc >= kRecordDescs) return nullptr;
    if (desc == 41 && generation != 0) return &tables().records[kDesc41NewerIndex];
    return &tables().records[desc];
}

// Both bytes are read before either is written, so src and dst may be the same place. With keep 0
// the bytes 12 34 become 34 12.
int swap16(const unsigned char* src, unsigned char* dst, int keep) {
    const unsigned char a = src[0], b = src[1];
    dst[0] = keep ? a : b;
    dst[1] = keep ? b : a;
    return 0;
}

int swap32(const unsigned char* src, unsigned char* dst, int keep) {
    unsigned char v[4];
    // The copy lets the number be reversed in place, since dst is written only after all four
    // bytes are saved.
    std::memcpy(v, src, 4);
    for (int i = 0; i < 4; ++i) dst[i] = keep ? v[i] : v[3 - i];
    return 0;
}

namespace {

// A digit or signed last byte of a zoned field: digit 0..9 and sign
// (0 none, 1 positive, -1 negative); false for any other byte.
bool decode_zoned(std::uint8_t type, unsigned char b, bool last, int* digit, int* sign) {
    *sign = 0;
    // For types 1 and 2 the low half of the byte is the digit and the high half tells whether a
    // sign is attached.
    const unsigned char lo = b & 0x0F;
    if (type == 1) {
        // An unsigned digit is accepted at every position, the last included, and leaves the sign
        // at 0.
        if (b >= 0xF0 && b <= 0xF9) return *digit = lo, true;
        // Only the last byte may carry a sign. For type 1, 0xD5 there gives digit 5 with sign -1,
        // while 0xCA fails because its low half exceeds 9.
        if (!last || lo > 9) return false;
        if ((b & 0xF0) == 0xC0) return *digit = lo, *sign = 1, true;
        if ((b & 0xF0) == 0xD0) return *digit = lo, *sign = -1, true;
        return false;
    }
    if (b >= 0x30 && b <= 0x39) return *digit = lo, true;
    if (!last) return false;
    // Type 2 keeps the digit in the low half too: 0x43 is 3 with a plus and 0x53 is 3 with a
    // minus.
    if (type == 2) {
        if (lo > 9) return false;
        if ((b & 0xF0) == 0x40) return *digit = lo, *sign = 1, true;
        if ((b & 0xF0) == 0x50) return *digit = lo, *sign = -1, true;
        return false;
    }
    if (b == '{') return *digit = 0, *sign = 1, true;
    if (b == '}') return *digit = 0, *sign = -1, true;
    if (b >= 'A' && b <= 'I') return *digit = b - 0x40, *sign = 1, true;
    if (b >= 'J' && b <= 'R') return *digit = b - 0x49, *sign = -1, true;
    return false;
}

// The inverse of decode_zoned for a digit of 0 to 9. A type 1 byte 0xD5, decoded to 5 and -1,
// becomes 0x49 + 5 = 0x4E, the letter N, in type 3.
unsigned char encode_zoned(std::uint8_t type, int digit, int sign) {
    if (sign == 0) return static_cast<unsigned char>((type == 1 ? 0xF0 : 0x30) + digit);
    if (type == 1) return static_cast<unsigned char>((sign > 0 ? 0xC0 : 0xD0) + digit);
    if (type == 2) return static_cast<unsigned char>((sign > 0 ? 0x40 : 0x50) + digit);
    // Zero needs its own characters: 0x49 + 0 would be the letter I, which already means +9.
    if (digit == 0) return sign > 0 ? '{' : '}';
    return static_cast<unsigned char>((sign > 0 ? 0x40 : 0x49) + digit);
}

}  // namespace

// The field keeps its size. zoned_status reports what was found: 0 for a field starting with a
// zero byte, 1 for a blank one, 2 for a converted or copied one.
std::int32_t cvt_zoned(const unsigned char* src, unsigned char* dst, std::uint16_t size,
                       ConversionParameters* params, FormError* /*error*/) {
    const std::uint8_t from = params->source_code_type;
    const std::uint8_t to = params->target_code_type;
    // Checked before the size, so a wrong code type is reported even for an empty field.
    if (from < 1 || from > 3 || to < 1 || to > 3) return -903;
    // An empty field succeeds and leaves zoned_status as the previous field set it.
    if (size == 0) return 0;
    // With equal types the bytes are moved without a digit check, so invalid digits pass through
    // here.
    if (from == to) {
        std::memmove(dst, src, size);
        params->zoned_status = 2;
        return 0;
    }
    // The first byte alone decides this case and the blank one below. The other source bytes are
    // not looked at, and the whole target is filled.
    if (src[0] == 0x00) {
        std::memset(dst, 0x00, size);
        params->zoned_status = 0;
        return 0;
    }
    if (src[0] == (from == 1 ? 0x40 : 0x20)) {
        std::memset(dst, to == 1 ? 0x40 : 0x20, size);
        params->zoned_status = 1;
        return 0;
    }
    // Check the whole field first, so that a failure writes nothing.
    unsigned char out[256];
    std::vector<unsigned char> big;
    unsigned char* o = out;
    // Fields up to 256 bytes use the stack buffer; longer ones, up to the 16-bit size limit, use
    // the vector.
    if (size > sizeof out) {
        big.resize(size);
        o = big.data();
    }
    for (std::uint16_t i = 0; i < size; ++i) {
        int digit = 0, sign = 0;
        if (!decode_zoned(from, src[i], i + 1 == size, &digit, &sign)) return -903;
        o[i] = encode_zoned(to, digit, sign);
    }
    // Reached only when every byte was decoded. Because the result was built apart from dst, src
    // and dst may overlap.
    std::memcpy(dst, o, size);
    params->zoned_status = 2;
    return 0;
}

std::int32_t cvt_field_sb(const unsigned char* src, std::uint16_t item_length, unsigned char* dst,
                          std::uint32_t capacity, std::uint16_t* total_out, std::uint16_t count,
                          ConversionParameters* params, FormError* error) {
    return cvt_field(TextKind::kSingle, src, item_length, dst, capacity, total_out, count, params,
                     error);
}

std::int32_t cvt_field_db(const unsigned char* src, std::uint16_t item_length, unsigned char* dst,
                          std::uint32_t capacity, std::uint16_t* total_out, std::uint16_t count,
                          ConversionParameters* params, FormError* error) {
    return cvt_field(TextKind::kDouble, src, item_length, dst, capacity, total_out, count, params,
                     error);
}

std::int32_t cvt_field_mixed(const unsigned char* src, std::uint16_t item_length,
                             unsigned char* dst, std::uint32_t capacity, std::uint16_t* total_out,
                             std::uint16_t count, ConversionParameters* params, FormError* error) {
    return cvt_field(TextKind::kMixed, src, item_length, dst, capacity, total_out, count, params,
                     error);
}

// Walks the fields in order, gathering neighbours that need no conversion into one run and copying
// it before the next converted field. For desc 14 with only the N16 bit in the mask, the first two
// bytes form a run and the number is then swapped.
std::int32_t cvt_record(const unsigned char* src, unsigned char* dst, std::uint32_t capacity,
                        int field_count, const FieldDesc* fields, ConversionParameters* params,
                        FormError* error) {
    std::uint32_t out = 0;
    const unsigned char* run = nullptr;
    std::uint32_t run_length = 0;
    std::int32_t flags = 0;

    auto flush = [&]() {
        if (run_length == 0) return true;
        // out never exceeds capacity, so the subtraction cannot wrap. This keeps the comparison
        // sound for long runs.
        if (run_length > capacity - out) return false;
        std::memmove(dst + out, run, run_length);
        out += run_length;
        run = nullptr;
        run_length = 0;
        return true;
    };

    for (int i = 0; i < field_count; ++i) {
        const FieldDesc& f = fields[i];
        // Counts source bytes. For text the output may be longer or shorter, which moves the
        // fields that follow.
        const std::uint32_t bytes = std::uint32_t{f.size} * f.count;
        if ((f.kind & params->kind_mask) == 0) {
            // Only the first field of a run sets its start. The next ones lie directly behind it
            // in the source, so growing the length is enough.
            if (run_length == 0) run = src;
            run_length += bytes;
            src += bytes;
            continue;
        }
        // The pending run precedes this field, so it has to be written before out is used as the
        // field's target.
        if (!flush()) return record_error(-903, error);
        // The kind values are ordered: those below kFieldSingle are numbers that keep their
        // length, the ones from there on are text that may change it.
        if (f.kind < kFieldSingle) {
            if (f.kind != kFieldZoned && f.kind != kFieldN32 && f.kind != kFieldN16)
                return record_error(-901, error);
            // The whole repeated field is checked once, so the element loop needs no test of its
            // own.
            if (bytes > capacity - out) return record_error(-903, error);
            for (std::uint16_t e = 0; e < f.count; ++e) {
                const unsigned char* s = src + std::size_t{e} * f.size;
                unsigned char* d = dst + out + std::size_t{e} * f.size;
                if (f.kind == kFieldZoned) {
                    // With several zoned elements, zoned_status ends up describing the last one
                    // converted.
                    const std::int32_t r = cvt_zoned(s, d, f.size, params, error);
                    if (r < 0) return record_error(r, error);
                } else if (f.kind == kFieldN32) {
                    swap32(s, d, 0);
                } else {
                    swap16(s, d, 0);
                }
            }
            out += bytes;
        } else {
            std::uint16_t written = 0;
            std::int32_t r;
            if (f.kind == kFieldSingle)
                r = cvt_field_sb(src, f.size, dst + out, capacity - out, &written, f.count,
                                 params, error);
            else if (f.kind == kFieldDouble)
                r = cvt_field_db(src, f.size, dst + out, capacity - out, &written, f.count,
                                 params, error);
            else if (f.kind == kFieldMixed)
                r = cvt_field_mixed(src, f.size, dst + out, capacity - out, &written, f.count,
                                    params, error);
            else
                return record_error(-901, error);
            if (r < 0) return record_error(r, error);
            flags |= r;
            out += written;
        }
        src += bytes;
    }
    // A layout that ends in unconverted fields still has its last run pending here.
    if (!flush()) return record_error(-903, error);
    if (out > 0xFFFF) return record_error(-903, error);
    params->output_length = static_cast<std::uint16_t>(out);
    return flags;
}

// Source records lie record_size apart, while outputs are packed by their converted lengths. A
// count of 0 succeeds with an output length of 0.
std::int32_t cvt_records(const unsigned char* src, unsigned char* dst, std::uint32_t capacity,
                         const RecordDesc* desc, int desc_number, ConversionParameters* params,
                         FormError* error) {
    const FieldDesc* fields = field_desc_table() + desc->first_field;
    const int source_level = params->level_pair >> 3;
    const int target_level = params->level_pair & 7;
    // Desc 74 carries a two-byte code at 22 that is text when the record's
    // byte 9 names a host variant and the conversion leaves the host family.
    const bool fix74 = desc_number == 74 && source_level != target_level &&
                       !(source_level <= 2 && target_level <= 2);
    std::uint32_t out = 0;
    std::int32_t flags = 0;
    for (std::uint16_t n = 0; n < desc->count; ++n) {
        const std::int32_t r = cvt_record(src, dst + out, capacity - out, desc->field_count,
                                          fields, params, error);
        if (r < 0) return r;
        flags |= r;
        unsigned char* record = dst + out;
        const std::uint16_t length = params->output_length;
        // The length test makes bytes 22 and 23 present before they are touched. In layout 74 they
        // are the final N16, and byte 9 lies in an opaque pair.
        if (fix74 && length >= 24 && (record[9] & 0x0F) <= 2) {
            unsigned char text[2048];
            std::uint16_t written = 0;
            // Converts into a local buffer, so the two bytes are not overwritten while being read
            // and the length can be checked before the record changes.
            const std::int32_t t = cvt_field_sb(record + 22, 2, text, sizeof text, &written, 1,
                                                params, error);
            if (t < 0) return record_error(t, error);
            // The code keeps its two bytes: a text that changes length has no
            // place in the record.
            if (written != 2) return record_error(-903, error);
            std::memcpy(record + 22, text, 2);
            flags |= t;
        }
        out += length;
        src += desc->record_size;
    }
    // Single records were checked by cvt_record, but their sum must fit the 16-bit output length
    // as well.
    if (out > 0xFFFF) return record_error(-903, error);
    params->output_length = static_cast<std::uint16_t>(out);
    return flags;
}

}  // namespace formdesc
