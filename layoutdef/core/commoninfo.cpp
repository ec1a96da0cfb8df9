#include "commoninfo.h"

#include "platform/files.h"
#include "platform/syserror.h"

namespace hvl {

long CHVLCommonInfo::CheckFileSharing(const std::string& path, long mode) {
    plat::Access access = mode == 0   ? plat::Access::kRead
                          : mode == 1 ? plat::Access::kWrite
                                      : plat::Access::kReadWrite;
    plat::File file;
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
            return 4;
        case plat::kErrorAccessDenied:
            return 5;
        case plat::kErrorSharingViolation:
            return 11;
        default:
            return 1;
    }
}

std::string CHVLCommonInfo::GetFilePath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace hvl
