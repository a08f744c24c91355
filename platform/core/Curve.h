#pragma once
// An easing curve made of keys, evaluated at a time (normally 0..1). Between two keys the value
// follows a cubic Hermite segment using the left key's out-tangent and the right key's in-tangent;
// before the first key and after the last the curve holds the end values.

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and end from (t0, v0) to (t1, v1) (flat tangents).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace engine
