/*
 * Implements four-component vectors and points and a 4x4 float matrix stored as m[row][column],
 * plus builders for scale, translation, rotation, view and projection matrices. A matrix
 * multiplies a Vector4 or Point4 held as a column on its right, so in A * B applied to a point, B
 * acts first. Points default to w = 1 and vectors to w = 0; subtracting two points gives a vector,
 * and adding a w = 0 vector to a point keeps its w. Every equality test compares components with
 * the fixed tolerance QN_MATH4_EPSILON.
 */
#include "QNMath4.h"

#include <math.h>
#include <string.h>

namespace {

// Equal when the larger minus the smaller is strictly below the tolerance.
bool NearlyEqual(f32 a, f32 b) {
  // The tolerance is absolute, not scaled by the magnitudes, so large values must agree to the
  // same fixed margin as small ones; a NaN fails the comparison and is never equal to anything.
  f32 diff = (a > b) ? a - b : b - a;
  return diff < QN_MATH4_EPSILON;
}

// Strict on both sides: exactly QN_MATH4_EPSILON or its negative does not count as near zero.
bool NearlyZero(f32 v) { return -QN_MATH4_EPSILON < v && v < QN_MATH4_EPSILON; }

f32 Sqrt(f32 v) { return (f32)sqrt((f64)v); }
f32 Sin(f32 v) { return (f32)sin((f64)v); }
f32 Cos(f32 v) { return (f32)cos((f64)v); }
f32 Tan(f32 v) { return (f32)tan((f64)v); }

}  // namespace

// ---------------------------------------------------------------- Vector4

Vector4::Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
Vector4::Vector4(const Vector4& rhs) : x(rhs.x), y(rhs.y), z(rhs.z), w(rhs.w) {}
Vector4::Vector4(f32 xx, f32 yy, f32 zz, f32 ww) : x(xx), y(yy), z(zz), w(ww) {}

Vector4& Vector4::operator=(const Vector4& rhs) {
  x = rhs.x;
  y = rhs.y;
  z = rhs.z;
  w = rhs.w;
  return *this;
}

Vector4 Vector4::operator-() const { return Vector4(-x, -y, -z, -w); }

Vector4 Vector4::operator+(const Vector4& rhs) const {
  return Vector4(x + rhs.x, y + rhs.y, z + rhs.z, w + rhs.w);
}

Vector4 Vector4::operator-(const Vector4& rhs) const {
  return Vector4(x - rhs.x, y - rhs.y, z - rhs.z, w - rhs.w);
}

Vector4 Vector4::operator*(const f32 rhs) const {
  return Vector4(x * rhs, y * rhs, z * rhs, w * rhs);
}

// Divides once and multiplies each component by the reciprocal; a zero divisor gives non-finite
// components.
Vector4 Vector4::operator/(const f32 rhs) const {
  f32 k = 1.0f / rhs;
  return Vector4(x * k, y * k, z * k, w * k);
}

Vector4& Vector4::operator+=(const Vector4& rhs) {
  x += rhs.x;
  y += rhs.y;
  z += rhs.z;
  w += rhs.w;
  return *this;
}

Vector4& Vector4::operator-=(const Vector4& rhs) {
  x -= rhs.x;
  y -= rhs.y;
  z -= rhs.z;
  w -= rhs.w;
  return *this;
}

Vector4& Vector4::operator*=(const f32 rhs) {
  x *= rhs;
  y *= rhs;
  z *= rhs;
  w *= rhs;
  return *this;
}

Vector4& Vector4::operator/=(const f32 rhs) {
  f32 k = 1.0f / rhs;
  x *= k;
  y *= k;
  z *= k;
  w *= k;
  return *this;
}

// Because each component may differ by up to the tolerance, == is not transitive: a chain of
// vectors each within tolerance of the next can compare unequal end to end.
bool Vector4::operator==(const Vector4& rhs) const {
  return NearlyEqual(x, rhs.x) && NearlyEqual(y, rhs.y) && NearlyEqual(z, rhs.z) &&
         NearlyEqual(w, rhs.w);
}

bool Vector4::operator!=(const Vector4& rhs) const { return !(*this == rhs); }

// Only x, y and z take part, while LengthSq also adds w * w; for a direction with w = 0 the two
// agree.
f32 Vector4::Dot(const Vector4& rhs) const { return x * rhs.x + y * rhs.y + z * rhs.z; }

// The cross product of the xyz parts; w is set to 0, so the result is a direction whatever the
// inputs' w.
Vector4 Vector4::Cross(const Vector4& rhs) const {
  return Vector4(y * rhs.z - z * rhs.y, z * rhs.x - x * rhs.z, x * rhs.y - y * rhs.x, 0.0f);
}

f32 Vector4::Length() const { return Sqrt(LengthSq()); }

