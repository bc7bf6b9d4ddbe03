// PNG files through libpng.
#ifndef QN_PLATFORM_IMAGE_H
#define QN_PLATFORM_IMAGE_H

#include <stddef.h>

#include "QNTypes.h"

// Decodes any PNG (grey, RGB, palette, with or without alpha, 8 or 16 bits)
// into 8-bit RGBA (GL's own byte order, so uploads copy without a swizzle)
// with straight (not premultiplied) alpha, top row first.
// On success returns 1 and a malloc'ed buffer the caller frees; on failure
// returns 0 with the decoder's reason in reason.
int QNPlatformDecodePngRGBA(const char* path, u8** pixels, s32* width, s32* height,
                            char* reason, size_t reasonSize);

// The largest width and height a decoder accepts; a file declaring more is
// refused from its header, before any pixel is decoded or any memory is
// taken for them. Until the renderer sets its own limit (the largest
// texture GL holds) it is QN_IMAGE_MAX_SIDE. Safe to call while files
// decode ahead.
#define QN_IMAGE_MAX_SIDE 16384
void QNPlatformDecodeSetMaxSide(s32 side);

// The reason for a refused size: "W x H pixels is larger than ...".
void QNPlatformImageTooLarge(u32 width, u32 height, char* reason, size_t reasonSize);

// Starts decoding these files (in this order) on worker threads; each later
// QNPlatformDecodePngRGBA of one of them takes its result instead of
// decoding again, with the same outcome and reason. A path listed n times
// serves n calls. Decoding ahead never prints and never fails by itself.
// Only the first `now` paths are decoded at once; the workers begin the
// rest, at a lower priority, after QNPlatformDecodeAheadResume.
void QNPlatformDecodeAhead(const char* const* paths, int count, int now);
// Lets the workers on to the files after the first `now` (no-op after the first call).
void QNPlatformDecodeAheadResume(void);
// 1 when path is queued ahead and not yet taken as often as it was listed.
int QNPlatformDecodeAheadHas(const char* path);
// 1 when path is queued ahead and its decoded result is waiting (taking it
// would not wait for a worker).
int QNPlatformDecodeAheadReady(const char* path);
// Stops the workers (a file in hand is given up) and frees what no call took.
void QNPlatformDecodeAheadEnd(void);

// Writes 8-bit RGBA rows (rowStride bytes apart, negative to walk upward
// from the given first row) as a PNG. 1 on success, else 0 and the reason.
int QNPlatformWritePngRGBA(const char* path, const u8* firstRow, s32 width, s32 height,
                           s32 rowStride, char* reason, size_t reasonSize);

#endif
