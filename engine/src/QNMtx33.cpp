/*
 * Implements the 3x3 affine helpers on row-major m[row][column]. Builders write whole matrices,
 * and the Apply variants fold a transform onto an existing one. Inverse and Concat compute into a
 * local temporary so the output may alias an input. MultVec treats a 2D point as (x, y, 1), while
 * the SR forms treat it as a direction and skip the third column.
 */
#include "QNMtx33.h"

#include <string.h>

// Matrices with a determinant of smaller magnitude count as singular.
#define QN_MTX33_SINGULAR_EPSILON 0.00001f

void QNMtx33Identity(QNMtx33* pResult) {
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) pResult->m[i][j] = (i == j) ? 1.0f : 0.0f;
}

void QNMtx33Transpose(QNMtx33* pResult, const QNMtx33* pMtx) {
  // In place, only the three pairs above the diagonal are swapped; swapping every pair would swap
  // each one back.
  if (pResult == pMtx) {
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = i + 1; j < 3; ++j) {
        f32 t = pResult->m[i][j];
        pResult->m[i][j] = pResult->m[j][i];
        pResult->m[j][i] = t;
      }
    return;
  }
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) pResult->m[i][j] = pMtx->m[j][i];
}

f32 QNMtx33Inverse(QNMtx33* pResult, const QNMtx33* pMtx) {
  const f32(*a)[3] = pMtx->m;
  // c00, c01 and c02 are the cofactors of row 0. They expand the determinant along that row and,
  // divided by det, become column 0 of the inverse, since the adjugate is the cofactor matrix
  // transposed.
  f32 c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  f32 c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  f32 c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  f32 det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;

  // Squaring covers both signs in one test. For example, det = -0.000005 gives 2.5e-11 < 1e-10, so
  // the function returns 0 and pResult is unchanged.
  if (det * det < QN_MTX33_SINGULAR_EPSILON * QN_MTX33_SINGULAR_EPSILON) return 0.0f;

  // Everything is read into the temporary before pResult (maybe pMtx) changes.
  QNMtx33 r;
  r.m[0][0] = c00 / det;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
  r.m[1][0] = c01 / det;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
  r.m[2][0] = c02 / det;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
  *pResult = r;
  return det;
}

void QNMtx33InvTranspose(QNMtx33* pResult, const QNMtx33* pMtx) {
  QNMtx33Inverse(pResult, pMtx);
  QNMtx33Transpose(pResult, pResult);
}

void QNMtx33Concat(QNMtx33* pResult, const QNMtx33* pMtx0, const QNMtx33* pMtx1) {
  // Built in a temporary so the result may be either input.
  QNMtx33 r;
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j)
      r.m[i][j] = pMtx0->m[i][0] * pMtx1->m[0][j] + pMtx0->m[i][1] * pMtx1->m[1][j] +
                  pMtx0->m[i][2] * pMtx1->m[2][j];
  *pResult = r;
}

void QNMtx33Orthogonalize(QNMtx33* pResult, const QNMtx33* pMtx) {
  (void)pResult;
  (void)pMtx;
}

