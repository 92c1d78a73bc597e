/*
 * Checks how audit lines of key=value fields are written. auditLine joins the fields and quotes a
 * value that could not be read back as it stands, while auditText first turns code page 437 text
 * into UTF-8 and leaves control bytes for auditLine to escape. The client address comes from the
 * environment.
 */
#include "platform/audit_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audit_identity.hpp"
#include "tests/support/scoped_environment.hpp"

namespace brindle {
namespace {

struct QuotingCase {
    const char* name;
    std::string value;
    std::string written;
};

void PrintTo(const QuotingCase& c, std::ostream* out) {
    *out << c.name;
}

class AuditQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(AuditQuoting, WritesTheValueSoThatItReadsBackWhole) {
    EXPECT_EQ(auditLine({{"event", "selection"}, {"command", GetParam().value}}),
              "event=selection command=" + GetParam().written);
}

// A blank, quote, backslash or control byte puts the value in quotes; an empty value and UTF-8
// letters stay bare. The control bytes case gives its length of 9 because its last byte is NUL,
// where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(Values, AuditQuoting,
                         ::testing::Values(QuotingCase{"plain", "WP", "WP"},
                                           QuotingCase{"empty", "", ""},
                                           QuotingCase{"blank", "WP REPORT", "\"WP REPORT\""},
                                           QuotingCase{"quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
                                           QuotingCase{"backslash", "\\UTIL", "\"\\\\UTIL\""},
                                           QuotingCase{"control bytes",
                                                       std::string("a\x1b[2J\nb\x7f\0", 9),
                                                       "\"a\\x1b[2J\\x0ab\\x7f\\x00\""},
                                           QuotingCase{"utf8 kept", "caf\xc3\xa9", "caf\xc3\xa9"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept blanks in test names, so "control bytes"
                             // becomes "control_bytes".
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A field without a value still writes its key and the equals sign.
TEST(AuditLine, JoinsTheFieldsInTheirOrder) {
    EXPECT_EQ(
        auditLine(
            {{"event", "session-start"}, {"user", "kiosk"}, {"tty", "/dev/pts/3"}, {"from", ""}}),
        "event=session-start user=kiosk tty=/dev/pts/3 from=");
}

TEST(AuditText, ShowsCodePage437AsUtf8AndKeepsControlBytesForTheLineToShow) {
    // 0x82 is é, 0xCD the double line; 0x07 would be the bell.
    EXPECT_EQ(auditText("Caf\x82 \xCD\x07"), "Caf\xc3\xa9 \xe2\x95\x90\x07");
    EXPECT_EQ(auditLine({{"description", auditText("Caf\x82\x07")}}),
              "description=\"Caf\xc3\xa9\\x07\"");
}

TEST(AuditClientAddress, IsTheFirstWordOfTheSshConnection) {
    testing::ScopedEnvironment environment("SSH_CONNECTION", "192.0.2.7 50022 192.0.2.1 22");
    EXPECT_EQ(auditClientAddress(), "192.0.2.7");
    // Without the variable the address is empty, and no error is raised.
    environment.unset("SSH_CONNECTION");
    EXPECT_EQ(auditClientAddress(), "");
}

}  // namespace
}  // namespace brindle
