/*
 * Checks that a bare host runs one 16 ms frame.
 */
#include <gtest/gtest.h>
#include "engine/core/host.hpp"
TEST(Smoke, Builds) { engine::Host host; host.Frame(0.016); }
