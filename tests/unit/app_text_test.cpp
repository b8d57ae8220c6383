// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <gtest/gtest.h>

#include <string>

struct TextCase {
    const char* input;
    const char* expected;
};

class ProgramTitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(ProgramTitleTest, DerivesTheTitleFromTheExecutableName) {
    EXPECT_EQ(ProgramTitle(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramTitleTest,
    testing::Values(TextCase{"PYRLAX.EXE", "Pyrlax"}, TextCase{"/usr/games/pyrlax", "pyrlax"},
                    TextCase{"a.b.c", "a"}, TextCase{"C:\\Games\\PYRLAX.EXE", "Pyrlax"},
                    TextCase{"./build/PyRLAX", "Pyrlax"}, TextCase{"/opt/v1.2/game", "game"},
                    TextCase{"ПЫРЛАКС.exe", "Пырлакс"}, TextCase{"x", "x"},
                    // Where the rule leaves nothing, the title is the program's own name.
                    TextCase{".hidden", "pyrlax"}, TextCase{"", "pyrlax"},
                    TextCase{"/usr/games/", "pyrlax"}, TextCase{"C:\\Games\\", "pyrlax"},
                    TextCase{"/opt/.pyrlax.d/.", "pyrlax"}, TextCase{"/", "pyrlax"}));

struct NameCase {
    const char* what;
    std::string input;
    std::string expected;
};

class ProgramNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ProgramNameTest, IsTheFileNameNeverEmptyNorLongerThanAFileName) {
    const NameCase& c = GetParam();
    const QByteArray name = ProgramName(c.input.c_str());
    EXPECT_EQ(name.toStdString(), c.expected) << c.what;
    EXPECT_LE(name.size(), ProgramNameBytes) << c.what;
}

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

const std::string LongestFileName(255, 'p');

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramNameTest,
    testing::Values(
        NameCase{"in a directory", "/usr/games/pyrlax", "pyrlax"},
        NameCase{"bare", "pyrlax", "pyrlax"}, NameCase{"dots kept", "./b/pyrlax.bin", "pyrlax.bin"},
        NameCase{"Windows path", "C:\\Games\\PYRLAX.EXE", "PYRLAX.EXE"},
        NameCase{"empty", "", "pyrlax"}, NameCase{"ends in a slash", "/usr/games/", "pyrlax"},
        NameCase{"ends in a backslash", "C:\\Games\\", "pyrlax"},
        NameCase{"the longest file name", "/bin/" + LongestFileName, LongestFileName},
        NameCase{"120 KB", std::string(120 * 1024, 'p'), LongestFileName},
        NameCase{"Cyrillic that fits", Repeat("я", 127), Repeat("я", 127)},
        // Two-byte characters: the 128th would end at byte 256.
        NameCase{"Cyrillic cut", Repeat("я", 200), Repeat("я", 127)},
        NameCase{"Cyrillic after one byte", "p" + Repeat("я", 200), "p" + Repeat("я", 127)},
        // Four-byte characters: 63 fill 252 bytes.
        NameCase{"four-byte characters", Repeat("🔥", 70), Repeat("🔥", 63)}));

class ErrorBoxTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    testing::Values(TextCase{"Cannot focus a disabled or invisible window",
                             "Cannot focus a disabled or invisible window."},
                    TextCase{"Error 42", "Error 42."}, TextCase{"Done.", "Done."},
                    TextCase{"Stop!", "Stop!"}, TextCase{"Trailing ", "Trailing "},
                    TextCase{"Comma,", "Comma,"},  // ',' sorts before '.'
                    TextCase{"Slash/", "Slash/."}, // '/' sorts after '.'
                    TextCase{"Ошибка", "Ошибка."}, // multi-byte characters sort after '.'
                    TextCase{"", ""}));
