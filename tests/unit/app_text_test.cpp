#include "app/application.h"

#include <gtest/gtest.h>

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
                    TextCase{"ПЫРЛАКС.exe", "Пырлакс"}, TextCase{".hidden", ""},
                    TextCase{"x", "x"}));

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