f32 Vector4::LengthSq() const { return x * x + y * y + z * z + w * w; }

// Divides all four components, w included, by the four-component length; a length within the
// tolerance of zero leaves the vector as it was instead of producing non-finite values.
void Vector4::Normalize() {
  f32 len = Length();
  if (NearlyZero(len)) return;
  x /= len;
  y /= len;
  z /= len;
  w /= len;
}

void Vector4::Zero() { x = y = z = w = 0.0f; }

void Vector4::Print() const { printf("%5.3f, %5.3f, %5.3f, %5.3f\n", x, y, z, w); }

// ----------------------------------------------------------------- Point4

Point4::Point4() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
Point4::Point4(const Point4& rhs) : x(rhs.x), y(rhs.y), z(rhs.z), w(rhs.w) {}
Point4::Point4(f32 xx, f32 yy, f32 zz, f32 ww) : x(xx), y(yy), z(zz), w(ww) {}

Point4& Point4::operator=(const Point4& rhs) {
  x = rhs.x;
  y = rhs.y;
  z = rhs.z;
  w = rhs.w;
  return *this;
}

Point4 Point4::operator-() const { return Point4(-x, -y, -z, -w); }

// Point minus point: with both w = 1 the result's w is 0, a direction.
Vector4 Point4::operator-(const Point4& rhs) const {
  return Vector4(x - rhs.x, y - rhs.y, z - rhs.z, w - rhs.w);
}

// w is added too, so a vector with w = 0 leaves the point's w at 1.
Point4 Point4::operator+(const Vector4& rhs) const {
  return Point4(x + rhs.x, y + rhs.y, z + rhs.z, w + rhs.w);
}

Point4 Point4::operator-(const Vector4& rhs) const {
  return Point4(x - rhs.x, y - rhs.y, z - rhs.z, w - rhs.w);
}

Point4& Point4::operator+=(const Vector4& rhs) {
  x += rhs.x;
  y += rhs.y;
  z += rhs.z;
  w += rhs.w;
  return *this;
}

Point4& Point4::operator-=(const Vector4& rhs) {
  x -= rhs.x;
  y -= rhs.y;
  z -= rhs.z;
  w -= rhs.w;
  return *this;
}

bool Point4::operator==(const Point4& rhs) const {
  return NearlyEqual(x, rhs.x) && NearlyEqual(y, rhs.y) && NearlyEqual(z, rhs.z) &&
         NearlyEqual(w, rhs.w);
}

bool Point4::operator!=(const Point4& rhs) const { return !(*this == rhs); }

// Back to the origin with w = 1, the same state as the default constructor.
void Point4::Zero() {
  x = y = z = 0.0f;
  w = 1.0f;
}

void Point4::Print() const { printf("%5.3f, %5.3f, %5.3f, %5.3f\n", x, y, z, w); }

// ---------------------------------------------------------------- Matrix4

Matrix4::Matrix4() { Zero(); }

Matrix4::Matrix4(const Matrix4& rhs) { memcpy(m, rhs.m, sizeof(m)); }

Matrix4::Matrix4(f32 mm00, f32 mm01, f32 mm02, f32 mm03,
                 f32 mm10, f32 mm11, f32 mm12, f32 mm13,
                 f32 mm20, f32 mm21, f32 mm22, f32 mm23,
                 f32 mm30, f32 mm31, f32 mm32, f32 mm33) {
  m[0][0] = mm00; m[0][1] = mm01; m[0][2] = mm02; m[0][3] = mm03;
  m[1][0] = mm10; m[1][1] = mm11; m[1][2] = mm12; m[1][3] = mm13;
  m[2][0] = mm20; m[2][1] = mm21; m[2][2] = mm22; m[2][3] = mm23;
  m[3][0] = mm30; m[3][1] = mm31; m[3][2] = mm32; m[3][3] = mm33;
}

Matrix4& Matrix4::operator=(const Matrix4& rhs) {
  // The self-check keeps memcpy from being called with identical source and destination.
  if (this != &rhs) memcpy(m, rhs.m, sizeof(m));
  return *this;
}

// Row i of m dotted with (x, y, z, w): a translation held in column 3 moves the result in
// proportion to w, so it shifts a Point4 and leaves a Vector4 with w = 0 unchanged.
Vector4 Matrix4::operator*(const Vector4& rhs) const {
  f32 r[4];
  for (int i = 0; i < 4; ++i)
    r[i] = m[i][0] * rhs.x + m[i][1] * rhs.y + m[i][2] * rhs.z + m[i][3] * rhs.w;
  return Vector4(r[0], r[1], r[2], r[3]);
}

