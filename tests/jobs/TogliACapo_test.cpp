/*
 * Runs a table of inputs and expected results to check that carriage returns, line feeds and tabs
 * disappear wherever they stand, while spaces, even outer ones, and non-Latin letters stay.
 */
#include "jobs/TogliACapo.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(TogliACapo, LineBreaksAndTabsGoSpacesStay) {
    struct Case {
        std::string text;
        std::string cleaned;
    };
    const Case cases[] = {
        {"", ""},
        {"38", "38"},
        {"\r\n38\r\n", "38"},
        {"41 1/2", "41 1/2"},
        {"\t 41\t1/2 \n", " 411/2 "},
        {"a\rb\nc\r\r\n\nd", "abcd"},
        {"\n\r", ""},
        {"Модель\r\n鞋", "Модель鞋"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TogliACapo(c.text), c.cleaned) << c.text;
    }
}

}  // namespace
}  // namespace corvane
