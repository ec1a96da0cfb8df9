#include "ffd.h"
namespace ffd {
int convert_new(FfdFileBlock*, bool) {
    return 1;
}
}  // namespace ffd