Point4 Matrix4::operator*(const Point4& rhs) const {
  f32 r[4];
  for (int i = 0; i < 4; ++i)
    r[i] = m[i][0] * rhs.x + m[i][1] * rhs.y + m[i][2] * rhs.z + m[i][3] * rhs.w;
  return Point4(r[0], r[1], r[2], r[3]);
}

Matrix4 Matrix4::operator+(const Matrix4& rhs) const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] + rhs.m[i][j];
  return r;
}

Matrix4 Matrix4::operator-(const Matrix4& rhs) const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] - rhs.m[i][j];
  return r;
}

// Each entry is row i of this matrix dotted with column j of rhs, written into a fresh matrix so
// neither operand is disturbed.
Matrix4 Matrix4::operator*(const Matrix4& rhs) const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = m[i][0] * rhs.m[0][j] + m[i][1] * rhs.m[1][j] + m[i][2] * rhs.m[2][j] +
                  m[i][3] * rhs.m[3][j];
  return r;
}

Matrix4 Matrix4::operator*(const f32 rhs) const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] * rhs;
  return r;
}

// Multiplies by the reciprocal; a zero divisor gives non-finite entries.
Matrix4 Matrix4::operator/(const f32 rhs) const { return *this * (1.0f / rhs); }

Matrix4& Matrix4::operator+=(const Matrix4& rhs) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] += rhs.m[i][j];
  return *this;
}

Matrix4& Matrix4::operator-=(const Matrix4& rhs) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] -= rhs.m[i][j];
  return *this;
}

Matrix4& Matrix4::operator*=(const Matrix4& rhs) {
  // The product goes through a temporary, so m *= m works.
  *this = *this * rhs;
  return *this;
}

Matrix4& Matrix4::operator*=(const f32 rhs) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] *= rhs;
  return *this;
}

Matrix4& Matrix4::operator/=(const f32 rhs) { return *this *= (1.0f / rhs); }

bool Matrix4::operator==(const Matrix4& rhs) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!NearlyEqual(m[i][j], rhs.m[i][j])) return false;
  return true;
}

bool Matrix4::operator!=(const Matrix4& rhs) const { return !(*this == rhs); }

void Matrix4::Zero() { memset(m, 0, sizeof(m)); }

void Matrix4::Identity() {
  Zero();
  m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

void Matrix4::Print() const {
  printf("--------------------------\n");
  for (int i = 0; i < 4; ++i) printf("%5.3f %5.3f %5.3f %5.3f\n", m[i][0], m[i][1], m[i][2], m[i][3]);
  printf("--------------------------\n");
}

// --------------------------------------------------------------- builders

void Matrix4Scale(Matrix4& result, f32 x, f32 y, f32 z) {
  // Starts from zero rather than identity, so all off-diagonal entries are cleared; m[3][3] is
  // then set to 1 so w passes through.
  result.Zero();
  result.m[0][0] = x;
  result.m[1][1] = y;
  result.m[2][2] = z;
  result.m[3][3] = 1.0f;
}

// Only x, y and z are read; the argument's w is ignored, here and in the Point4 overload.
void Matrix4Scale(Matrix4& result, const Vector4& scale) {
  Matrix4Scale(result, scale.x, scale.y, scale.z);
}

void Matrix4Scale(Matrix4& result, const Point4& scale) {
  Matrix4Scale(result, scale.x, scale.y, scale.z);
}

// Identity with the offset in column 3, which a Point4 (w = 1) picks up and a Vector4 (w = 0) does
// not.
void Matrix4Translation(Matrix4& result, f32 x, f32 y, f32 z) {
  result.Identity();
  result.m[0][3] = x;
  result.m[1][3] = y;
  result.m[2][3] = z;
}

void Matrix4Translation(Matrix4& result, const Point4& offset) {
  Matrix4Translation(result, offset.x, offset.y, offset.z);
}

void Matrix4Translation(Matrix4& result, const Vector4& offset) {
  Matrix4Translation(result, offset.x, offset.y, offset.z);
}

// Rotation by angle radians in rows and columns 1 and 2: with pi/2, (0, 1, 0) goes to (0, 0, 1).
void Matrix4RotationX(Matrix4& result, f32 angle) {
  f32 c = Cos(angle);
  f32 s = Sin(angle);
  result.Identity();
  result.m[1][1] = c;
  result.m[1][2] = -s;
  result.m[2][1] = s;
  result.m[2][2] = c;
}

// Rotation in rows and columns 0 and 2: with pi/2, (0, 0, 1) goes to (1, 0, 0).
void Matrix4RotationY(Matrix4& result, f32 angle) {
  f32 c = Cos(angle);
  f32 s = Sin(angle);
  result.Identity();
  result.m[0][0] = c;
  result.m[0][2] = s;
  result.m[2][0] = -s;
  result.m[2][2] = c;
}

// Rotation in rows and columns 0 and 1: with pi/2, (1, 0, 0) goes to (0, 1, 0).
void Matrix4RotationZ(Matrix4& result, f32 angle) {
  f32 c = Cos(angle);
  f32 s = Sin(angle);
  result.Identity();
  result.m[0][0] = c;
  result.m[0][1] = -s;
  result.m[1][0] = s;
  result.m[1][1] = c;
}

// axis is normalized in place, so the caller's vector changes; an axis of near-zero length returns
// the identity before that. The nine entries are the axis-angle (Rodrigues) rotation with d = 1 -
// cos, and row and column 3 stay as Identity set them.
void Matrix4RotationAxis(Matrix4& result, Vector4& axis, f32 angle) {
  result.Identity();
  if (NearlyZero(axis.Length())) return;

  axis.Normalize();
  f32 x = axis.x, y = axis.y, z = axis.z;
  f32 c = Cos(angle);
  f32 s = Sin(angle);
  f32 d = 1.0f - c;

  result.m[0][0] = d * x * x + c;
  result.m[0][1] = d * x * y - s * z;
  result.m[0][2] = d * x * z + s * y;
  result.m[1][0] = d * x * y + s * z;
  result.m[1][1] = d * y * y + c;
  result.m[1][2] = d * y * z - s * x;
  result.m[2][0] = d * x * z - s * y;
  result.m[2][1] = d * y * z + s * x;
  result.m[2][2] = d * z * z + c;
}

// All three vectors are normalized in place and written as columns 0, 1 and 2 of the upper 3x3;
// they are not made perpendicular to one another, and the last row and column stay from Identity.
void Matrix4FromAxes(Matrix4& result, Vector4& a, Vector4& b, Vector4& c) {
  a.Normalize();
  b.Normalize();
  c.Normalize();
  result.Identity();
  const Vector4* cols[3] = {&a, &b, &c};
  for (int j = 0; j < 3; ++j) {
    result.m[0][j] = cols[j]->x;
    result.m[1][j] = cols[j]->y;
    result.m[2][j] = cols[j]->z;
  }
}

// The transpose is built in a temporary first, so result and mtx may be the same matrix.
void Matrix4Transpose(Matrix4& result, const Matrix4& mtx) {
  Matrix4 t;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) t.m[i][j] = mtx.m[j][i];
  result = t;
}

