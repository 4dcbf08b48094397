// UTF-8 <-> UTF-16 conversions behind every Java string the bridges make or read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pel/services/Jni.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, Converts) {
    EXPECT_EQ(GetParam().utf16, pel::jni::utf8ToUtf16(GetParam().utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    ::testing::Values(
        Utf8Case{"Empty", "", u""},
        Utf8Case{"Ascii", "main_menu", u"main_menu"},
        Utf8Case{"TwoBytes", "caf\xC3\xA9", u"caf\u00E9"},
        Utf8Case{"ThreeBytes", "\xE2\x9C\x82", u"\u2702"},
        Utf8Case{"FourBytesBecomeASurrogatePair", "\xF0\x9F\x91\x91", u"\U0001F451"},
        Utf8Case{"LoneContinuationByte", "a\x80" "b", u"a\uFFFDb"},
        Utf8Case{"OverlongNul", "\xC0\x80", u"\uFFFD\uFFFD"},
        Utf8Case{"TruncatedSequence", "\xE2\x9C", u"\uFFFD\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD"},
        Utf8Case{"InvalidLeadByte", "\xFF" "x", u"\uFFFDx"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, RoundTripsValidText) {
    for (const std::string s : {"", "pelmora", "caf\xC3\xA9", "\xE2\x9C\x82 \xF0\x9F\x91\x97"}) {
        EXPECT_EQ(s, pel::jni::utf16ToUtf8(pel::jni::utf8ToUtf16(s)));
    }
}

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ("a\xEF\xBF\xBD" "b", pel::jni::utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"));
    EXPECT_EQ("\xEF\xBF\xBD", pel::jni::utf16ToUtf8(std::u16string(1, char16_t(0xDC00))));
    EXPECT_EQ("\xEF\xBF\xBD", pel::jni::utf16ToUtf8(std::u16string(1, char16_t(0xDBFF))));
}

TEST(Utf16ToUtf8, EmbeddedNulSurvives) {
    std::u16string s = u"a";
    s.push_back(0);
    s += u"b";
    EXPECT_EQ(std::string("a\0b", 3), pel::jni::utf16ToUtf8(s));
}

}  // namespace
