// Homogeneous 3D math: directions (Vector4), positions (Point4) and 4x4
// row-major matrices (Matrix4) with their builders.
//
// Vectors and points are columns multiplied on the right (M * v); the
// translation lives in the last column; A * B applies B first. Angles are in
// radians unless a parameter says degrees. Comparisons treat two floats as
// equal when the larger minus the smaller is strictly below 0.00001.
//
// These are C++ value types: every member is defined out of line so the
// program exports it by name like the rest of the engine interface.
#ifndef QN_MATH4_H
#define QN_MATH4_H

#include "QNTypes.h"

// Tolerance of the == / != operators and of the zero-length guards.
#define QN_MATH4_EPSILON 0.00001f

struct Vector4 {
  f32 x, y, z, w;

  Vector4();  // (0, 0, 0, 0)
  Vector4(const Vector4& rhs);
  Vector4(f32 xx, f32 yy, f32 zz, f32 ww);

  Vector4& operator=(const Vector4& rhs);

  Vector4 operator-() const;
  Vector4 operator+(const Vector4& rhs) const;
  Vector4 operator-(const Vector4& rhs) const;
  Vector4 operator*(const f32 rhs) const;
  Vector4 operator/(const f32 rhs) const;  // multiplies by 1/rhs

  Vector4& operator+=(const Vector4& rhs);
  Vector4& operator-=(const Vector4& rhs);
  Vector4& operator*=(const f32 rhs);
  Vector4& operator/=(const f32 rhs);

  bool operator==(const Vector4& rhs) const;
  bool operator!=(const Vector4& rhs) const;

  f32 Dot(const Vector4& rhs) const;        // x, y and z only
  Vector4 Cross(const Vector4& rhs) const;  // w of the result is 0

  f32 Length() const;    // over all four components
  f32 LengthSq() const;  // over all four components

  // Divides all four components by Length(); a vector shorter than the
  // tolerance is left as it is.
  void Normalize();
  void Zero();
  void Print() const;
};

struct Point4 {
  f32 x, y, z, w;

  Point4();  // (0, 0, 0, 1)
  Point4(const Point4& rhs);
  Point4(f32 xx, f32 yy, f32 zz, f32 ww);

  Point4& operator=(const Point4& rhs);

  Point4 operator-() const;  // negates w too
  Vector4 operator-(const Point4& rhs) const;
  Point4 operator+(const Vector4& rhs) const;
  Point4 operator-(const Vector4& rhs) const;

  Point4& operator+=(const Vector4& rhs);
  Point4& operator-=(const Vector4& rhs);

  bool operator==(const Point4& rhs) const;
  bool operator!=(const Point4& rhs) const;

  void Zero();  // (0, 0, 0, 1)
  void Print() const;
};

struct Matrix4 {
  f32 m[4][4];  // m[row][column]

  Matrix4();  // all zero, not the identity
  Matrix4(const Matrix4& rhs);
  Matrix4(f32 mm00, f32 mm01, f32 mm02, f32 mm03,
          f32 mm10, f32 mm11, f32 mm12, f32 mm13,
          f32 mm20, f32 mm21, f32 mm22, f32 mm23,
          f32 mm30, f32 mm31, f32 mm32, f32 mm33);

  Matrix4& operator=(const Matrix4& rhs);

  Vector4 operator*(const Vector4& rhs) const;
  Point4 operator*(const Point4& rhs) const;

  Matrix4 operator+(const Matrix4& rhs) const;
  Matrix4 operator-(const Matrix4& rhs) const;
  Matrix4 operator*(const Matrix4& rhs) const;  // this * rhs
  Matrix4 operator*(const f32 rhs) const;
  Matrix4 operator/(const f32 rhs) const;

  Matrix4& operator+=(const Matrix4& rhs);
  Matrix4& operator-=(const Matrix4& rhs);
  Matrix4& operator*=(const Matrix4& rhs);  // this = this * rhs
  Matrix4& operator*=(const f32 rhs);
  Matrix4& operator/=(const f32 rhs);

  bool operator==(const Matrix4& rhs) const;
  bool operator!=(const Matrix4& rhs) const;

  void Zero();
  void Identity();
  void Print() const;
};

// Builders: each writes a whole new matrix into result.
void Matrix4Scale(Matrix4& result, f32 x, f32 y, f32 z);
void Matrix4Scale(Matrix4& result, const Vector4& scale);
void Matrix4Scale(Matrix4& result, const Point4& scale);

void Matrix4Translation(Matrix4& result, f32 x, f32 y, f32 z);
void Matrix4Translation(Matrix4& result, const Point4& offset);
void Matrix4Translation(Matrix4& result, const Vector4& offset);

void Matrix4RotationX(Matrix4& result, f32 angle);
void Matrix4RotationY(Matrix4& result, f32 angle);
void Matrix4RotationZ(Matrix4& result, f32 angle);

// Rotation about an arbitrary axis. The axis is normalised in place; a
// (near) zero axis gives the identity and is left untouched.
void Matrix4RotationAxis(Matrix4& result, Vector4& axis, f32 angle);

// Identity with columns 0, 1, 2 set to a, b, c after each is normalised in
// place (the caller's vectors change).
void Matrix4FromAxes(Matrix4& result, Vector4& a, Vector4& b, Vector4& c);

// result may be the same matrix as mtx.
void Matrix4Transpose(Matrix4& result, const Matrix4& mtx);

// View matrix looking from eye towards target; up is copied and normalised
// but not re-orthogonalised.
void Matrix4LookAt(Matrix4& result, const Point4& eye, const Point4& target,
                   const Vector4& up);

// Axis-centred orthographic volume of width x height between depths -zNear
// and -zFar.
void Matrix4Orthographic(Matrix4& result, f32 width, f32 height, f32 zNear,
                         f32 zFar);

// Perspective projection from a vertical field of view in degrees.
void Matrix4Perspective(Matrix4& result, f32 fovDegrees, f32 aspect, f32 zNear,
                        f32 zFar);

#endif