f32 QNMtx33Determinant(const QNMtx33* pMtx) {
  const f32(*a)[3] = pMtx->m;
  // Same first-row cofactor expansion as QNMtx33Inverse, but with no singular test, so any value
  // and its sign come back.
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

void QNMtx33SetCol(QNMtx33* pResult, u32 index, const QNVec2* pVec) {
  pResult->m[0][index] = pVec->x;
  pResult->m[1][index] = pVec->y;
  // Column 2 gets 1 at the bottom so a translation set through it keeps the affine row (0, 0, 1);
  // columns 0 and 1 get 0.
  pResult->m[2][index] = (index == 2) ? 1.0f : 0.0f;
}

void QNMtx33SetRow(QNMtx33* pResult, u32 index, const QNVec2* pVec) {
  pResult->m[index][0] = pVec->x;
  pResult->m[index][1] = pVec->y;
  pResult->m[index][2] = (index == 2) ? 1.0f : 0.0f;
}

void QNMtx33GetCol(QNVec2* pResult, const QNMtx33* pMtx, u32 index) {
  pResult->x = pMtx->m[0][index];
  pResult->y = pMtx->m[1][index];
}

void QNMtx33GetRow(QNVec2* pResult, const QNMtx33* pMtx, u32 index) {
  pResult->x = pMtx->m[index][0];
  pResult->y = pMtx->m[index][1];
}

void QNMtx33Trans(QNMtx33* pResult, f32 x, f32 y) {
  QNMtx33Identity(pResult);
  pResult->m[0][2] = x;
  pResult->m[1][2] = y;
}

void QNMtx33TransApply(QNMtx33* pResult, const QNMtx33* pMtx, f32 x, f32 y) {
  // Adding to column 2 equals Trans(x, y) times pMtx when pMtx's bottom row is (0, 0, 1), so the
  // offset acts after pMtx.
  if (pResult != pMtx) *pResult = *pMtx;
  pResult->m[0][2] += x;
  pResult->m[1][2] += y;
}

void QNMtx33Scale(QNMtx33* pResult, f32 x, f32 y) {
  QNMtx33Identity(pResult);
  pResult->m[0][0] = x;
  pResult->m[1][1] = y;
}

void QNMtx33ScaleApply(QNMtx33* pResult, const QNMtx33* pMtx, f32 x, f32 y) {
  // Each entry of rows 0 and 1 reads only the same position of pMtx, so in-place use works; row 2
  // is unchanged and copied only when pResult differs.
  for (u32 j = 0; j < 3; ++j) {
    pResult->m[0][j] = x * pMtx->m[0][j];
    pResult->m[1][j] = y * pMtx->m[1][j];
  }
  if (pResult != pMtx) memcpy(pResult->m[2], pMtx->m[2], sizeof(pResult->m[2]));
}

void QNMtx33Rot(QNMtx33* pResult, f32 angle) {
  f32 s = QNSin(angle);
  f32 c = QNCos(angle);
  pResult->m[0][0] = c;
  pResult->m[0][1] = -s;
  pResult->m[0][2] = 0.0f;
  pResult->m[1][0] = s;
  pResult->m[1][1] = c;
  pResult->m[1][2] = 0.0f;
  pResult->m[2][0] = 0.0f;
  pResult->m[2][1] = 0.0f;
  pResult->m[2][2] = 1.0f;
}

void QNMtx33RotDeg(QNMtx33* pResult, f32 degrees) {
  // The engine's degree rotations have always used a four-decimal pi.
  QNMtx33Rot(pResult, degrees * 3.1415f / 180.0f);
}

void QNMtx33MultVec(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec) {
  // Reading x and y into locals is what lets pResult alias pVec; otherwise the y line would see
  // the new x.
  f32 x = pVec->x;
  f32 y = pVec->y;
  // The implied third coordinate 1 adds the translation column: after Trans(3, 4), (1, 1) becomes
  // (4, 5).
  pResult->x = pMtx->m[0][0] * x + pMtx->m[0][1] * y + pMtx->m[0][2];
  pResult->y = pMtx->m[1][0] * x + pMtx->m[1][1] * y + pMtx->m[1][2];
}

void QNMtx33MultVecArray(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec, u32 count) {
  // Element i only reads and writes index i, so pResult and pVec may be the same array.
  for (u32 i = 0; i < count; ++i) QNMtx33MultVec(pResult + i, pMtx, pVec + i);
}

void QNMtx33MultVecSR(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec) {
  f32 x = pVec->x;
  f32 y = pVec->y;
  pResult->x = pMtx->m[0][0] * x + pMtx->m[0][1] * y;
  pResult->y = pMtx->m[1][0] * x + pMtx->m[1][1] * y;
}

void QNMtx33MultVecArraySR(QNVec2* pResult, const QNMtx33* pMtx, const QNVec2* pVec, u32 count) {
  for (u32 i = 0; i < count; ++i) QNMtx33MultVecSR(pResult + i, pMtx, pVec + i);
}
