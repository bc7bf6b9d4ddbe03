// The battle camera: which part of the battlefield the 1200 x 600 view shows,
// at what zoom, gliding toward its targets and shaking when the grannies'
// base is hit. One instance, gCamera, lives from start-up to exit.
#ifndef VEXMIRE_CAMERA_H
#define VEXMIRE_CAMERA_H

struct CameraVec2 {
  float x;
  float y;
};

class Camera {
 public:
  Camera();

  // Back to rest: centre (0, 0), zoom 1, no limits, no shake; engine camera
  // at the origin. Called by the level Free.
  void ResetCamera();
  // The battlefield bounds (a Level's boundsMaxX, boundsMinX, boundsMaxY,
  // boundsMinY) the limits are derived from. The level Init sets them before
  // StartCamera; they are kept until the next call.
  void SetBounds(float boundsMaxX, float boundsMinX, float boundsMaxY, float boundsMinY);
  // Level Init: limits, one update, then the view starts on its target.
  void StartCamera();
  // Convenience for the level Init: SetBounds, then StartCamera.
  void StartCamera(float boundsMaxX, float boundsMinX, float boundsMaxY, float boundsMinY);
  // Once per battle frame: zoom glide, shake, panning by the cursor, centre
  // glide, engine camera.
  void UpdateCamera();
  // One zoom notch (in: closer, up to 2.0; out: farther, down to 0.8),
  // keeping the point under the cursor roughly in place.
  void ZoomStep(bool in);
  // A base hit: magnitude 15 in a random direction.
  void StartShake();

  // Limits of the centre from the bounds and zoomTarget.
  void ComputeLimits();
  void ShakeStep();
  void PanX(float c);
  void PanY(float c);

  // Value v glides toward g by factor k, snapping when it overshoots or is
  // within 0.001.
  static void Glide(float& v, float g, float k);

  int edgeX;
  int edgeY;
  float panSpeedX;
  float panSpeedY;
  float hudMargin;
  float zoom;
  float zoomTarget;
  CameraVec2 zoomShift;
  float maxX;
  float minX;
  float maxY;
  float minY;
  bool narrowX;
  bool narrowY;
  CameraVec2 pos;
  CameraVec2 target;
  bool shaking;
  CameraVec2 shakeOffset;
  // A pad's panning stick, -1..1 per axis (y up): leaning it pans as the
  // cursor that far between the edge zone and the window's edge would.
  CameraVec2 stick;
  float shakeMagnitude;
  float shakeAngle;  // degrees

  // Battlefield bounds given by the level (world units).
  float boundsMaxX;
  float boundsMinX;
  float boundsMaxY;
  float boundsMinY;
};

extern Camera* gCamera;

#endif
