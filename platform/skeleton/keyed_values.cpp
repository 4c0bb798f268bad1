#include <algorithm>

#include "platform/skeleton/animation.h"

namespace skeleton {

bool KeyedValues::sample(float time, float* out) const {
    if (times.empty() || !(time >= times.front())) {  // NaN too
        return false;
    }
    size_t s = static_cast<size_t>(stride);
    if (time >= times.back()) {
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>((times.size() - 1) * s), s, out);
        return true;
    }
    // The key at or before `time`; the one after it exists because time < the last key.
    size_t key =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    float span = times[key + 1] - times[key];
    float percent = span > 0 ? (time - times[key]) / span : 1;
    float mix = curves[key].apply(percent);
    const float* from = values.data() + key * s;
    const float* to = from + s;
    for (size_t i = 0; i < s; ++i) {
        out[i] = from[i] + (to[i] - from[i]) * mix;
    }
    return true;
}

}  // namespace skeleton
