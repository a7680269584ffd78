#pragma once

#include <gtest/gtest.h>

#include "GameTestEnvironment.h"

// Every game core test starts from fresh stores, singletons, host and random source.
class GameCoreTest : public ::testing::Test {
protected:
    GameTestEnvironment env;
};
