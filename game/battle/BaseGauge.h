// A base's health gauge in the HUD strip, one per side.
#ifndef VEXMIRE_BASE_GAUGE_H
#define VEXMIRE_BASE_GAUGE_H

#include "framework/GameObject.h"

// The gauge (OT_BASE_HEALTH) shows its side's base hit points in four
// frames of its strip: full (above 17, the frame it starts on), 10 .. 17,
// 1 .. 9, and 0 or less. Without a running Level it stays as it is.
class BaseGauge : public GameObject {
 public:
  // 30 x 30 in the HUD (OC_HUD). The gauge on the grannies' row
  // (kGrannyGaugeY) is theirs; on any other row it is the kids'.
  BaseGauge(float x, float y);
  void Update() override;
};

#endif
