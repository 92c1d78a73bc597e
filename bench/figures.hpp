#pragma once
// The figures the benchmarks print from their runs.
#include <algorithm>
#include <vector>

namespace brindle::bench {

// The middle run (the upper of the two middle ones for an even count).
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace brindle::bench
