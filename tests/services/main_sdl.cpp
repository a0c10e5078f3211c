#include <gtest/gtest.h>

#include <cstdlib>

// The mixer's tests play through SDL's silent driver even when the binary is run by hand,
// so they never depend on, nor sound through, the machine's speakers.
int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
