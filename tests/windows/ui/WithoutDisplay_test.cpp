// Under Wine without an X display the window station still says it is visible, but no window
// can be made there: that is no display, so a run there is headless and never waits.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Display.h"

namespace corvane::ui {
namespace {

TEST(WithoutDisplay, aVisibleStationWhoseDesktopRefusesWindowsIsNoDisplay) {
    HWINSTA station = GetProcessWindowStation();
    USEROBJECTFLAGS flags{};
    ASSERT_TRUE(GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr));
    EXPECT_TRUE(flags.dwFlags & WSF_VISIBLE);  // what alone was not enough
    EXPECT_EQ(reachableDisplay(), DisplayServer::NONE);
}

}  // namespace
}  // namespace corvane::ui
