// sort_side LIBRARY IN OUT: the sort library (loaded by name, as the editor
// loads it) sorting the file of slots IN (20-byte header, 200 bytes of
// record) by the record's first 10 bytes into OUT, as a whole process for
// sort_bench. Exit code 0 on success, 1 when the library cannot be loaded,
// else the sort's own result.
#include <dlfcn.h>

#include <cstdio>

#include "sortlib/sortlib.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sort_side LIBRARY IN OUT\n");
        return 1;
    }
    void* lib = dlopen(argv[1], RTLD_NOW);
    if (!lib) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    auto open = reinterpret_cast<sortlib::OpenFunction>(dlsym(lib, "bsrtopen"));
    auto close = reinterpret_cast<sortlib::CloseFunction>(dlsym(lib, "bsrtclse"));
    if (!open || !close) return 1;
    unsigned char handle[sortlib::kHandleAreaSize] = {}, record[sortlib::kRecordBlockSize];
    unsigned char result[sortlib::kResultBlockSize] = {}, options[sortlib::kOptionBlockSize] = {};
    sortlib::FillRecordBlock(record, 220);
    sortlib::KeyBlock key{1, 20, 10, sortlib::kKeyBytes, sortlib::kAscending, {}};
    sortlib::InputFiles inputs{1, 0, {argv[2]}};
    sortlib::FileDescriptor files{&inputs, argv[3], {}};
    const int rc = open(sortlib::kCallCode, handle, record, result, &key, &files, options);
    close(sortlib::kCallCode, handle, record, result);
    return rc;
}
