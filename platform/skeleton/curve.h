#pragma once

namespace skeleton {

// Easing between two keyframes: linear, hold the first value, or a cubic bezier from (0,0) to
// (1,1) through two control points.
class Curve {
  public:
    static Curve linear() { return Curve(); }
    static Curve stepped();
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // Maps the fraction of time between the keys to the fraction of the value change.
    float apply(float percent) const;
    bool isStepped() const { return kind_ == Kind::Stepped; }

  private:
    enum class Kind { Linear, Stepped, Bezier };
    static constexpr int kSamples = 16;

    Kind kind_ = Kind::Linear;
    float cx1_ = 0;
    float cy1_ = 0;
    float cx2_ = 1;
    float cy2_ = 1;
    // x of the curve at t = i / kSamples, to bracket the parameter before refining it.
    float sampleX_[kSamples + 1] = {};
};

}  // namespace skeleton
