#pragma once
// A fixed scramble of a number, so that fixtures made "at random" are the
// same in every run.

inline unsigned scramble(unsigned x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
