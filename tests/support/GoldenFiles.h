#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vendral {

// The bytes of a golden file of the text exports (tests/data/export).
inline std::string golden(const std::string& name)
{
    std::ifstream in(std::string(VENDRAL_TEST_DATA) + "/export/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace vendral