// f points from the target to the eye and r = up x f; u is the normalized up as given, not
// recomputed from f and r. Transposing the column basis turns r, u and f into rows, and view *
// trans moves the point by -eye first and then reads its coordinates along those rows. The negated
// eye also flips w, but Matrix4Translation reads only x, y and z.
void Matrix4LookAt(Matrix4& result, const Point4& eye, const Point4& target,
                   const Vector4& up) {
  Vector4 f = eye - target;
  f.Normalize();
  Vector4 u = up;
  u.Normalize();
  Vector4 r = u.Cross(f);
  r.Normalize();

  Matrix4 basis;
  Matrix4FromAxes(basis, r, u, f);
  Matrix4 trans;
  Matrix4Translation(trans, -eye);
  Matrix4 view;
  Matrix4Transpose(view, basis);
  result = view * trans;
}

// Maps x over -width/2..width/2 and y over -height/2..height/2 to -1..1, and z = -zNear to -1 and
// z = -zFar to 1. Example: near 1 and far 3 give m22 = -1 and m23 = -2, so z = -1 becomes 1 - 2 =
// -1.
void Matrix4Orthographic(Matrix4& result, f32 width, f32 height, f32 zNear, f32 zFar) {
  result.Identity();
  result.m[0][0] = 2.0f / width;
  result.m[1][1] = 2.0f / height;
  result.m[2][2] = -2.0f / (zFar - zNear);
  result.m[2][3] = -(zFar + zNear) / (zFar - zNear);
}

// fovDegrees / 360 times pi is half the vertical field of view in radians, so t is tan(fov / 2):
// fov 90 gives t close to 1, m11 close to 1 and m00 close to 1 / aspect. Row 3 puts -z into w for
// the perspective divide; z = -zNear gives -zNear before the divide and -1 after it.
void Matrix4Perspective(Matrix4& result, f32 fovDegrees, f32 aspect, f32 zNear, f32 zFar) {
  f32 t = Tan(fovDegrees / 360.0f * 3.1415925f);
  result.Identity();
  result.m[0][0] = 1.0f / (t * aspect);
  result.m[1][1] = 1.0f / t;
  result.m[2][2] = -(zFar + zNear) / (zFar - zNear);
  result.m[2][3] = -2.0f * zFar * zNear / (zFar - zNear);
  result.m[3][2] = -1.0f;
  result.m[3][3] = 0.0f;
}
