#pragma once

#include <vector>

// The saved research: progress per tracked technology and the one being researched.
struct TechnologyData {
    static constexpr int ProgressEntries = 100;

    // Entry i is the i-th research record; a file may bring a shorter array.
    std::vector<float> techProgress = std::vector<float>(ProgressEntries, 0.0f);
    int currentSelectedTech = -1;

    template <class V>
    void Visit(V& v) {
        v("techProgress", techProgress);
        v("currentSelectedTech", currentSelectedTech);
    }
};
