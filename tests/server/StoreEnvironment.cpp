// Run with POMI_TEST_PG, every server test uses PostgreSQL; without a cluster they are skipped as a whole,
// saying why, rather than passed on SQLite.
#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {

class StoreEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string why = TestDatabase::unavailable();
        if (!why.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
    }
};

[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new StoreEnvironment);

}  // namespace
