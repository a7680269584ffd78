#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Whether the generated asset pack (NAMAKO_RESOURCES) holds these files. Fixtures that play on
// the pack assert it in SetUp, so a missing pack fails the suite instead of skipping it.
testing::AssertionResult generatedPackHolds(std::initializer_list<std::string> files);
