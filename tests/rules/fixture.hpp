// The rules' test fixture, and the record's invariants as one check.
#pragma once

#include <gtest/gtest.h>

#include "game_table.hpp"
#include "invariants.hpp"
