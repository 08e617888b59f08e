#pragma once
// A painter that counts the fills of its left-to-right gradients.
#include "background/UnitBackground.h"

namespace ss::test {

class CountingBackground : public TBackground {
public:
    using TBackground::TBackground;
    int bands = 0;

protected:
    void BandLeftToRight(std::int32_t previous, std::int32_t next) override {
        ++bands;
        TBackground::BandLeftToRight(previous, next);
    }
};

} // namespace ss::test
