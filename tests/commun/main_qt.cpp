#include "app/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests run headless; test discovery runs this binary at build time without the
// tests' environment, hence the default here.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ApplicationZadimo application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
