// Basic types and failure macros shared by every Quorin Engine module.
#ifndef QN_TYPES_H
#define QN_TYPES_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

typedef int8_t s8;
typedef uint8_t u8;
typedef int16_t s16;
typedef uint16_t u16;
typedef int32_t s32;
typedef uint32_t u32;
typedef int64_t s64;
typedef uint64_t u64;
typedef float f32;
typedef double f64;

// The engine exports a flat C interface: every QN function and global is
// declared inside these brackets so it keeps its plain name in the program's
// dynamic symbol table.
#ifdef __cplusplus
#define QN_C_BEGIN extern "C" {
#define QN_C_END }
#else
#define QN_C_BEGIN
#define QN_C_END
#endif

// Engine assertion: prints the report and ends the process with exit code 1.
#define QN_ASSERT_MESG(x, msg)                                                      \
  do {                                                                              \
    if (!(x)) {                                                                     \
      printf("QN_ASSERT_MESG: %s\nLine: %d\nFunc: %s\nFile: %s\n", #x, __LINE__,    \
             __func__, __FILE__);                                                   \
      printf("Mesg: %s", msg);                                                      \
      printf("\n");                                                                 \
      fflush(stdout);                                                               \
      exit(1);                                                                      \
    }                                                                               \
  } while (0)

#define QN_ASSERT(x) QN_ASSERT_MESG(x, "")

// Fatal engine error: prints "QN_FATAL_ERROR: " and the message (no line feed
// is added) and ends the process with exit code 1.
#define QN_FATAL_ERROR(...)           \
  do {                                \
    printf("QN_FATAL_ERROR: ");       \
    printf(__VA_ARGS__);              \
    fflush(stdout);                   \
    exit(1);                          \
  } while (0)

#endif
