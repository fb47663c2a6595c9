// A desktop that takes windows counts as a display (this program runs on a virtual X display).

#include "platform/ui/Display.h"

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

TEST(Display, aVisibleDesktopThatTakesWindowsCounts) {
    EXPECT_EQ(reachableDisplay(), DisplayServer::WINDOWS);
}

}  // namespace
}  // namespace corvane::ui
