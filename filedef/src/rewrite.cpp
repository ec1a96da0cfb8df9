#include "ffd.h"
namespace ffd {
int rewrite(FfdFileBlock*, unsigned char*) {
    return -3;
}
int work_fill(FfdFileBlock*) {
    return 0;
}
void work_close(FfdFileBlock* b) {
    b->workFileHandle = 0;
}
}  // namespace ffd
