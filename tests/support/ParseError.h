#pragma once
/// A parse error of an XML text, asserted against pugixml's description and offset. The system's
/// reader on Windows words and places its faults its own way, so there only the form of the
/// message is asserted (the verdicts of both readers are platform/xml/DocumentCases.h's).

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {

inline void expectParseError(const std::string& message, const std::string& pugixmlMessage) {
#ifdef _WIN32
    (void)pugixmlMessage;
    EXPECT_EQ(message.rfind("XML parse error at offset ", 0), 0U) << message;
#else
    EXPECT_EQ(message, pugixmlMessage);
#endif
}

}  // namespace corvane::test
