/*
 * Reads, upgrades and writes the binary format file: a header, a directory with one entry per
 * level, and for each filled level a block of column records, each followed by its parts. Open
 * converts an old file first, then decodes the requested level and keeps the others as raw bytes.
 * Changes are made in memory. Save lays out the blocks again, writes the directory that points to
 * them and replaces the file by a rename, for which the file held since Open must be released.
 */
#include "testfill/fmtfile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/syserror.h"

namespace testfill {
namespace {

constexpr std::size_t kOldColumnSize = 388;
constexpr std::size_t kOldColumnFields = 380;  // bytes carried over from an old column
constexpr std::size_t kItemFields = 588;        // bytes carried over from an old item

bool NotFound(std::uint32_t error) { return error == 2 || error == 3; }

// All 24 bytes are compared, with the wanted text padded by zeros, so stray bytes after the
// identifier make it differ. The identifier must not be longer than 24 characters.
bool SameIdentifier(const FmtHeader& header, const char* id) {
    char want[24] = {};
    std::memcpy(want, id, std::strlen(id));
    return std::memcmp(header.data(), want, 24) == 0;
}

void SetIdentifier(FmtHeader& header, const char* id) { header.set_text(0, 24, id); }

// Keeps a text field only up to its NUL, as a converted record must.
template <std::size_t N>
void CleanText(Record<N>& r, std::size_t offset, std::size_t size) {
    r.set_text(offset, size, r.text(offset, size));
}

std::string CurrentTextOf(const FmtItemRecord& r) {
    int kind = r.i32(item::kKind);
    if (kind == item::kFixedPart) return r.text(item::kFixedText, 132);
    std::string start = r.text(item::kStartText, 132);
    long keep = r.i32(item::kLength);
    // A national part counts its length in characters of two bytes, so the number of bytes to keep
    // is twice that.
    if (kind == item::kNationalPart) keep *= 2;
    if (keep < 0) keep = 0;
    // The end of the start text is kept: "00012345" with length 3 gives "345". A text shorter than
    // the length stays whole.
    if (static_cast<std::size_t>(keep) < start.size()) start.erase(0, start.size() - keep);
    return start;
}

// Whether a part read from the file holds what generating it needs, so that
// a damaged file fails on reading instead of in the generator: a numeric
// part is built from 18 digits, a point before its decimals (when they fit
// the digits) and a sign, so its length stays within them; a letter part's
// start text holds the characters that carry its value (the last 5
// letters, or 4 national ones); the text a date, time or time stamp starts
// from holds every field the system kinds 2 and 3 write apart ("YYMMDD" at
// least, "HHMMSS", "YYYYMMDD HHMMSS").
bool SoundPart(const FmtItemRecord& r) {
    const int length = r.i32(item::kLength);
    const int start = static_cast<int>(r.text(item::kStartText, 132).size());
    const std::size_t current = CurrentTextOf(r).size();
    switch (r.i32(item::kKind)) {
        case 906:
        case 907:
        case 1002:
            // An empty text passes; only one that is present but too short to hold its fields is
            // refused.
            return current == 0 || current >= 6;
        case 1003:
            return current == 0 || current >= 15;
        case 900:
        case 901:
        case 902:
        case 903: {
            const int decimals = r.i32(item::kDecDigits);
            const bool point = decimals > 0 && decimals <= 18;
            // The limit is 18 digits and a sign, 19 in all, or 20 when a point is added for 1 to
            // 18 decimals.
            return length >= 1 && length <= 19 + (point ? 1 : 0);
        }
        case 904:
        case 908:
            // A length of 3 needs 3 start characters, while a length of 8 needs only 5.
            return length >= 1 && start >= std::min(length, 5);
        case item::kNationalPart:
            return length >= 1 && start >= 2 * std::min(length, 4);
        default:
            return true;
    }
}

}  // namespace

// Error 112 is the full disk on Windows. This has to be called before another system call replaces
// the last error; give_up(WriteFailure()) keeps that order because the argument is evaluated
// before the files are closed.
int WriteFailure() { return plat::last_error() == 112 ? -27 : -26; }

ClFmtFile::~ClFmtFile() { CloseHeld(); }

void ClFmtFile::SetFileNames(std::string path, std::string work_folder) {
    path_ = std::move(path);
    work_folder_ = std::move(work_folder);
}

void ClFmtFile::CloseHeld() {
    held_.close();
    holding_ = false;
}

// The levels own their columns and parts, so pointers obtained from GetCurrentLevel, GetColumn or
// GetItem are no longer valid after this.
void ClFmtFile::FreeLevels() {
    levels_.clear();
    selected_ = -1;
}

// Drops what was read so far, so a failed Open leaves no half-filled level for later calls to
// find.
int ClFmtFile::FailOpen(int code) {
    CloseHeld();
    FreeLevels();
    return code;
}

// The level is only appended; the caller sets selected_ itself.
void ClFmtFile::NewLevel(int level, int record_count, int system_kind) {
    auto lvl = std::make_unique<ClFmtLvlInf>();
    lvl->directory.set_i32(0, level);
    lvl->directory.set_i32(8, record_count);
    lvl->system_kind = system_kind;
    levels_.push_back(std::move(lvl));
}

ClFmtLvlInf* ClFmtFile::GetCurrentLevel() {
    if (selected_ < 0 || selected_ >= static_cast<int>(levels_.size())) return nullptr;
    return levels_[selected_].get();
}

ClFmtColInf* ClFmtFile::GetColumn(int number) {
    ClFmtLvlInf* lvl = GetCurrentLevel();
    if (!lvl) return nullptr;
    for (auto& c : lvl->columns)
        if (c->number() == number) return c.get();
    return nullptr;
}

// Parts are numbered from 1. An unknown column or a part number outside the list gives a null
// pointer.
ClFmtItemInf* ClFmtFile::GetItem(int column, int part) {
    ClFmtColInf* c = GetColumn(column);
    if (!c || part < 1 || part > static_cast<int>(c->items.size())) return nullptr;
    return c->items[part - 1].get();
}

// Returns the number of columns loaded for the level, 0 for a level that has no block yet, or a
// negative code. SetFileNames must have been called before.
int ClFmtFile::Open(int level, int /*column_count*/, int record_count, int system_kind) try {
    CloseHeld();
    FreeLevels();
    // This runs before held_ opens the path, because the conversion may replace that very file.
    if (int rc = ConvertOldVersion(system_kind); rc != 0) return rc;

    if (!held_.open_read(path_)) {
        // A missing file is no error: a new header and one level without columns are set up in
        // memory, and nothing reaches the disk before Save.
        if (!NotFound(plat::last_error())) return -2;
        header_.clear();
        SetIdentifier(header_, kFormatVersion);
        header_.set_i32(24, system_kind);
        header_.set_i32(28, system_kind == 3 ? 1 : 0);
        header_.set_i32(32, 1);
        NewLevel(level, record_count, system_kind);
        selected_ = 0;
        return 0;
    }
    if (!held_.read_exact(header_.data(), FmtHeader::kSize)) return FailOpen(-3);
    if (!SameIdentifier(header_, kFormatVersion)) return FailOpen(-5);
    if (header_.i32(24) != system_kind) return FailOpen(-57);

    // Counts and lengths are checked as they are read: a damaged file is a
    // read failure (-3), never a count the generator would trust.
    const int level_count = header_.i32(32);
    // The comparison below is made in 64 bits, so a huge level count cannot wrap around and slip
    // through.
    const std::int64_t file_size = held_.size();
    if (level_count < 0 ||
        std::int64_t{FmtHeader::kSize} + std::int64_t{FmtDirectory::kSize} * level_count >
            file_size)
        return FailOpen(-3);
    for (int i = 0; i < level_count; ++i) {
        auto lvl = std::make_unique<ClFmtLvlInf>();
        if (!held_.read_exact(lvl->directory.data(), FmtDirectory::kSize)) return FailOpen(-3);
        lvl->system_kind = system_kind;
        if (lvl->level() == level) {
            // The stored record count gives way to the one from the caller, for the requested
            // level only.
            lvl->directory.set_i32(8, record_count);
            selected_ = i;
        }
        levels_.push_back(std::move(lvl));
    }
    if (selected_ < 0) {
        NewLevel(level, record_count, system_kind);
        // The new level was appended, so its index equals the number of levels read.
        selected_ = level_count;
        if (level_count == 0) return 0;
    }

    holding_ = true;
    for (int i = 0; i < static_cast<int>(levels_.size()); ++i) {
        ClFmtLvlInf& lvl = *levels_[i];
        // A level without a block has nothing to read; the levels after it
        // may still have theirs, so it does not end the walk.
        if (lvl.offset() == 0) continue;
        // Offsets are stored in signed fields but used as unsigned, so positions from 2 GB up to 4
        // GB remain reachable.
        const std::uint32_t offset = static_cast<std::uint32_t>(lvl.offset());
        if (held_.seek(offset) != offset) return FailOpen(-4);
        if (i != selected_) {
            // Offset and size are unsigned: the block lies within the file.
            std::int64_t size = static_cast<std::uint32_t>(lvl.size());
            // Checked before room is made, so a damaged size cannot ask for more memory than the
            // file has bytes.
            if (offset + size > file_size) return FailOpen(-3);
            lvl.raw.assign(static_cast<std::size_t>(size), 0);
            if (size && !held_.read_exact(lvl.raw.data(), lvl.raw.size())) return FailOpen(-3);
            lvl.has_raw = true;
            continue;
        }
        if (lvl.column_count() < 0) return FailOpen(-3);
        // The column and part counts have no upper check of their own; one that is too large runs
        // into the end of the file and gives -3.
        for (int c = 0; c < lvl.column_count(); ++c) {
            auto column = std::make_unique<ClFmtColInf>();
            if (!held_.read_exact(column->record.data(), FmtColumnRecord::kSize)) return FailOpen(-3);
            column->state = ClFmtColInf::kLoaded;
            column->system_kind = system_kind;
            if (column->record.i32(col::kItemCount) < 0) return FailOpen(-3);
            for (int k = 0; k < column->record.i32(col::kItemCount); ++k) {
                auto part = std::make_unique<ClFmtItemInf>();
                if (!held_.read_exact(part->record.data(), FmtItemRecord::kSize)) return FailOpen(-3);
                if (!SoundPart(part->record)) return FailOpen(-3);
                part->current_text = CurrentTextOf(part->record);
                column->items.push_back(std::move(part));
            }
            lvl.columns.push_back(std::move(column));
        }
    }
    ClFmtLvlInf* sel = GetCurrentLevel();
    return sel->offset() == 0 ? 0 : sel->column_count();
} catch (const std::bad_alloc&) {
    return FailOpen(-1);
}

// Returns 0 when there is no file, when it already has the current version and after a successful
// conversion. The old file is left unchanged until the final rename.
int ClFmtFile::ConvertOldVersion(int system_kind) try {
    plat::File in;
    if (!in.open_read(path_)) return NotFound(plat::last_error()) ? 0 : -2;
    const std::string work = path_ + ".w";
    plat::File out;
    // The work copy is created before the version is known; for a file that needs no conversion
    // give_up(0) deletes it again.
    if (!out.create(work)) return -2;
    auto give_up = [&](int code) {
        in.close();
        out.close();
        plat::delete_file(work);
        return code;
    };

    FmtHeader old_header;
    if (!in.read_exact(old_header.data(), FmtHeader::kSize)) return give_up(-3);
    if (SameIdentifier(old_header, kFormatVersion)) return give_up(0);
    if (!SameIdentifier(old_header, kFormatVersionOld)) return give_up(-5);
    if (old_header.i32(24) != system_kind) return give_up(-57);

    // The directory must fit the file before room is made for it.
    const int level_count = old_header.i32(32);
    if (level_count < 0 ||
        std::int64_t{FmtHeader::kSize} + std::int64_t{FmtDirectory::kSize} * level_count >
            in.size())
        return give_up(-3);
    FmtHeader header;
    SetIdentifier(header, kFormatVersion);
    header.set_i32(24, old_header.i32(24));
    header.set_i32(28, old_header.i32(28));
    header.set_i32(32, level_count);

    std::vector<FmtDirectory> dirs(static_cast<std::size_t>(level_count));
    for (auto& d : dirs) {
        FmtDirectory old;
        if (!in.read_exact(old.data(), FmtDirectory::kSize)) return give_up(-3);
        // The first 20 bytes hold the level, offset, record count, size and column count. Offset
        // and size are worked out anew below, since converted columns differ in size.
        std::memcpy(d.data(), old.data(), 20);
    }

    std::string blocks;
    // The first block starts right behind the directory.
    std::int64_t running = FmtHeader::kSize + FmtDirectory::kSize * std::int64_t(level_count);
    for (auto& d : dirs) {
        const int old_offset = d.i32(4);
        std::size_t before = blocks.size();
        // Each block is sought by its old offset, so the blocks may lie in any order in the old
        // file.
        if (old_offset != 0 && in.seek(static_cast<std::uint32_t>(old_offset)) != static_cast<std::uint32_t>(old_offset))
            return give_up(-3);
        for (int c = 0; old_offset != 0 && c < d.i32(16); ++c) {
            FmtColumnRecord column;
            if (!in.read_exact(column.data(), kOldColumnSize)) return give_up(-3);
            // The old column is read in full to reach the next record, but its last 8 bytes are
            // not carried over. They and the rest of the new record become zero.
            std::memset(column.data() + kOldColumnFields, 0, FmtColumnRecord::kSize - kOldColumnFields);
            CleanText(column, col::kIncrementText, 24);
            CleanText(column, col::kFormat, 256);
            blocks.append(column.data(), FmtColumnRecord::kSize);
            for (int k = 0; k < column.i32(col::kItemCount); ++k) {
                FmtItemRecord part;
                if (!in.read_exact(part.data(), FmtItemRecord::kSize)) return give_up(-3);
                std::memset(part.data() + kItemFields, 0, FmtItemRecord::kSize - kItemFields);
                CleanText(part, item::kFixedText, 132);
                CleanText(part, item::kStartText, 132);
                CleanText(part, item::kEndText, 132);
                blocks.append(part.data(), FmtItemRecord::kSize);
            }
        }
        const std::int64_t size = static_cast<std::int64_t>(blocks.size() - before);
        // A level without a block keeps offset 0, which Open takes as nothing to read. The others
        // follow each other without gaps: after a block of 1000 bytes the next offset is 1000
        // higher.
        d.set_i32(4, old_offset == 0 ? 0 : static_cast<std::int32_t>(running));
        d.set_i32(12, static_cast<std::int32_t>(size));
        running += size;
    }
    // The old file has to be closed before the rename at the end can replace it.
    in.close();

    bool ok = out.write(header.data(), FmtHeader::kSize);
    for (const auto& d : dirs) ok = ok && out.write(d.data(), FmtDirectory::kSize);
    ok = ok && out.write(blocks);
    ok = out.close() && ok;
    if (!ok) {
        int code = WriteFailure();
        plat::delete_file(work);
        return code;
    }
    // The converted copy replaces the old file in one rename; when that fails
    // both stay where they are.
    if (!plat::move_file(work, path_, true)) return -26;
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

// Returns -44 when nothing is left to save but a file exists, and -6 when there is no file either.
// The quotation value goes into the header.
int ClFmtFile::Save(int quotation) try {
    auto nothing_to_save = [&] { return plat::file_exists(path_) ? -44 : -6; };
    if (levels_.empty()) return nothing_to_save();

    work_path_ = plat::create_work_file(work_folder_, ".TMP", "LW");
    if (work_path_.empty()) return -2;
    plat::File out;
    if (!out.open(work_path_, plat::Access::kWrite, plat::Share::kDenyAll,
                  plat::Disposition::kCreateAlways)) {
        plat::delete_file(work_path_);
        return -2;
    }
    auto give_up = [&](int code) {
        out.close();
        plat::delete_file(work_path_);
        return code;
    };

    ClFmtLvlInf* sel = GetCurrentLevel();
    if (!sel) return give_up(-68);
    bool has_parts = false;
    for (const auto& c : sel->columns)
        if (!c->items.empty()) has_parts = true;
    if (!has_parts) {
        // A level in which no column has parts is removed from the file altogether. The erase
        // destroys the object sel points to, so sel is cleared, and the loop below then treats the
        // remaining levels as not selected.
        levels_.erase(levels_.begin() + selected_);
        selected_ = -1;
        sel = nullptr;
        if (levels_.empty()) return give_up(nothing_to_save());
    }

    const auto count = static_cast<std::int64_t>(levels_.size());
    header_.set_i32(32, static_cast<std::int32_t>(count));
    header_.set_i32(28, quotation);
    if (!out.write(header_.data(), FmtHeader::kSize)) return give_up(WriteFailure());
    // Room for the directory is skipped first, because the offsets and sizes it holds are known
    // only once the blocks are written.
    const std::int64_t first = FmtHeader::kSize + FmtDirectory::kSize * count;
    if (out.seek(FmtDirectory::kSize * count, plat::SeekFrom::kCurrent) != first) return give_up(-4);

    std::int64_t running = first;
    saved_columns_.clear();
    for (auto& lvl : levels_) {
        if (lvl.get() == sel) {
            lvl->directory.set_i32(4, static_cast<std::int32_t>(running));
            std::int64_t size = 0;
            int columns = 0;
            for (auto& c : lvl->columns) {
                // The number is noted before columns without parts are skipped, so
                // WriteResultControlFile lists those as well.
                if (call_mode == 1) saved_columns_.push_back(c->number());
                if (c->items.empty()) continue;
                // The stored count must match the parts that follow, as Open uses it to find the
                // next column.
                c->record.set_i32(col::kItemCount, static_cast<std::int32_t>(c->items.size()));
                if (!out.write(c->record.data(), FmtColumnRecord::kSize)) return give_up(WriteFailure());
                size += FmtColumnRecord::kSize;
                for (auto& part : c->items) {
                    if (!out.write(part->record.data(), FmtItemRecord::kSize))
                        return give_up(WriteFailure());
                    size += FmtItemRecord::kSize;
                }
                ++columns;
            }
            lvl->directory.set_i32(12, static_cast<std::int32_t>(size));
            // Counts only the columns written, which may be fewer than the level holds in memory.
            lvl->directory.set_i32(16, columns);
            running += size;
        } else if (lvl->has_raw) {
            // Only the offset changes; the size and column count in the directory stay as read,
            // because the block is copied byte for byte.
            lvl->directory.set_i32(4, static_cast<std::int32_t>(running));
            if (!lvl->raw.empty() && !out.write(lvl->raw.data(), lvl->raw.size()))
                return give_up(WriteFailure());
            running += static_cast<std::int64_t>(lvl->raw.size());
        } else {
            // A level that never had a block keeps none.
            lvl->directory.set_i32(4, 0);
            lvl->directory.set_i32(12, 0);
            lvl->directory.set_i32(16, 0);
        }
    }
    // Goes back to fill the gap left for the directory, now that its entries are complete.
    if (out.seek(FmtHeader::kSize) != FmtHeader::kSize) return give_up(-4);
    for (auto& lvl : levels_)
        if (!out.write(lvl->directory.data(), FmtDirectory::kSize)) return give_up(WriteFailure());
    // The result of close is checked too, since a write error may show up only there and the copy
    // must be complete before it replaces the file.
    if (!out.close()) return give_up(WriteFailure());

    // The complete work copy replaces the file in one rename; when the rename
    // fails the old file and the work copy both stay.
    CloseHeld();
    if (!plat::move_file(work_path_, path_, true)) return -26;
    return 0;
} catch (const std::bad_alloc&) {
    plat::delete_file(work_path_);
    return -1;
}

// The held file is closed before it is deleted. The levels in memory stay, and a missing file is
// simply ignored.
void ClFmtFile::DeleteFile() {
    if (!plat::file_exists(path_)) return;
    CloseHeld();
    plat::delete_file(path_);
}

}  // namespace testfill
