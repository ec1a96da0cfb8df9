/* Work-area library: memory areas handed out with a 32-bit handle and taken
 * back by handle and pointer. An area obtained through one library of the
 * suite may be returned through another. */
#ifndef AREAKEEP_AREAKEEP_H
#define AREAKEEP_AREAKEEP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define AREAKEEP_API __attribute__((visibility("default")))

/* Returns a zero-filled area of at least size bytes and stores its handle, or
 * returns null (handle 0) when the size is negative or no memory is left. */
AREAKEEP_API void* LKGetArea(int32_t size, int32_t* handle);

/* Returns an area: 0 on success; non-zero when the handle is unknown or does
 * not belong to that area (nothing is released then). */
AREAKEEP_API int32_t LKFreeArea(int32_t handle, void* area);

#ifdef __cplusplus
}
#endif

#endif
