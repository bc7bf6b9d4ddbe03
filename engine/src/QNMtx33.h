// 3x3 matrices: the engine's 2D affine transforms.
//
// Stored row by row, m[row][column]. Points are columns multiplied on the
// right, so the translation is the third column and A*B applies B first.
// Positive angles turn counter-clockwise (y up). Results come back through the
// first argument; row and column indices (0..2) are not checked.
#ifndef QN_MTX33_H
#define QN_MTX33_H

#include "QNTypes.h"
#include "QNMath.h"

QN_C_BEGIN

typedef struct QNMtx33 {
  f32 m[3][3];
} QNMtx33;

void QNMtx33Identity(QNMtx33* pResult);
// pResult may be pMtx (swaps in place).
void QNMtx33Transpose(QNMtx33* pResult, const QNMtx33* pMtx);
// Returns the determinant, or 0 without touching pResult when its magnitude
// is below 0.00001. pResult may be pMtx.
f32 QNMtx33Inverse(QNMtx33* pResult, const QNMtx33* pMtx);
// Inverse then transpose; for a singular matrix the old pResult is transposed.
void QNMtx33InvTranspose(QNMtx33* pResult, const QNMtx33* pMtx);
// pResult = pMtx0 * pMtx1; pResult may be either input.
void QNMtx33Concat(QNMtx33* pResult, const QNMtx33* pMtx0, const QNMtx33* pMtx1);
// Does nothing; kept for the interface.
void QNMtx33Orthogonalize(QNMtx33* pResult, const QNMtx33* pMtx);
f32 QNMtx33Determinant(const QNMtx33* pMtx);

// Column / row index of (x, y); the third element becomes 1 for index 2 and
// 0 otherwise.
void QNMtx33SetCol(QNMtx33* pResult, u32 index, const QNVec2* pVec);
void QNMtx33SetRow(QNMtx33* pResult, u32 index, const QNVec2* pVec);
void QNMtx33GetCol(QNVec2* pResult, const QNMtx33* pMtx, u32 index);
void QNMtx33GetRow(QNVec2* pResult, const QNMtx33* pMtx, u32 index);

void QNMtx33Trans(QNMtx33* pResult, f32 x, f32 y);
// Adds (x, y) to the translation column of pMtx.
void QNMtx33TransApply(QNMtx33* pResult, const QNMtx33* pMtx, f32 x, f32 y);
void QNMtx33Scale(QNMtx33* pResult, f32 x, f32 y);
// Scale matrix times pMtx: rows 0 and 1 scaled by x and y.
void QNMtx33ScaleApply(QNMtx33* pResult, const QNMtx33* pMtx, f32 x, f32 y);
void QNMtx33Rot(QNMtx33* pResult, f32 angle);
// Uses 3.1415 for pi, so 180 degrees is not exactly QNMtx33Rot(pi).
void QNMtx33RotDeg(QNMtx33* pResult, f32 degrees);

// Full affine transform of a point; pResult may be pVec.
void QNMtx33MultVec(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec);
void QNMtx33MultVecArray(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec, u32 count);
// Scale and rotation only (directions); the translation is ignored.
void QNMtx33MultVecSR(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec);
void QNMtx33MultVecArraySR(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec, u32 count);

QN_C_END

#endif
