/*
 * Tests whether a file can be opened exclusively, cuts the folder from a path, and appends records
 * to the COBOL and DTD output lists. The list builders pass a small fill function to Append, which
 * makes the record, fills it and moves it into the list. They share one allocation count, so a
 * limit set for one kind of record also counts the other.
 */
#include "commoninfo.h"

#include <new>

#include "platform/files.h"
#include "platform/syserror.h"

namespace hvl {

long CHVLCommonInfo::CheckFileSharing(const std::string& path, long mode) {
    plat::Access access = mode == 0   ? plat::Access::kRead
                          : mode == 1 ? plat::Access::kWrite
                                      : plat::Access::kReadWrite;
    plat::File file;
    // Opening with kOpenExisting keeps the test from creating a missing file, which is reported as
    // 2 instead.
    if (file.open(path, access, plat::Share::kDenyAll, plat::Disposition::kOpenExisting)) {
        file.close();
        return 0;
    }
    switch (plat::last_error()) {
        case plat::kErrorFileNotFound:
            return 2;
        case plat::kErrorPathNotFound:
            return 3;
        case plat::kErrorTooManyOpenFiles:
            // Running out of file handles has its own result, apart from the general 1.
            return 4;
        case plat::kErrorAccessDenied:
            return 5;
        case plat::kErrorSharingViolation:
            return 11;
        default:
            return 1;
    }
}

namespace {

int g_recordsBeforeFailure = -1;

template <class Record>
std::unique_ptr<Record> NewRecord() {
    // As a limit of 1 is used up by the first record, the second and all later ones fail until the
    // limit is set again.
    if (g_recordsBeforeFailure == 0) throw std::bad_alloc();
    if (g_recordsBeforeFailure > 0) --g_recordsBeforeFailure;
    return std::make_unique<Record>();
}

// Appends a record made by fill; on a memory failure the list is emptied.
template <class Record, class List, class Fill>
int Append(List& list, Fill fill) {
    // The try covers filling and appending as well, so running out of memory while copying a text
    // also empties the list. Records added by earlier calls are lost with it, and a caller that
    // gets 0 must start over.
    try {
        auto record = NewRecord<Record>();
        fill(*record);
        list.push_back(std::move(record));
        return 1;
    } catch (const std::bad_alloc&) {
        list.clear();
        return 0;
    }
}

}  // namespace

void CHVLCommonInfo::SetRecordAllocationLimit(int records) { g_recordsBeforeFailure = records; }

int CHVLCommonInfo::SetCobolCopyRepeatAttInf(long level, long repeat, const std::string& name,
                                             CobolCopyList& list) {
    return SetCobolCopyLayAttInf(level, repeat, name, "", "", 0, 0, 0, list);
}

int CHVLCommonInfo::SetCobolCopyLayAttInf(long level, long repeat, const std::string& name,
                                          const std::string& attribute, const std::string& sign,
                                          long length, long digits, long decimals,
                                          CobolCopyList& list) {
    return Append<CobolCopyRecord>(list, [&](CobolCopyRecord& r) {
        // The values follow the member order of the record, where sign comes before attribute; the
        // parameters have them the other way round.
        r = CobolCopyRecord{level, repeat, name, sign, attribute, length, digits, decimals};
    });
}

int CHVLCommonInfo::SetXmlTagDtdListInf(int kind, int leaf, long level,
                                        const std::string& element, const std::string& attribute,
                                        const std::string& tag,
                                        const std::vector<std::string>* children,
                                        XmlTagDtdList& list) {
    return Append<XmlTagDtdRecord>(list, [&](XmlTagDtdRecord& r) {
        r = XmlTagDtdRecord{kind, leaf, level, element, attribute, tag,
                            children ? *children : std::vector<std::string>{}};
    });
}

std::string CHVLCommonInfo::GetFilePath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // For "a/b.txt" the slash is at 1 and two characters are kept, "a/"; a path ending in "/"
    // comes back whole.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace hvl
