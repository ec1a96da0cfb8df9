/*
 * Loads the control file and the registry settings into ClColMain and writes the shorter control
 * file that carries only column numbers. ReadControlFile has to come first: it fills the header,
 * the items and the limits, and in call modes 1 and 2 gives fmt its file names.
 * WriteResultControlFile copies that header and takes the numbers that fmt gathered during Save,
 * so it belongs after a save. Failures come back as negative codes.
 */
#include "testfill/context.h"

#include <new>

#include "platform/files.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "testfill/messages.h"

namespace testfill {
namespace {

// ReadSettings writes the same number to the registry as text, so the two have to be changed
// together.
constexpr std::int64_t kDefaultSizeLimit = 10000000000LL;

// The decimal value of text, or -1 at the first character that is not a digit.
std::int64_t DecimalValue(const std::string& text) {
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // Stops while v * 10 + 9 still fits in 64 bits, so the multiplication below cannot
        // overflow.
        if (v > (INT64_MAX - 9) / 10) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// For kind 1 the decimals have a fixed upper bound of 11, for kind 2 the digits are the bound.
// With 5 digits and 7 decimals an item is valid for kind 1 and invalid for kind 2.
bool ItemValid(int system_kind, int digits, int decimals) {
    if (system_kind == 1) return decimals >= 0 && decimals < 12 && digits >= 0;
    if (system_kind == 2) return decimals >= 0 && decimals <= digits && digits >= 0;
    return true;
}

}  // namespace

// New items are appended to the list, and those read before a failure stay in it.
int ClColMain::ReadControlFile() try {
    plat::File in;
    if (!in.open_read(control_path)) return -2;
    if (!in.read_exact(header.data(), ControlHeader::kSize)) return -3;
    record_count = header.i32(ctl::kRecordCount);
    system_kind = header.i32(ctl::kSystemKind);
    format_count = header.i32(ctl::kFormatCount);
    level = header.i32(ctl::kLevel);
    item_count = header.i32(ctl::kItemCount);

    // The mode decides the record layout: modes 1 and 2 read full items, mode 3 the 4-byte numbers
    // in the layout WriteResultControlFile produces. Other modes read the header alone.
    if (call_mode == 1 || call_mode == 2) {
        invalid_names.clear();
        for (int i = 0; i < item_count; ++i) {
            ControlItem r;
            if (!in.read_exact(r.data(), ControlItem::kSize)) return -3;
            auto e = std::make_unique<ClLWCol>();
            e->number = r.i32(0);
            e->name = r.text(4, 64);
            e->description = r.text(68, 28);
            e->attribute = r.i32(96);
            // Attributes 1 to 3 count as signed whatever the record says.
            e->is_signed = (e->attribute >= 1 && e->attribute <= 3) ? 1 : r.i32(100);
            e->length = r.i32(104);
            e->digits = r.i32(108);
            const int decimals = r.i32(112);
            e->decimals = decimals > e->digits ? 0 : decimals;
            e->control = r.i32(116);
            e->null_allowed = r.i32(120);
            // The check gets the decimals as read, not e->decimals, which is already 0 when they
            // exceed the digits and would hide the error.
            if (!ItemValid(system_kind, e->digits, decimals)) {
                invalid_code = -75;
                // An invalid item is still added and the return value stays 0; callers learn of it
                // through invalid_code. A name that would take the list past 128 characters is
                // left out.
                if (invalid_names.size() + e->name.size() < 128) invalid_names += e->name + " ";
            }
            items.push_back(std::move(e));
        }
    } else if (call_mode == 3) {
        for (int i = 0; i < item_count; ++i) {
            Record<4> r;
            if (!in.read_exact(r.data(), 4)) return -3;
            auto e = std::make_unique<ClLWCol>();
            e->number = r.i32(0);
            items.push_back(std::move(e));
        }
    }
    in.close();
    ReadSettings();
    if (call_mode == 1 || call_mode == 2)
        fmt.SetFileNames(header.text(ctl::kFormatPath, ctl::kPathSize),
                         header.text(ctl::kWorkFolder, ctl::kPathSize));
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int ClColMain::WriteResultControlFile() {
    const std::string folder = header.text(ctl::kWorkFolder, ctl::kPathSize);
    const std::string path = plat::create_work_file(folder, ".TMP", "LW");
    if (path.empty()) return -2;
    // From here on control_path names the new file, even when a later write fails and the file is
    // deleted.
    control_path = path;
    plat::File out;
    if (!out.open(path, plat::Access::kWrite, plat::Share::kDenyWrite, plat::Disposition::kCreateAlways))
        return -2;
    const std::vector<int>& numbers = fmt.saved_columns();
    // The item count is changed in a copy, so the header in memory keeps the count of the file
    // that was read.
    ControlHeader h = header;
    h.set_i32(ctl::kItemCount, static_cast<std::int32_t>(numbers.size()));
    bool ok = out.write(h.data(), ControlHeader::kSize);
    for (int n : numbers) {
        Record<4> r;
        r.set_i32(0, n);
        ok = ok && out.write(r.data(), 4);
    }
    // close comes first in the expression so that it runs even after a failed write.
    ok = out.close() && ok;
    if (!ok) {
        // The error code is fetched before delete_file, which may replace the last system error.
        const int code = WriteFailure();
        plat::delete_file(path);
        return code;
    }
    return 0;
}

void ClColMain::GetMessageText(int code, std::string& text) const {
    MessageText(code, system_kind, text);
}

std::string ClColMain::RegistryPath() const {
    return "Software\\" + host_registry_key + "\\testfill";
}

// Returns -60 for a missing key or value, -62 for an empty one, -63 when the buffer is too small
// and -61 for other failures. The caller's value changes only on success.
int ClColMain::ReadRegistryValue(const std::string& name, std::string& value,
                                 std::size_t buffer_size) const {
    plat::RegKey key;
    plat::RegStatus s = plat::reg_open_key(plat::RegRoot::CurrentUser, RegistryPath(),
                                           plat::RegAccess::Read, key);
    if (s == plat::kRegNotFound) return -60;
    if (s != plat::kRegSuccess) return -61;
    std::string buffer(buffer_size, '\0');
    auto size = static_cast<std::uint32_t>(buffer_size);
    s = plat::reg_get_string(key, name, buffer.data(), &size);
    if (s == plat::kRegNotFound) return -60;
    if (s == plat::kRegMoreData) return -63;
    if (s != plat::kRegSuccess) return -61;
    // The size includes the closing NUL, so 1 means empty text, and one byte is left off the
    // result.
    if (size <= 1) return -62;
    value.assign(buffer.data(), size - 1);
    return 0;
}

int ClColMain::WriteRegistryValue(const std::string& name, const std::string& value) const {
    plat::RegKey key;
    if (plat::reg_create_key(plat::RegRoot::CurrentUser, RegistryPath(), key) != plat::kRegSuccess)
        return -61;
    return plat::reg_set_string(key, name, value) == plat::kRegSuccess ? 0 : -61;
}

// The defaults are set before each read, so they hold even when the registry can be neither read
// nor written. A missing or unusable value is written back as its default.
void ClColMain::ReadSettings() {
    std::string text;
    size_limit = kDefaultSizeLimit;
    if (ReadRegistryValue("CheckFileSizeMax", text) != 0) {
        WriteRegistryValue("CheckFileSizeMax", "10000000000");
    } else {
        std::int64_t v = DecimalValue(text);
        if (v < 0) {
            WriteRegistryValue("CheckFileSizeMax", "10000000000");
        } else if (v > 0) {
            size_limit = v;
        }
    }
    repeat_level_limit = 0;
    if (ReadRegistryValue("RepeatLevelNumMax", text) != 0) {
        WriteRegistryValue("RepeatLevelNumMax", "0");
    } else {
        std::int64_t v = DecimalValue(text);
        if (v < 0)
            WriteRegistryValue("RepeatLevelNumMax", "0");
        else
            repeat_level_limit = v;
    }
}

}  // namespace testfill
