#pragma once

#include <cstdint>
#include <random>

// The program's one random generator: seeded once at start-up (or by a test), never reseeded per draw.
class TRandom
{
public:
    TRandom() : m_engine(std::random_device{}()) {}
    explicit TRandom(std::uint32_t seed) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }

    // A whole number in [0, bound); 0 when bound is not positive.
    int Bounded(int bound)
    {
        if (bound <= 1)
            return 0;
        return std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};
